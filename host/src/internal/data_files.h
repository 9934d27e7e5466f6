// Reading one of the host's small data files (a dialog resource, a menu file) whole, as a
// document is opened: a regular file only, opened without blocking (a FIFO waiting for its
// writer would stall every task) and no longer than the bound, so that a device or a huge file
// named in its place gives an error instead of a hang or unbounded memory.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace host::internal {

// The longest data file read, and the longest line in one.
inline constexpr size_t kMaxDataFileBytes = size_t{1} << 20;
inline constexpr size_t kMaxDataLineBytes = 4096;

// The file's bytes into *text; false with the reason in *error (and errno ENOENT when there is no
// file at all).
inline bool ReadDataFile(const std::string& path, std::string* text, std::string* error,
                         size_t limit = kMaxDataFileBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = errno == ENOENT ? "there is no such file" : std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = false;
  if (::fstat(fd, &st) != 0) {
    *error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    *error = "not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    *error = "longer than " + std::to_string(limit) + " bytes";
  } else {
    text->clear();
    char chunk[1 << 14];
    ok = true;
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *error = std::strerror(errno);
        ok = false;
        break;
      }
      if (n == 0) break;
      if (text->size() + static_cast<size_t>(n) > limit) {  // grew while being read
        *error = "longer than " + std::to_string(limit) + " bytes";
        ok = false;
        break;
      }
      text->append(chunk, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  errno = 0;
  return ok;
}

}  // namespace host::internal
