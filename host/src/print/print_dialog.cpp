// The host macro that stands in for the print dialog ("WQ_PRINT_SHEET@",
// started by Control+P in a sheet window): the sheet that started it (the
// active task) prints its current view, all pages, to the file the setting
// WQ_PRINT_OUTPUT names, else to its document's name with ".pdf" beside the
// document ("Untitled.pdf" in the working folder for a new one), through
// the sheet's print command; the status line of the sheet's window says
// where, or why it failed. WQ_PREVIEW_SHEET@ starts the preview the same way
// (Control+Shift+P starts the sheet module's own SS_PREVIEW@), the
// preview's keys run the preview command's sub-codes on the sheet that owns
// it, and DEVSEND$ prints a finished print file.
#include <cstdlib>
#include <string>

#include "../files/files_internal.h"
#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../internal/host_status.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/print.h"
#include "host/tasks.h"
#include "host/texts.h"

namespace host::print {
namespace {

constexpr int32_t kPrintCommand = 1063;
constexpr int32_t kPreviewCommand = 1257;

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

// The preview command on the sheet that is active (the one whose window or
// preview took the key): [sub-code, parameter].
MoxData Preview(int32_t code, MoxData parameter) {
  const TaskId sheet = WqActiveTask();
  if (sheet == 0) {
    WqFreeData(parameter);
    return WqMakeIntData(0);
  }
  MoxData args = WqAddIntToArray(WqMakeArray(0), 0, code);
  if (parameter) args = WqAddDataToArray(args, 1, parameter);
  MoxData call = WqMakeArray(0);
  call = WqWriteArray(call, 0, 0);
  call = WqAddIntToArray(call, 1, DezoUIDPid(sheet));
  call = WqAddIntToArray(call, 2, kPreviewCommand);
  call = WqAddDataToArray(call, 3, args);
  MoxData result = 0;
  const int32_t status = MoxCallByName("MoxbSSCall", &result, 1, call);
  if (status != 0) {
    const char* title = WqStrPtrFromArray(result, 0);
    std::string line = XLT("Preview failed");
    if (title && *title) line += std::string(": ") + title;
    host::ShowStatusMessage(0, sheet, line.c_str());
  }
  WqFreeData(result);
  WqFreeData(call);
  WqFreeData(args);
  WqFreeData(parameter);
  return WqMakeIntData(status == 0 ? 1 : 0);
}

// The preview dialog's stand-in: the current view, all pages, the
// document's page setup.
MoxData PreviewSheet(int32_t, const MoxData*) {
  MoxData request = WqMakeArray(0);
  request = WqAddIntToArray(request, 1, 1);
  request = WqAddIntToArray(request, 4, 1);
  request = WqAddStrToArray(request, 14, "PostScript");
  return Preview(1, request);
}
MoxData PreviewClose(int32_t, const MoxData*) { return Preview(2, 0); }
MoxData PreviewNextPage(int32_t, const MoxData*) { return Preview(4, 0); }
MoxData PreviewPreviousPage(int32_t, const MoxData*) { return Preview(5, 0); }
MoxData PreviewNextView(int32_t, const MoxData*) { return Preview(6, 0); }
MoxData PreviewPreviousView(int32_t, const MoxData*) { return Preview(7, 0); }
MoxData PreviewTrueSize(int32_t, const MoxData*) { return Preview(8, 0); }
MoxData PreviewMargins(int32_t, const MoxData*) { return Preview(9, 0); }

// DEVSEND$(FILE, OUTPUT): a finished print file (a spool file or
// PostScript) to the print service, printed to OUTPUT as WqPrintFile does;
// the file is kept. 1, or the service's error raised with its reason.
MoxData DevSend(int32_t n, const MoxData* a) {
  const std::string file = host::interp::TextArg(n, a, 0);
  const std::string output = host::interp::TextArg(n, a, 1);
  if (file.empty() || output.empty())
    MoxStrAbort(4135, XLT("Print failed"), XLT("A file to print and an output are needed"));
  const char* title = nullptr;
  const char* detail = nullptr;
  const int32_t status = WqPrintFile(file.c_str(), output.c_str(), &title, &detail);
  if (status != 0) MoxStrAbort(status, title ? title : "", detail ? detail : "");
  return WqMakeIntData(1);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DEVSEND$", &DevSend},
    {"WQ_PRINT_SHEET@", &PrintSheet},
    {"WQ_PREVIEW_SHEET@", &PreviewSheet},
    {"WQ_PREVIEW_CLOSE@", &PreviewClose},
    {"WQ_PREVIEW_NEXT_PAGE@", &PreviewNextPage},
    {"WQ_PREVIEW_PREVIOUS_PAGE@", &PreviewPreviousPage},
    {"WQ_PREVIEW_NEXT_VIEW@", &PreviewNextView},
    {"WQ_PREVIEW_PREVIOUS_VIEW@", &PreviewPreviousView},
    {"WQ_PREVIEW_TRUE_SIZE@", &PreviewTrueSize},
    {"WQ_PREVIEW_MARGINS@", &PreviewMargins},
};

}  // namespace

std::span<const host::interp::HostBuiltin> PrintBuiltins() { return kBuiltins; }

}  // namespace host::print
