// What the host answers the object procedures for the applications of
// embedded documents: a new file name for a new document, the start of an
// application on an object's file, and the answers of the applications
// that are not part of this system (the word processor with its HTML
// filter and object dialog, the application builder, the data query tool
// with the data-query calls of the OLAP import):
// each raises 4135 naming what is missing, with the builtin as argument.
//   NEW_INSET_FILENAME@(DOCTYPE)         the path of a new empty file of the
//       calling task (made exclusively, mode 0600, gone when the task ends)
//   START_APP_TASK$(APPTYPE, PATH, TITLE) the task started on the file: a
//       sheet task for a spreadsheet (3); only for an existing regular file
#include <sys/stat.h>

#include <mutex>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../internal/host_hooks.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/tasks.h"

namespace host::files {
namespace {

using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kMissing = 4135;
constexpr int32_t kSpreadsheetApp = 3;

const char* ExtensionOf(int32_t docType) {
  switch (docType) {
    case 203:
      return ".ms";
    case 201:
      return ".mg";
    default:
      return "";
  }
}

MoxData NewInsetFilename(int32_t n, const MoxData* a) {
  const std::string tmpl = std::string("wqins%%%%%%") + ExtensionOf(IntArg(n, a, 0));
  char out[WQ_PATH_MAX + 1];
  if (WqTempFile(tmpl.c_str(), out) == nullptr)
    MoxStrAbort(kMissing, "No new file could be made for the document", "NEW_INSET_FILENAME@");
  return Text(out);
}

// The program gets the file and the title each as an argument of its own;
// no shell sees them.
MoxData StartAppTask(int32_t n, const MoxData* a) {
  const int32_t appType = IntArg(n, a, 0);
  const std::string path = TextArg(n, a, 1), title = TextArg(n, a, 2);
  struct stat st {};
  if (path.empty() || path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0 ||
      !S_ISREG(st.st_mode))
    MoxStrAbort(kMissing, "The object's file does not exist", path.c_str());
  if (appType != kSpreadsheetApp)
    MoxStrAbort(kMissing, "No application here edits this kind of document", title.c_str());
  const std::string file = "-v" + path, name = "-N" + title;
  const std::vector<const char*> argv{"gridwork", "-S", file.c_str(), name.c_str(), nullptr};
  const TaskId task = ACpproc(WQ_APP_SPREADSHEET, static_cast<int>(argv.size() - 1), argv.data());
  if (task == 0) MoxStrAbort(kMissing, "The spreadsheet task did not start", path.c_str());
  return WqMakeIntData(DezoUIDPid(task));
}

[[noreturn]] void Missing(const char* what, const char* builtin) {
  MoxStrAbort(kMissing, what, builtin);
}

MoxData WpxCreateInstance(int32_t, const MoxData*) {
  Missing("The word processor is not part of this system", "WPX_CREATE_INSTANCE@");
}
MoxData FormatWpObjectDlg(int32_t, const MoxData*) {
  Missing("The word processor is not part of this system", "FORMAT_WP_OBJECT_DLG@");
}
MoxData FilterHtmlToWp(int32_t, const MoxData*) {
  Missing("The word processor's HTML filter is not part of this system", "FILTER_HTML_TO_WP@");
}
MoxData CreateBuilder(int32_t, const MoxData*) {
  Missing("The application builder is not part of this system", "CREATE_BUILDER@");
}
// The program it would start ("cubeapp.mbo" among them) is named too; the
// OLAP subset editor "KD5Subset.mbo" is the host's own.
MoxData BuilderApplication(int32_t n, const MoxData* a) {
  const std::string program = TextArg(n, a, 0);
  if (MoxFunction start = host::HookSlots().ownProgramStart(program)) return start(n, a);
  Missing("The application builder is not part of this system",
          program.empty() ? "BUILDER_APPLICATION@" : program.c_str());
}
MoxData BuilderSendDoc(int32_t, const MoxData*) {
  Missing("The application builder is not part of this system", "BUILDER_SEND_DOC@");
}
MoxData WpForceSaveAs(int32_t, const MoxData*) {
  Missing("The word processor is not part of this system", "WP_FORCE_SAVE_AS@");
}
MoxData DbaseSsFromData(int32_t, const MoxData*) {
  Missing("The data query tool is not part of this system", "DBASE_SS_FROM_DATA$");
}
MoxData DbaseStartAsMacro(int32_t, const MoxData*) {
  Missing("The data query tool is not part of this system", "DBASE_START_AS_MACRO$");
}
MoxData DbaseGetTableData(int32_t, const MoxData*) {
  Missing("The data query tool is not part of this system", "DBASE_GET_TABLE_DATA$");
}
MoxData DbaseFinishAsMacro(int32_t, const MoxData*) {
  Missing("The data query tool is not part of this system", "DBASE_FINISH_AS_MACRO$");
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"NEW_INSET_FILENAME@", &NewInsetFilename},      {"START_APP_TASK$", &StartAppTask},
    {"WPX_CREATE_INSTANCE@", &WpxCreateInstance},    {"FORMAT_WP_OBJECT_DLG@", &FormatWpObjectDlg},
    {"FILTER_HTML_TO_WP@", &FilterHtmlToWp},         {"CREATE_BUILDER@", &CreateBuilder},
    {"BUILDER_APPLICATION@", &BuilderApplication},   {"DBASE_SS_FROM_DATA$", &DbaseSsFromData},
    {"DBASE_START_AS_MACRO$", &DbaseStartAsMacro},   {"DBASE_GET_TABLE_DATA$", &DbaseGetTableData},
    {"DBASE_FINISH_AS_MACRO$", &DbaseFinishAsMacro}, {"BUILDER_SEND_DOC@", &BuilderSendDoc},
    {"WP_FORCE_SAVE_AS@", &WpForceSaveAs},
};

}  // namespace

std::span<const host::interp::HostBuiltin> InsetSiblingBuiltins() { return kBuiltins; }

}  // namespace host::files
