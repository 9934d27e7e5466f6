// SAVE_PREFERENCES@(): the preferences written back to the file they were
// loaded from (WQ_PREFS_FILE), whole, in the form the store loads: a new
// file beside it, made exclusively with mode 0600 and renamed over it, so
// a failed save leaves the old file as it was. 1 when saved, 0 when no
// preferences file is set; a failed write raises 4135 with the path.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "../internal/host_builtins.h"
#include "host/interpreter.h"
#include "pref_store.h"

namespace host::prefs {
namespace {

bool WriteBeside(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".new" + std::to_string(getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t at = 0; ok && at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) at += static_cast<size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

MoxData SavePreferences(int32_t, const MoxData*) {
  const std::string path = PreferencesFilePath();
  if (path.empty()) return WqMakeIntData(0);
  if (!WriteBeside(path, PreferencesFileText()))
    MoxStrAbort(4135, "The preferences cannot be saved", path.c_str());
  return WqMakeIntData(1);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"SAVE_PREFERENCES@", &SavePreferences},
};

}  // namespace

std::span<const host::interp::HostBuiltin> PreferenceBuiltins() { return kBuiltins; }

}  // namespace host::prefs
