// The task lock table: for each lock key, how many read and write locks each
// task holds. Read locks never conflict; a write lock is refused (or, when
// asked interactively, turned into a read lock) while another task holds one
// or the file may not be written. Task end releases the task's locks; the
// recorder keeps what was granted, refused and released.
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "files_internal.h"
#include "host/files.h"
#include "host/tasks.h"
#include "host/testing/files_testing.h"
#include "runtime/error_codes.h"

namespace host::files {
namespace {

constexpr size_t kKeptEvents = 4096;

struct Counts {
  size_t read = 0;
  size_t write = 0;
};

struct LockTable {
  std::mutex mu;
  std::map<std::string, std::map<TaskId, Counts>> locks;
  std::vector<hosttest::FileLockEvent> events;
  size_t failLocks = 0;
  int failError = WQ_ERR_FILE_LOCKED;
};

LockTable& Table() {
  static LockTable* table = new LockTable();
  return *table;
}

void RecordLocked(LockTable& table, hosttest::FileLockEventKind kind, const char* path, TaskId task,
                  bool readOnly, int result) {
  if (table.events.size() >= kKeptEvents) table.events.erase(table.events.begin());
  table.events.push_back({kind, path ? path : "", task, readOnly, result});
}

bool OtherWriterLocked(const LockTable& table, const std::string& key, TaskId task) {
  const auto it = table.locks.find(key);
  if (it == table.locks.end()) return false;
  for (const auto& [holder, counts] : it->second) {
    if (holder != task && counts.write > 0) return true;
  }
  return false;
}

// The suite's number for an errno value, through ErrnoErr.
int ErrorNumber(int err) {
  const int saved = errno;
  errno = err;
  const int code = ErrnoErr();
  errno = saved;
  return code;
}

}  // namespace

bool WriteLockedByOther(const std::string& key, TaskId task) {
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  return OtherWriterLocked(table, key, task);
}

void ReleaseLocks(TaskId task) {
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  for (auto it = table.locks.begin(); it != table.locks.end();) {
    const auto held = it->second.find(task);
    if (held != it->second.end()) {
      if (held->second.read) {
        RecordLocked(table, hosttest::FileLockEventKind::kReleased, it->first.c_str(), task, true,
                     0);
      }
      if (held->second.write) {
        RecordLocked(table, hosttest::FileLockEventKind::kReleased, it->first.c_str(), task, false,
                     0);
      }
      it->second.erase(held);
    }
    it = it->second.empty() ? table.locks.erase(it) : std::next(it);
  }
}

}  // namespace host::files

using namespace host::files;
using hosttest::FileLockEventKind;

extern "C" {

HOST_API int AFTaskLockFile(const char* path, TaskId task, int* readOnly, int interactive) {
  task = TaskOrSelf(task);
  const bool wantRead = readOnly && *readOnly != 0;
  LockTable& table = Table();
  if (!path || !*path) {
    const int code = ErrorNumber(EINVAL);
    std::lock_guard<std::mutex> guard(table.mu);
    RecordLocked(table, FileLockEventKind::kRefused, path, task, wantRead, code);
    return code;
  }
  const std::string key = LockKey(path);
  // The access test runs outside the table's lock: it touches the disk.
  const int writeError = wantRead || ::access(path, F_OK) != 0 ? 0 : WriteAccessError(path);

  std::lock_guard<std::mutex> guard(table.mu);
  if (table.failLocks > 0) {
    --table.failLocks;
    RecordLocked(table, FileLockEventKind::kRefused, path, task, wantRead, table.failError);
    return table.failError;
  }
  Counts& mine = table.locks[key][task];
  if (wantRead) {
    ++mine.read;
    RecordLocked(table, FileLockEventKind::kLocked, path, task, true, 0);
    return 0;
  }
  const bool lockedByOther = OtherWriterLocked(table, key, task);
  if (!lockedByOther && writeError == 0) {
    ++mine.write;
    RecordLocked(table, FileLockEventKind::kLocked, path, task, false, 0);
    return 0;
  }
  if (interactive) {
    ++mine.read;
    if (readOnly) *readOnly = 1;
    RecordLocked(table, FileLockEventKind::kLocked, path, task, true, 0);
    return 0;
  }
  if (mine.read == 0 && mine.write == 0) {
    table.locks[key].erase(task);
    if (table.locks[key].empty()) table.locks.erase(key);
  }
  const int code = lockedByOther ? WQ_ERR_FILE_LOCKED : ErrorNumber(writeError);
  RecordLocked(table, FileLockEventKind::kRefused, path, task, false, code);
  return code;
}

HOST_API int AFTaskUnlockFile(const char* path, TaskId task, int readOnly) {
  task = TaskOrSelf(task);
  if (!path || !*path) return WQ_ERR_NOT_LOCKED;
  const std::string key = LockKey(path);
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  const auto entry = table.locks.find(key);
  if (entry == table.locks.end()) return WQ_ERR_NOT_LOCKED;
  const auto held = entry->second.find(task);
  if (held == entry->second.end()) return WQ_ERR_NOT_LOCKED;
  size_t& count = readOnly ? held->second.read : held->second.write;
  if (count == 0) return WQ_ERR_NOT_LOCKED;
  --count;
  if (held->second.read == 0 && held->second.write == 0) entry->second.erase(held);
  if (entry->second.empty()) table.locks.erase(entry);
  RecordLocked(table, FileLockEventKind::kUnlocked, path, task, readOnly != 0, 0);
  return 0;
}

HOST_API int AFDoneWithFile(const char* path) {
  if (!path || !*path) return 0;
  const TaskId task = DezoMyPid();
  const std::string key = LockKey(path);
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  const auto entry = table.locks.find(key);
  if (entry == table.locks.end()) return 0;
  const auto held = entry->second.find(task);
  if (held == entry->second.end()) return 0;
  if (held->second.read) RecordLocked(table, FileLockEventKind::kUnlocked, path, task, true, 0);
  if (held->second.write) RecordLocked(table, FileLockEventKind::kUnlocked, path, task, false, 0);
  entry->second.erase(held);
  if (entry->second.empty()) table.locks.erase(entry);
  return 0;
}

}  // extern "C"

namespace hosttest {

std::vector<FileLockEvent> FileLockEvents() {
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  return table.events;
}

void ClearFileLockEvents() {
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  table.events.clear();
}

size_t HeldLocks(const std::string& path, TaskId task, bool readOnly) {
  const std::string key = LockKey(path.c_str());
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  const auto entry = table.locks.find(key);
  if (entry == table.locks.end()) return 0;
  const auto held = entry->second.find(task);
  if (held == entry->second.end()) return 0;
  return readOnly ? held->second.read : held->second.write;
}

void FailNextLocks(size_t count, int error) {
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  table.failLocks = count;
  table.failError = error;
}

}  // namespace hosttest
