// Test API of the host's files: the lock recorder, the locks and streams a
// task holds, and fault injection (the next opens or locks fail).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/api.h"
#include "host/files.h"

namespace hosttest {

enum class FileLockEventKind {
  kLocked,    // a lock was granted (readOnly as granted)
  kRefused,   // a lock request failed (result holds the error)
  kUnlocked,  // a lock was released by AFTaskUnlockFile or AFDoneWithFile
  kReleased,  // a lock was released because its task ended
};

struct FileLockEvent {
  FileLockEventKind kind;
  std::string path;  // the path as the caller gave it
  TaskId task = 0;
  bool readOnly = false;
  int result = 0;
};

// The most recent 4096 lock events, oldest first.
HOST_API std::vector<FileLockEvent> FileLockEvents();
HOST_API void ClearFileLockEvents();

// Read and write locks the task holds on the path (counted per request).
HOST_API size_t HeldLocks(const std::string& path, TaskId task, bool readOnly);
// Streams of the task opened by AFTaskfopen and not yet closed.
HOST_API size_t OpenTaskStreams(TaskId task);
// Temporary files of the task (WqTempFile) not yet deleted.
HOST_API std::vector<std::string> TaskTempFiles(TaskId task);

// The next `count` AFTaskfopen calls fail with errno `error`.
HOST_API void FailNextOpens(size_t count, int error = 5 /* EIO */);
// The next `count` AFTaskLockFile calls fail with the error number.
HOST_API void FailNextLocks(size_t count, int error = WQ_ERR_FILE_LOCKED);

// A memory file object of the task (host/selection.h), as a request for
// data carries: its area gets the block's id. The block's bytes, "" for
// none.
HOST_API void NewMemoryFileObject(TaskId task, void* area, const std::string& bytes = "");
HOST_API std::string MemoryFileObjectBytes(const void* area);

// Releases everything the task holds (what task end does).
HOST_API void ReleaseTaskFiles(TaskId task);

}  // namespace hosttest
