// Streams opened for tasks. Each open stream is noted with its task so that
// AFfclose can forget it and task end can close what the task left open.
// Writing is refused while another task holds the file's write lock. The
// open never blocks (a FIFO waiting for its writer would stall every task):
// the file is opened non-blocking and anything but a regular file refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "files_internal.h"
#include "host/files.h"
#include "host/testing/files_testing.h"

namespace host::files {
namespace {

struct Streams {
  std::mutex mu;
  std::map<FILE*, TaskId> open;
  size_t failOpens = 0;
  int failErrno = EIO;
};

Streams& TheStreams() {
  static Streams* streams = new Streams();
  return *streams;
}

bool ModeWrites(const char* mode) {
  for (const char* m = mode; *m; ++m) {
    if (*m == 'w' || *m == 'a' || *m == '+') return true;
  }
  return false;
}

// open(2) flags of a stdio mode; -1 for a mode that is none.
int OpenFlags(const char* mode) {
  int flags = 0;
  switch (mode[0]) {
    case 'r':
      flags = O_RDONLY;
      break;
    case 'w':
      flags = O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags = O_WRONLY | O_CREAT | O_APPEND;
      break;
    default:
      return -1;
  }
  for (const char* m = mode + 1; *m; ++m) {
    if (*m == '+') flags = (flags & ~O_ACCMODE) | O_RDWR;
    if (*m == 'x') flags |= O_EXCL;
  }
  return flags;
}

}  // namespace

int OpenRegularFile(const char* path, int flags) {
  const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode))
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    error = errno;
  if (error == 0) return fd;
  ::close(fd);
  errno = error;
  return -1;
}

void CloseStreams(TaskId task) {
  std::vector<FILE*> left;
  Streams& streams = TheStreams();
  {
    std::lock_guard<std::mutex> guard(streams.mu);
    for (auto it = streams.open.begin(); it != streams.open.end();) {
      if (it->second == task) {
        left.push_back(it->first);
        it = streams.open.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (FILE* stream : left) std::fclose(stream);
}

}  // namespace host::files

using namespace host::files;

extern "C" {

HOST_API FILE* AFTaskfopen(TaskId task, const char* path, const char* mode) {
  task = TaskOrSelf(task);
  if (!path || !*path || !mode || !*mode) {
    errno = EINVAL;
    return nullptr;
  }
  Streams& streams = TheStreams();
  {
    std::lock_guard<std::mutex> guard(streams.mu);
    if (streams.failOpens > 0) {
      --streams.failOpens;
      errno = streams.failErrno;
      return nullptr;
    }
  }
  if (ModeWrites(mode) && WriteLockedByOther(LockKey(path), task)) {
    errno = EAGAIN;
    return nullptr;
  }
  const int flags = OpenFlags(mode);
  if (flags < 0) {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = OpenRegularFile(path, flags);
  if (fd < 0) return nullptr;
  FILE* stream = ::fdopen(fd, mode);
  if (!stream) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(streams.mu);
  streams.open[stream] = task;
  return stream;
}

HOST_API int AFfclose(FILE* stream, int taskStream, const char* path) {
  if (!stream) {
    errno = EBADF;
    return -1;
  }
  {
    Streams& streams = TheStreams();
    std::lock_guard<std::mutex> guard(streams.mu);
    streams.open.erase(stream);
  }
  return std::fclose(stream) == 0 ? 0 : -1;
}

}  // extern "C"

namespace hosttest {

size_t OpenTaskStreams(TaskId task) {
  Streams& streams = TheStreams();
  std::lock_guard<std::mutex> guard(streams.mu);
  size_t n = 0;
  for (const auto& [stream, owner] : streams.open) n += owner == task;
  return n;
}

void FailNextOpens(size_t count, int error) {
  Streams& streams = TheStreams();
  std::lock_guard<std::mutex> guard(streams.mu);
  streams.failOpens = count;
  streams.failErrno = error;
}

}  // namespace hosttest
