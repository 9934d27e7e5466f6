// What the save and export dialogs ask the host before a document is
// written: whether the file on disk may be replaced by this revision's
// format, whether the path can be written at all, whether the document's
// file is read-only for this user; the export formats this system writes;
// a file's permissions after an export; the absolute form of a path and
// the working folder. A
// refusal is shown to the user and answers 0, so the dialog stays with the
// document unsaved and nothing lost.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../files/files_internal.h"
#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../interpreter/macro_sheets.h"
#include "dialog_display.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "runtime/file_header.h"

namespace host::dialogs {
namespace {

using host::interp::Arg;
using host::interp::Boolean;
using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;

bool Refused(const std::string& text) {
  ShowMessage("error", "Error", {text}, {"OK"});
  return false;
}

// SAVE_VERSION_CHECK@(PATH): 1 when a save may replace the file: there is
// none yet, or its header is of this revision or an older one. A file
// written by a newer revision would lose what this one cannot keep, so the
// user is asked first (without an answer it stays).
MoxData SaveVersionCheck(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  if (path.empty()) return Boolean(false);
  FILE* f = AFTaskfopen(0, path.c_str(), "r");
  if (!f) return Boolean(true);
  char line[wqrt::kHeaderLineSize + 2] = "";
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  AFfclose(f, 1, path.c_str());
  if (!read) return Boolean(true);
  line[std::strcspn(line, "\r\n")] = '\0';
  AFileInfo info{};
  const int status = AFileInfoFromHeader(line, &info);
  if (status != wqrt::kHeaderNeedsNewerReader && info.version <= AGetCurrentVersion())
    return Boolean(true);
  const std::string text = path +
                           " was written by a newer version. Saving replaces it in the "
                           "format of this version. Save anyway?";
  return Boolean(ShowMessage("yesno", "Save", {text}, {"yes", "no"}) == "yes");
}

// SAVE_CHECK@(PATH): 1 when the document can be written to the path: its
// folder exists and may be written, the file (if any) is a plain file this
// user may write, and no other task of the process holds it for writing.
MoxData SaveCheck(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  if (path.empty()) return Boolean(Refused("No file name to save to"));
  int readOnly = 0, exists = 0;
  const int status = AFGetAccessInfo(path.c_str(), &readOnly, nullptr, nullptr, &exists);
  if (status != 0 || readOnly) {
    const int err = errno;
    std::string why = "the file or its folder may not be written";
    if (status != 0 && err != 0) why = std::strerror(err);
    return Boolean(Refused("Cannot save " + path + ": " + why));
  }
  // The document's own lock is its sheet task's: the macro saving it (a task
  // of its own, started from a menu or a key) works on that sheet.
  const int32_t sheet = host::interp::MacroSheetOf(DezoMyPid());
  const TaskId self = sheet != 0 ? DezoPidFromUID(sheet) : DezoMyPid();
  if (host::files::WriteLockedByOther(host::files::LockKey(path.c_str()), self))
    return Boolean(Refused("Cannot save " + path + ": it is open in another window"));
  return Boolean(true);
}

// WQ_OPEN_READONLY$(PATH): 1 when the document's file exists and this user
// may not write it, so a save must go under another name.
MoxData OpenReadOnly(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  if (path.empty()) return Boolean(false);
  int readOnly = 0, exists = 0;
  AFGetAccessInfo(path.c_str(), &readOnly, nullptr, nullptr, &exists);
  return Boolean(exists && readOnly);
}

// READ_EXPORT_FORMATS$(): the formats this system writes, as records of
// name, filter macro, extension and document type. The sheet writes only
// its native file itself (no filter macro); the foreign converters and the
// old-revision filter are not installed.
MoxData ReadExportFormats(int32_t, const MoxData*) {
  MoxData native = WqAddStrToArray(0, 0, "Morvex Spreadsheet");
  native = WqAddStrToArray(native, 1, "");
  native = WqAddStrToArray(native, 2, DezoSprdSfx);
  native = WqAddIntToArray(native, 3, static_cast<int32_t>(wqrt::DocType::kSpreadsheets));
  return WqWriteArray(WqMakeArray(0), 0, native);
}

// CHMOD_ABSOLUTE@(PATH, MODE): the permission bits of the file set to MODE
// (the user, group and others bits only); 1 when set.
MoxData ChmodAbsolute(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  if (path.empty() || !WqIsNumber(Arg(n, a, 1))) return Boolean(false);
  const mode_t mode = static_cast<mode_t>(IntArg(n, a, 1)) & 0777;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Boolean(false);
  return Boolean(::chmod(path.c_str(), mode) == 0);
}

// RESOLVEFILE$(PATH [, FOLDER]): the absolute path of a file: a relative
// path joined to the folder (the working folder when none), symbolic links
// resolved when the file exists; null for an empty or over-long path.
MoxData ResolveFile(int32_t n, const MoxData* a) {
  std::string path = TextArg(n, a, 0);
  const std::string folder = TextArg(n, a, 1);
  if (path.empty() || path.find('\0') != std::string::npos) return 0;
  if (path[0] != '/' && !folder.empty()) path = folder + "/" + path;
  char out[PATH_MAX + 1] = "";
  if (::realpath(path.c_str(), out)) return Text(out);
  char absolute[WQ_PATH_MAX + 1] = "";
  if (MakeAbsolutePathname(absolute, path.c_str(), 0) != 0) return 0;
  return Text(absolute);
}

// CURRENT_DIR@(): the working folder, where the open dialogs start.
MoxData CurrentDir(int32_t, const MoxData*) {
  char here[PATH_MAX + 1] = "";
  return ::getcwd(here, sizeof here) ? Text(here) : Text(".");
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"SAVE_VERSION_CHECK@", &SaveVersionCheck},
    {"SAVE_CHECK@", &SaveCheck},
    {"WQ_OPEN_READONLY$", &OpenReadOnly},
    {"READ_EXPORT_FORMATS$", &ReadExportFormats},
    {"CHMOD_ABSOLUTE@", &ChmodAbsolute},
    {"RESOLVEFILE$", &ResolveFile},
    {"CURRENT_DIR@", &CurrentDir},
};

}  // namespace

std::span<const host::interp::HostBuiltin> SaveCheckBuiltins() { return kBuiltins; }

}  // namespace host::dialogs
