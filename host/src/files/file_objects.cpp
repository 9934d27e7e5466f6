// File objects of a transfer. Least bodies (weak) until the selection
// service's own land: only path objects (WQ_FILEOBJ_PATH), whose area holds
// the path of the file with the data; an empty area is an empty object, and
// reading a file into it first makes a new temporary file of the task
// (exclusively, mode 0600).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "host/files.h"
#include "host/selection.h"
#include "runtime/error_codes.h"

namespace {

int CopyBytes(const char* from, const char* to, mode_t mode) {
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return ErrnoErr();
  const int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  if (out < 0) {
    const int rc = ErrnoErr();
    ::close(in);
    return rc;
  }
  int rc = 0;
  char block[4096];
  for (;;) {
    const ssize_t n = ::read(in, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) rc = ErrnoErr();
    if (n <= 0) break;
    if (::write(out, block, static_cast<size_t>(n)) != n) {
      rc = ErrnoErrOf(errno != 0 ? errno : EIO);
      break;
    }
  }
  if (::close(out) != 0 && rc == 0) rc = ErrnoErr();
  ::close(in);
  return rc;
}

}  // namespace

extern "C" {

__attribute__((weak)) HOST_API int FSWriteFileObjAsFile(const char* path, int32_t permission,
                                                        int32_t word, const void* area) {
  const char* held = static_cast<const char*>(area);
  if (path == nullptr || word != WQ_FILEOBJ_PATH || held == nullptr || held[0] == '\0')
    return ErrnoErrOf(EINVAL);
  return CopyBytes(held, path, static_cast<mode_t>(permission) & 0777);
}

__attribute__((weak)) HOST_API int FSReadFileIntoFileObj(const char* path, int32_t word,
                                                         void* area) {
  char* held = static_cast<char*>(area);
  if (path == nullptr || word != WQ_FILEOBJ_PATH || held == nullptr) return ErrnoErrOf(EINVAL);
  if (held[0] == '\0' && WqTempFile(nullptr, held) == nullptr) return ErrnoErr();
  return CopyBytes(path, held, 0600);
}

}  // extern "C"
