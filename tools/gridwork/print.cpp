// gridwork --print OUT [--view NAME | --range TEXT] [--pages A-B] [--scale P]
// FILE: the document is read into a windowless sheet instance and printed
// to OUT (PDF, PNG pages or PostScript by its suffix) through the sheet's
// print commands, as the print dialog issues them: the print scale (1214)
// and the print request (1063) through MoxbSSCall. A failure prints its
// number and texts as --dump prints an error, and the exit status is 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/macro_values.h"
#include "host/tasks.h"
#include "host/testing/interpreter_testing.h"
#include "host/texts.h"
#include "launcher.h"
#include "module.h"
#include "sheet_call.h"

namespace launcher {
namespace {

constexpr int32_t kPrint = 1063;
constexpr int32_t kSetPrintScale = 1214;

struct PrintArgs {
  std::string output, view, range, file;
  int firstPage = 0, lastPage = 0;
  int scale = 0;
};

int Usage(const char* why) {
  std::fprintf(stderr, "gridwork: %s\n", why);
  std::fprintf(stderr,
               "usage: gridwork --print OUT [--view NAME | --range TEXT] [--pages A-B] [--scale P] "
               "FILE\n");
  return 1;
}

bool Parse(int argc, char** argv, PrintArgs* a, std::string* why) {
  if (argc < 4) return *why = "--print needs an output and a document", false;
  a->output = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string s = argv[i];
    const bool valued = s == "--view" || s == "--range" || s == "--pages" || s == "--scale";
    if (valued && i + 1 >= argc) return *why = s + " needs a value", false;
    if (s == "--view") {
      a->view = argv[++i];
    } else if (s == "--range") {
      a->range = argv[++i];
    } else if (s == "--pages") {
      if (std::sscanf(argv[++i], "%d-%d", &a->firstPage, &a->lastPage) != 2 || a->firstPage < 1 ||
          a->lastPage < a->firstPage)
        return *why = std::string("pages must be A-B, from 1: ") + argv[i], false;
    } else if (s == "--scale") {
      char* end = nullptr;
      a->scale = static_cast<int>(std::strtol(argv[++i], &end, 10));
      if (end == argv[i] || *end != '\0' || a->scale < 1 || a->scale > 500)
        return *why = std::string("the scale is a percentage from 1 to 500: ") + argv[i], false;
    } else if (i == argc - 1 && (s.empty() || s[0] != '-')) {
      a->file = s;
    } else {
      return *why = "unknown argument " + s, false;
    }
  }
  if (a->file.empty()) return *why = "--print needs a document", false;
  if (!a->view.empty() && !a->range.empty())
    return *why = "--view and --range exclude each other", false;
  return true;
}

// The print dialog's request.
MoxData Request(const PrintArgs& a) {
  MoxData r = WqMakeArray(0);
  r = WqAddStrToArray(r, 0, a.output.c_str());
  r = WqAddIntToArray(r, 1, 1);
  if (a.firstPage > 0) {
    r = WqAddIntToArray(r, 4, 0);
    r = WqAddIntToArray(r, 5, a.firstPage);
    r = WqAddIntToArray(r, 6, a.lastPage);
  } else {
    r = WqAddIntToArray(r, 4, 1);
  }
  if (!a.view.empty()) r = WqAddStrToArray(r, 10, a.view.c_str());
  if (!a.range.empty()) r = WqAddStrToArray(r, 12, a.range.c_str());
  r = WqAddStrToArray(r, 14, "PostScript");
  return r;
}

// "gridwork: FILE: error N TITLE: DETAIL", or the catalogue text of N.
void PrintFailure(const std::string& path, int32_t status, MoxData error) {
  const char* title = WqStrPtrFromArray(error, 0);
  const char* detail = WqStrPtrFromArray(error, 1);
  std::string text = title && *title ? title : "";
  if (detail && *detail) text += (text.empty() ? "" : ": ") + std::string(detail);
  if (text.empty()) {
    PrintError(path, status);
    return;
  }
  std::fprintf(stderr, "gridwork: %s: error %d %s\n", path.c_str(), status, text.c_str());
}

}  // namespace

int Print(int argc, char** argv) {
  PrintArgs a;
  if (std::string why; !Parse(argc, argv, &a, &why)) return Usage(why.c_str());
  GridworkModule module;
  const TaskId self = StartGridwork(&module);
  if (self == 0) return 1;
  WQTrace = 1;  // the load's notes and the print service's reasons
  hosttest::SetMoxCallRecording(false);
  const int32_t uid = module.SSCreateSSX(self, 0);
  if (uid == 0) {
    std::fprintf(stderr, "gridwork: no sheet instance could be made\n");
    return 1;
  }
  int result = 0;
  if (const int loaded = module.SSXReadFile(uid, a.file.c_str(), a.file.c_str()); loaded != 0) {
    PrintError(a.file, loaded);
    result = 1;
  } else {
    const SheetRef sheet{uid, DezoUIDPid(self)};
    int32_t status = 0;
    MoxData error = 0;
    if (a.scale > 0) {
      MoxData scale = IntArray({a.scale});
      status = SheetCall(sheet, kSetPrintScale, {scale}, &error);
      WqFreeData(scale);
    }
    if (status == 0) {
      WqFreeData(error);
      error = 0;
      MoxData request = Request(a);
      status = SheetCall(sheet, kPrint, {request}, &error);
      WqFreeData(request);
    }
    if (status != 0) {
      PrintFailure(a.file, status, error);
      result = 1;
    }
    WqFreeData(error);
  }
  module.SSFreeSSXbyUID(uid);
  return result;
}

}  // namespace launcher
