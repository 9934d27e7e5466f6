// The host's side of the link lists a document exchanges: handles for the
// entries, and the documents handed back for their links.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>

#include "host/files.h"
#include "runtime/error_codes.h"

namespace {

std::mutex g_mu;
std::set<int32_t> g_handles;
std::atomic<int32_t> g_next{1};

bool Readable(const char* path) { return path != nullptr && ::access(path, R_OK) == 0; }

}  // namespace

extern "C" {

HOST_API int32_t WqGetDocLinksInfo(const void*) {
  const int32_t handle = g_next++;
  std::lock_guard<std::mutex> guard(g_mu);
  g_handles.insert(handle);
  return handle;
}

HOST_API int WqChangeDocLinksInfo(const char* path, int32_t handle) {
  {
    std::lock_guard<std::mutex> guard(g_mu);
    if (g_handles.count(handle) == 0) return ErrnoErrOf(EINVAL);
  }
  return Readable(path) ? 0 : ErrnoErrOf(errno != 0 ? errno : ENOENT);
}

HOST_API int WqLocalizeDocLinks(const char* path, int, const char* out, const char*) {
  if (!Readable(path) || out == nullptr || out[0] == '\0') return ErrnoErrOf(ENOENT);
  struct stat from {}, to {};
  if (::stat(path, &from) == 0 && ::stat(out, &to) == 0 && from.st_dev == to.st_dev &&
      from.st_ino == to.st_ino)
    return 0;  // localized in place: the document stays as it is
  const int in = ::open(path, O_RDONLY | O_CLOEXEC);
  if (in < 0) return ErrnoErr();
  // The output is a temporary file the caller made: written in place, never
  // through a link put there.
  const int fd = ::open(out, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int e = ErrnoErr();
    ::close(in);
    return e;
  }
  char buf[65536];
  int rc = 0;
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      rc = ErrnoErr();
      break;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(fd, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        rc = ErrnoErr();
        break;
      }
      done += w;
    }
    if (rc != 0) break;
  }
  ::close(in);
  if (::close(fd) != 0 && rc == 0) rc = ErrnoErr();
  return rc;
}

}  // extern "C"
