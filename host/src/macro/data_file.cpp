// Macro-data files: a file that holds the buffer form of one value
// (value_buffer.cpp). The file is outside input; the buffer reader checks
// every length, so a damaged file gives an error and no value.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "data_file.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "runtime/error_codes.h"

namespace host::values {
namespace {

// The whole file, or false with errno set.
bool ReadWhole(const char* path, std::string* out) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode) || st.st_size > INT32_MAX) {
    const int e = stated ? EINVAL : errno;
    ::close(fd);
    errno = e;
    return false;
  }
  out->resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out->size()) {
    const ssize_t n = ::read(fd, out->data() + done, out->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      errno = e;
      return false;
    }
    if (n == 0) break;  // the file shrank meanwhile: read what is there
    done += static_cast<size_t>(n);
  }
  out->resize(done);
  ::close(fd);
  return true;
}

}  // namespace

int ReadDataFile(const char* path, MoxData* value) {
  *value = 0;
  if (path == nullptr) return ErrnoErrOf(EINVAL);
  std::string bytes;
  if (!ReadWhole(path, &bytes)) return ErrnoErr();
  *value = MoxReadDataFromBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  return *value != 0 ? 0 : ErrnoErrOf(EINVAL);
}

int WriteFileBytes(const char* path, const void* bytes, size_t length) {
  const int fd = ::open(path, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ErrnoErr();
  int rc = 0;
  const char* p = static_cast<const char*>(bytes);
  while (length > 0) {
    const ssize_t n = ::write(fd, p, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      rc = ErrnoErrOf(n < 0 ? errno : EIO);
      break;
    }
    p += n;
    length -= static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && rc == 0) rc = ErrnoErr();
  return rc;
}

int WriteDataFile(const char* path, MoxData value) {
  int32_t length = 0;
  void* buffer = MoxWriteDataToBuf(value, &length);
  if (buffer == nullptr) return ErrnoErrOf(ENOMEM);
  const int rc = WriteFileBytes(path, buffer, static_cast<size_t>(length));
  MoxDestroyDataBuf(buffer);
  return rc;
}

}  // namespace host::values

extern "C" {

// The interpreter's result slot, kept on this floor because the data-file read below fills it.
HOST_API MoxData MoxRetData = 0;

HOST_API int32_t MoxbReadDataFile(const char* path) {
  MoxData value = 0;
  const int rc = host::values::ReadDataFile(path, &value);
  MoxRetData = value;
  return rc;
}

}  // extern "C"
