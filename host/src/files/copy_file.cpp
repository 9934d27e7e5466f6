// WqCopyFile: a plain block copy. Both opens are non-blocking and the source
// must be a regular file, so a FIFO named as either end cannot stall the
// calling task; every read and write is checked, so a short copy is a
// failure, not a success.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files_internal.h"
#include "host/files.h"

namespace {

constexpr size_t kBlock = 4096;

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

extern "C" HOST_API int WqCopyFile(void*, const char* from, const char* to) {
  if (from == nullptr || to == nullptr) return -1;
  const int in = host::files::OpenRegularFile(from, O_RDONLY);
  if (in < 0) return -1;
  const int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0777);
  if (out < 0) {
    ::close(in);
    return -1;
  }
  bool ok = true;
  char block[kBlock];
  for (;;) {
    const ssize_t n = ::read(in, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteAll(out, block, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  return ok ? 0 : -1;
}
