// File objects: the data of a transfer, named by a word and an area of the
// transfer record (host/selection.h). A path object names a file; a memory
// object a data block of the host. Streams on them read and write as stdio
// does, line by line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "data_blocks.h"
#include "files_internal.h"
#include "host/files.h"
#include "host/selection.h"
#include "host/tasks.h"
#include "runtime/error_codes.h"

struct WqFileObjectStream {
  bool writing = false;
  bool append = false;
  int32_t block = 0;  // a memory object's block; 0 for a path object
  std::string path;   // a path object's file
  std::string bytes;  // what is written, or what is there to read
  size_t at = 0;      // read position
};

namespace {

using host::files::DataBlockBytes;
using host::files::SetDataBlockBytes;

int32_t BlockOf(const void* area) {
  int32_t block = 0;
  std::memcpy(&block, area, sizeof block);
  return block;
}

std::string PathOf(const void* area) {
  const char* text = static_cast<const char*>(area);
  return std::string(text, strnlen(text, WQ_FILEOBJ_AREA - 1));
}

// The whole file, or errno.
int ReadFile(const std::string& path, std::string* out) {
  const int fd = host::files::OpenRegularFile(path.c_str(), O_RDONLY);
  if (fd < 0) return errno;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return err;
    }
    if (n == 0) break;
    out->append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return 0;
}

// Writes the bytes to the file (created with the permission bits, links not
// followed); errno.
int WriteFile(const std::string& path, const std::string& bytes, int flags, mode_t permission) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | flags, permission);
  if (fd < 0) return errno;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return err;
    }
    done += static_cast<size_t>(n);
  }
  return ::close(fd) == 0 ? 0 : errno;
}

// The object's bytes; errno.
int ObjectBytes(int32_t word, const void* area, std::string* out) {
  if (area == nullptr) return EINVAL;
  if (word == WQ_FILEOBJ_MEMORY) {
    auto bytes = DataBlockBytes(BlockOf(area));
    if (!bytes) return EINVAL;
    *out = std::move(*bytes);
    return 0;
  }
  if (word == WQ_FILEOBJ_PATH) return ReadFile(PathOf(area), out);
  return EINVAL;
}

}  // namespace

extern "C" {

HOST_API WqFileObjectStream* OpenFileObjFmode(int32_t word, void* area, const char* mode) {
  if (area == nullptr || mode == nullptr) return nullptr;
  const bool writing = mode[0] == 'w' || mode[0] == 'a';
  if (!writing && mode[0] != 'r') return nullptr;
  auto* s = new (std::nothrow) WqFileObjectStream();
  if (s == nullptr) return nullptr;
  s->writing = writing;
  s->append = mode[0] == 'a';
  if (word == WQ_FILEOBJ_MEMORY) {
    s->block = BlockOf(area);
    auto bytes = DataBlockBytes(s->block);
    if (bytes && !writing) s->bytes = std::move(*bytes);
    if (bytes) return s;
  } else if (word == WQ_FILEOBJ_PATH) {
    if (writing && !s->append) {
      // A fresh file of the task for data that leaves it.
      char path[WQ_PATH_MAX + 1];
      if (WqTempFile(nullptr, path) != nullptr && std::strlen(path) < WQ_FILEOBJ_AREA) {
        std::memcpy(area, path, std::strlen(path) + 1);
        s->path = path;
        return s;
      }
    } else {
      s->path = PathOf(area);
      if (!writing && ReadFile(s->path, &s->bytes) == 0) return s;
      if (writing) return s;
    }
  }
  delete s;
  return nullptr;
}

HOST_API int FSfputs(const char* text, WqFileObjectStream* stream) {
  if (stream == nullptr || text == nullptr || !stream->writing) return -1;
  try {
    stream->bytes += text;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

HOST_API char* FSfgets(char* buffer, int32_t size, WqFileObjectStream* stream) {
  if (stream == nullptr || buffer == nullptr || size < 2 || stream->writing ||
      stream->at >= stream->bytes.size())
    return nullptr;
  const std::string& b = stream->bytes;
  size_t n = 0;
  while (n + 1 < static_cast<size_t>(size) && stream->at + n < b.size()) {
    const char c = b[stream->at + n++];
    if (c == '\n') break;
  }
  std::memcpy(buffer, b.data() + stream->at, n);
  buffer[n] = '\0';
  stream->at += n;
  return buffer;
}

HOST_API int CloseFileObject(WqFileObjectStream* stream) {
  if (stream == nullptr) return -1;
  int result = 0;
  if (stream->writing) {
    if (stream->block != 0)
      result = SetDataBlockBytes(stream->block, std::move(stream->bytes), stream->append) ? 0 : -1;
    else
      result = WriteFile(stream->path, stream->bytes,
                         O_CREAT | (stream->append ? O_APPEND : O_TRUNC), 0600) == 0
                   ? 0
                   : -1;
  }
  delete stream;
  return result;
}

HOST_API int FSWriteFileObjAsFile(const char* path, int32_t permission, int32_t word,
                                  const void* area) {
  if (path == nullptr) return ErrnoErrOf(EINVAL);
  std::string bytes;
  if (const int err = ObjectBytes(word, area, &bytes); err != 0) return ErrnoErrOf(err);
  const int err =
      WriteFile(path, bytes, O_CREAT | O_TRUNC, static_cast<mode_t>(permission & 07777));
  return err == 0 ? 0 : ErrnoErrOf(err);
}

HOST_API int FSReadFileIntoFileObj(const char* path, int32_t word, void* area) {
  if (path == nullptr || area == nullptr) return ErrnoErrOf(EINVAL);
  std::string bytes;
  if (const int err = ReadFile(path, &bytes); err != 0) return ErrnoErrOf(err);
  if (word == WQ_FILEOBJ_MEMORY)
    return SetDataBlockBytes(BlockOf(area), std::move(bytes)) ? 0 : ErrnoErrOf(EINVAL);
  if (word != WQ_FILEOBJ_PATH) return ErrnoErrOf(EINVAL);
  // A path object gets a copy of its own, as the file read may go.
  char copy[WQ_PATH_MAX + 1];
  if (WqTempFile(nullptr, copy) == nullptr || std::strlen(copy) >= WQ_FILEOBJ_AREA)
    return ErrnoErrOf(errno != 0 ? errno : ENAMETOOLONG);
  if (const int err = WriteFile(copy, bytes, O_TRUNC, 0600); err != 0) return ErrnoErrOf(err);
  std::memcpy(area, copy, std::strlen(copy) + 1);
  return 0;
}

}  // extern "C"
