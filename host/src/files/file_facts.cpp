// What the macros ask about files and the suite's folders: a file's time of
// last change and its permission bits, the user's home folder of the suite,
// the installation's folder of customisations and a path's parts.
//   DATE_LAST_MODIFIED@(PATH) the local date value of the file's last
//   change, null when there is no such file; FILE_PERMISSIONS@(PATH [, MODE])
//   its permission bits (0 to 0777, as a number), set to MODE first when
//   given, -1 when there is no such file or MODE cannot be set; WQHOME_DIR@()
//   the user's folder of the suite; CUSTOM_DIR@([NAME]) the installation's
//   "custom" folder, or the folder of that plain name in it;
//   PARSE_PATHNAME@(PATH) [folder, base name, extension with its dot].
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "../texts/date_serial.h"
#include "host/files.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "runtime/paths.h"

namespace host::files {
namespace {

using host::interp::Arg;
using host::interp::IntArg;
using host::interp::Text;
using host::interp::TextArg;

constexpr int32_t kBadArgument = 4135;
constexpr mode_t kPermissionBits = 0777;

std::string PathArg(int32_t n, const MoxData* a, const char* builtin) {
  const std::string path = TextArg(n, a, 0);
  if (!WqIsString(Arg(n, a, 0)) || path.empty() || path.find('\0') != std::string::npos)
    MoxStrAbort(kBadArgument, "A path is expected", builtin);
  return path;
}

MoxData DateLastModified(int32_t n, const MoxData* a) {
  struct stat st {};
  if (::stat(PathArg(n, a, "DATE_LAST_MODIFIED@").c_str(), &st) != 0) return 0;
  return WqMakeFloatData(host::texts::DateValueFromClock(static_cast<int64_t>(st.st_mtime)));
}

MoxData FilePermissions(int32_t n, const MoxData* a) {
  const std::string path = PathArg(n, a, "FILE_PERMISSIONS@");
  if (Arg(n, a, 1) != 0) {
    const int32_t mode = IntArg(n, a, 1);
    if (mode < 0 || (static_cast<mode_t>(mode) & ~kPermissionBits) != 0)
      MoxStrAbort(kBadArgument, "Permissions are bits of 0777", std::to_string(mode).c_str());
    if (::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) return WqMakeIntData(-1);
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return WqMakeIntData(-1);
  return WqMakeIntData(static_cast<int32_t>(st.st_mode & kPermissionBits));
}

MoxData WqhomeDir(int32_t, const MoxData*) {
  if (const char* set = std::getenv("WQHOME"); set && *set) return Text(set);
  const char* home = AGetWqHomeDir();
  return Text(home ? home : ".");
}

MoxData CustomDir(int32_t n, const MoxData* a) {
  const std::string name = TextArg(n, a, 0);
  if (name.find('/') != std::string::npos || name == ".." || name == ".")
    MoxStrAbort(kBadArgument, "A folder of the installation is named by a plain name",
                "CUSTOM_DIR@");
  std::string dir = std::string(DezoMorvexDir ? DezoMorvexDir : ".") + "/custom";
  if (!name.empty()) dir += "/" + name;
  return Text(dir);
}

MoxData ParsePathname(int32_t n, const MoxData* a) {
  const std::string path = TextArg(n, a, 0);
  const size_t slash = path.rfind('/');
  std::string folder, base = path;
  if (slash != std::string::npos) {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    base = path.substr(slash + 1);
  }
  const size_t dot = base.rfind('.');
  std::string extension;
  if (dot != std::string::npos && dot > 0) {
    extension = base.substr(dot);
    base.erase(dot);
  }
  MoxData parts = WqWriteArray(WqMakeArray(0), 0, Text(folder));
  parts = WqWriteArray(parts, 1, Text(base));
  return WqWriteArray(parts, 2, Text(extension));
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DATE_LAST_MODIFIED@", &DateLastModified},
    {"FILE_PERMISSIONS@", &FilePermissions},
    {"WQHOME_DIR@", &WqhomeDir},
    {"CUSTOM_DIR@", &CustomDir},
    {"PARSE_PATHNAME@", &ParsePathname},
};

}  // namespace

std::span<const host::interp::HostBuiltin> FileFactBuiltins() { return kBuiltins; }

}  // namespace host::files
