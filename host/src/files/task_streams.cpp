// Streams opened for tasks. Each open stream is noted with its task so that
// AFfclose can forget it and task end can close what the task left open.
// Writing is refused while another task holds the file's write lock.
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

}  // namespace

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
  // 'e': the descriptor is closed in child programs.
  const std::string fullMode = std::string(mode) + "e";
  FILE* stream = std::fopen(path, fullMode.c_str());
  if (!stream) return nullptr;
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
