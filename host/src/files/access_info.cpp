// AFGetAccessInfo: whether a path can be used and written, who else may use
// the file, and whether it exists. A file that does not exist yet is usable
// when its folder exists and may be written.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files_internal.h"
#include "host/files.h"
#include "runtime/error_codes.h"

namespace {

// Judges a path by three cases: it exists, it is missing and its folder decides, or the lookup
// failed for another reason. The group and others levels come from the mode bits alone: 2 for
// write, even without read, 1 for read only, 0 for neither. The returned status carries the error,
// and each result pointer may be null.
int Access(mode_t mode, mode_t writeBit, mode_t readBit) {
  if (mode & writeBit) return 2;
  return (mode & readBit) ? 1 : 0;
}

// "data.txt" gives ".", "/data.txt" gives "/", and "/a/b" gives "/a".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

extern "C" HOST_API int AFGetAccessInfo(const char* path, int* readOnly, int* groupAccess,
                                        int* othersAccess, int* exists) {
  int group = 0, others = 0, found = 0, status = 0;
  // The flag is also an input: nonzero on entry, it stays set whatever the checks find.
  bool noWrite = readOnly && *readOnly != 0;
  struct stat info;
  if (!path || !*path) {
    status = ErrnoErrOf(EINVAL);
    noWrite = true;
  } else if (::stat(path, &info) == 0) {
    found = 1;
    group = Access(info.st_mode, S_IWGRP, S_IRGRP);
    others = Access(info.st_mode, S_IWOTH, S_IROTH);
    if (S_ISDIR(info.st_mode)) {
      status = ErrnoErrOf(EISDIR);
      noWrite = true;
    } else if (::access(path, R_OK) != 0) {
      status = ErrnoErrOf(errno);
      noWrite = true;
    } else if (host::files::WriteAccessError(path) != 0) {
      noWrite = true;
    }
  } else if (errno == ENOENT) {
    const std::string folder = FolderOf(path);
    struct stat dirInfo;
    if (::stat(folder.c_str(), &dirInfo) != 0) {
      status = ErrnoErrOf(errno);
      noWrite = true;
    } else if (!S_ISDIR(dirInfo.st_mode)) {
      status = ErrnoErrOf(ENOTDIR);
      noWrite = true;
    } else if (::access(folder.c_str(), W_OK) != 0) {
      status = ErrnoErrOf(errno);
      noWrite = true;
    }
  } else {
    status = ErrnoErrOf(errno);
    noWrite = true;
  }
  if (readOnly) *readOnly = noWrite ? 1 : 0;
  if (groupAccess) *groupAccess = group;
  if (othersAccess) *othersAccess = others;
  if (exists) *exists = found;
  return status;
}
