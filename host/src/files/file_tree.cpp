// DELETE_FILE_RECURSIVE@(PATH): a file, or a folder with everything in it.
// The walk goes by open folder descriptors and never through a symbolic
// link: a link inside the tree (or the path itself) is removed as a link,
// and what it points at stays, so a link planted in a mail work folder
// cannot reach files outside it. 1 when everything went, else 0 (what could
// be removed is gone).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "../internal/builtin_args.h"
#include "../internal/host_builtins.h"
#include "host/files.h"
#include "host/interpreter.h"

namespace host::files {
namespace {

using host::interp::Arg;
using host::interp::Boolean;
using host::interp::TextArg;

constexpr int32_t kBadArgument = 4135;
// Folders nested deeper are left (each level holds a descriptor).
constexpr int kMaxDepth = 256;

// Empties the open folder (the descriptor is the caller's).
bool EmptyFolder(int dirFd, int depth) {
  const int walk = ::dup(dirFd);
  if (walk < 0) return false;
  DIR* dir = ::fdopendir(walk);
  if (!dir) {
    ::close(walk);
    return false;
  }
  bool ok = true;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      const int sub = depth < kMaxDepth ? ::openat(dirFd, name.c_str(),
                                                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                        : -1;
      if (sub < 0) {
        ok = false;
        continue;
      }
      ok = EmptyFolder(sub, depth + 1) && ok;
      ::close(sub);
      if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0) ok = false;
    } else if (::unlinkat(dirFd, name.c_str(), 0) != 0) {
      ok = false;
    }
  }
  ::closedir(dir);
  return ok;
}

MoxData DeleteFileRecursive(int32_t n, const MoxData* a) {
  if (!WqIsString(Arg(n, a, 0)))
    MoxStrAbort(kBadArgument, "A path is expected", "DELETE_FILE_RECURSIVE@");
  std::string path = TextArg(n, a, 0);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path.size() > WQ_PATH_MAX || path == "/")
    MoxStrAbort(kBadArgument, "A path is expected", "DELETE_FILE_RECURSIVE@");
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return Boolean(false);
  if (!S_ISDIR(st.st_mode)) return Boolean(::unlink(path.c_str()) == 0);
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Boolean(false);
  bool ok = EmptyFolder(fd, 0);
  ::close(fd);
  ok = ::rmdir(path.c_str()) == 0 && ok;
  return Boolean(ok);
}

constexpr host::interp::HostBuiltin kBuiltins[] = {
    {"DELETE_FILE_RECURSIVE@", &DeleteFileRecursive},
};

}  // namespace

std::span<const host::interp::HostBuiltin> FileTreeBuiltins() { return kBuiltins; }

}  // namespace host::files
