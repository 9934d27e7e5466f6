// Path helpers of the files family: the lock key (absolute, links resolved,
// also for a file yet to be made) and the write-access test.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "files_internal.h"
#include "host/tasks.h"

namespace host::files {
namespace {

std::string Resolved(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer)) return buffer;
  return {};
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

}  // namespace

std::string LockKey(const char* path) {
  const std::string given = path ? path : "";
  std::string key = Resolved(given);
  if (!key.empty()) return key;
  const size_t slash = given.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : given.substr(0, slash ? slash : 1);
  const std::string name = slash == std::string::npos ? given : given.substr(slash + 1);
  const std::string resolvedDir = Resolved(dir);
  if (!resolvedDir.empty()) {
    return resolvedDir == "/" ? "/" + name : resolvedDir + "/" + name;
  }
  return Absolute(given);
}

int WriteAccessError(const char* path) {
  if (::access(path, W_OK) == 0) return 0;
  return errno != 0 ? errno : EACCES;
}

TaskId TaskOrSelf(TaskId task) { return task != 0 ? task : DezoMyPid(); }

}  // namespace host::files
