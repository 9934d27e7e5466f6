// Streams of a conversion pass. See cvt_streams.h.
#include "graphics/cvt_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "graphics/codecs/char_output.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/filter_runtime.h"

namespace slideconv {

namespace {

// A file opened for reading is a regular file, opened without blocking: a picture or document
// that names a FIFO or a device (/dev/zero) in its place must not hang or feed a read for ever.
std::FILE* openForReading(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    errno = EINVAL;
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "r");
  if (!f) ::close(fd);
  return f;
}

}  // namespace

std::FILE* cvtGetFP(GEstate*, const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  if (std::strcmp(path, "stdin") == 0) return stdin;
  if (std::strcmp(path, "stdout") == 0) return stdout;
  if (mode[0] == 'r' && !std::strchr(mode, '+')) return openForReading(path);
  return std::fopen(path, mode);
}

int cvtCloseFile(GEstate*, CvtFileRec* rec) {
  std::FILE* f = rec->stream;
  rec->stream = nullptr;
  if (!f) return 0;
  // The standard streams belong to the process: they are flushed, not closed.
  if (f == stdin) return 0;
  if (f == stdout) return std::fflush(f);
  return std::fclose(f);
}

int cvtInitOutputStream(GEstate* ge, CvtFileRec* rec, int toMemory) {
  if (toMemory) {
    char* buf = static_cast<char*>(gloc(ge, kCvtMemOutStep));
    if (!buf) return 1;
    gfree(ge, rec->mem_out_start);
    rec->flags |= kCvtOutputToMemory;
    rec->mem_out_start = rec->mem_out_pos = buf;
    rec->mem_out_end = buf + kCvtMemOutStep;
    return 0;
  }
  rec->stream = cvtGetFP(ge, rec->path, "w+");
  return rec->stream ? 0 : 1;
}

}  // namespace slideconv
