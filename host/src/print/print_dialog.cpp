// The host macro that stands in for the print dialog ("WQ_PRINT_SHEET@",
// started by Control+P in a sheet window): the sheet that started it (the
// active task) prints its current view, all pages, to the file the setting
// WQ_PRINT_OUTPUT names, else to its document's name with ".pdf" beside the
// document ("Untitled.pdf" in the working folder for a new one), through
// the sheet's print command; the status line of the sheet's window says
// where, or why it failed.
#include <cstdlib>
#include <string>

#include "../files/files_internal.h"
#include "../internal/host_status.h"
#include "../interpreter/host_builtins.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/texts.h"

namespace host::print {
namespace {

constexpr int32_t kPrintCommand = 1063;

std::string Destination(TaskId sheet) {
  if (const char* set = std::getenv("WQ_PRINT_OUTPUT"); set && *set) return set;
  std::string doc = host::files::FirstLockOf(sheet);
  if (doc.empty()) return "Untitled.pdf";
  const size_t slash = doc.find_last_of('/');
  const size_t dot = doc.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) doc.erase(dot);
  return doc + ".pdf";
}

MoxData PrintSheet(int32_t, const MoxData*) {
  const TaskId sheet = WqActiveTask();
  if (sheet == 0) return WqMakeIntData(0);
  const std::string out = Destination(sheet);
  MoxData request = WqMakeArray(0);
  request = WqAddStrToArray(request, 0, out.c_str());
  request = WqAddIntToArray(request, 1, 1);
  request = WqAddIntToArray(request, 4, 1);
  request = WqAddStrToArray(request, 14, "PostScript");
  MoxData call = WqMakeArray(0);
  call = WqWriteArray(call, 0, 0);
  call = WqAddIntToArray(call, 1, DezoUIDPid(sheet));
  call = WqAddIntToArray(call, 2, kPrintCommand);
  call = WqAddDataToArray(call, 3, request);
  MoxData result = 0;
  const int32_t status = MoxCallByName("MoxbSSCall", &result, 1, call);
  std::string line;
  if (status == 0) {
    line = std::string(XLT("Printed to ")) + out;
  } else {
    const char* title = WqStrPtrFromArray(result, 0);
    const char* detail = WqStrPtrFromArray(result, 1);
    line = XLT("Print failed");
    if (title && *title) line += std::string(": ") + title;
    if (detail && *detail) line += std::string(": ") + detail;
  }
  host::ShowStatusMessage(0, sheet, line.c_str());
  if (WQTrace) WQTracer("%s: %s\n", "print", line.c_str());
  WqFreeData(result);
  WqFreeData(call);
  WqFreeData(request);
  return WqMakeIntData(status == 0 ? 1 : 0);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"WQ_PRINT_SHEET@", &PrintSheet},
};

}  // namespace

std::span<const host::interp::HostBuiltin> PrintBuiltins() { return kBuiltins; }

}  // namespace host::print
