// Pieces of the files family that its files share: the lock key of a path,
// the access test, the lock query of the stream opener and what each part
// releases when a task ends.
#pragma once

#include <string>

#include "host/api.h"

namespace host::files {

// The key of a path in the lock table: its absolute form with links resolved
// (for a file that does not exist yet, its folder's resolved path and name).
std::string LockKey(const char* path);
// 0 when the existing file may be written, else the errno of the test.
int WriteAccessError(const char* path);
// True when a task other than `task` holds the write lock of the key.
bool WriteLockedByOther(const std::string& key, TaskId task);
// The task given, or the calling task for 0.
TaskId TaskOrSelf(TaskId task);
// A descriptor of the regular file at the path opened with the open(2)
// flags (close-on-exec), never waiting; -1 with errno set otherwise: EISDIR
// for a folder, EINVAL for a FIFO, device or socket.
int OpenRegularFile(const char* path, int flags);

// The first file (lock key order) the task holds a lock on, "" for none:
// a sheet task's document.
std::string FirstLockOf(TaskId task);

// What task end releases, part by part.
void ReleaseLocks(TaskId task);
void CloseStreams(TaskId task);
void DeleteTempFiles(TaskId task);
// A temporary folder of the process, removed when it exits if it is empty.
void RemoveAtExitWhenEmpty(const std::string& dir);

}  // namespace host::files
