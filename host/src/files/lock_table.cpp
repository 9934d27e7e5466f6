// The task lock table: for each lock key, how many read and write locks each
// task holds. Read locks never conflict; a write lock is refused (or, when
// asked interactively, turned into a read lock) while another task holds one
// or the file may not be written. Task end releases the task's locks; the
// recorder keeps what was granted, refused and released.
//
// Between processes the same rules hold through fcntl record locks of the
// open-file-description kind (Linux F_OFD_SETLK), which closing some other
// descriptor of the file does not drop: while any task of the process holds a
// write lock on a file, the process holds an exclusive lock on its byte 0;
// while any holds a read lock, a shared lock on its byte 1. Write locks
// thus shut out each other across processes and read locks shut out nobody,
// as within one. A lock another process holds on byte 0 counts as another
// task's write lock. The process's record locks go when the last task
// releases, and with the process; a save that renames a new file over the
// document hands them to the new file (AFLockReplacement).
#include <fcntl.h>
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

// The process's record locks on one file: the descriptor holding the write
// lock on byte 0 and the one holding the read lock on byte 1 (-1: none).
// The two may share an open file description.
struct RecordLocks {
  int writeFd = -1;
  int readFd = -1;
};

constexpr off_t kWriteByte = 0;
constexpr off_t kReadByte = 1;

struct LockTable {
  std::mutex mu;
  std::map<std::string, std::map<TaskId, Counts>> locks;
  std::map<std::string, RecordLocks> records;    // by lock key
  std::map<std::string, RecordLocks> replacing;  // taken on a file about to replace the key's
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

bool SetRecordLock(int fd, short type, off_t byte) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

void DropRecordLock(int& fd, off_t byte) {
  if (fd < 0) return;
  SetRecordLock(fd, F_UNLCK, byte);
  ::close(fd);
  fd = -1;
}

void DropRecordLocks(RecordLocks& r) {
  DropRecordLock(r.writeFd, kWriteByte);
  DropRecordLock(r.readFd, kReadByte);
}

// Takes the process's write record lock on the key's file when it holds none
// yet. False when another process holds it; true otherwise (also when the
// file does not exist, is no regular file or cannot be opened for writing: a
// file not made yet has no record locks, and the access test speaks for the
// others).
bool TakeWriteRecord(LockTable& table, const std::string& key) {
  RecordLocks& r = table.records[key];
  if (r.writeFd >= 0) return true;
  const int fd = OpenRegularFile(key.c_str(), O_RDWR);
  if (fd < 0) return true;
  if (!SetRecordLock(fd, F_WRLCK, kWriteByte)) {
    ::close(fd);
    return false;
  }
  r.writeFd = fd;
  return true;
}

// The read record lock; nothing in this scheme takes byte 1 exclusively, so
// it is held whenever the file can be opened.
void TakeReadRecord(LockTable& table, const std::string& key) {
  RecordLocks& r = table.records[key];
  if (r.readFd >= 0) return;
  const int fd = OpenRegularFile(key.c_str(), O_RDONLY);
  if (fd < 0) return;
  if (SetRecordLock(fd, F_RDLCK, kReadByte))
    r.readFd = fd;
  else
    ::close(fd);
}

// Drops the record locks of the key that no task of the process needs now.
void SyncRecords(LockTable& table, const std::string& key) {
  const auto r = table.records.find(key);
  if (r == table.records.end()) return;
  bool reading = false, writing = false;
  if (const auto held = table.locks.find(key); held != table.locks.end()) {
    for (const auto& [task, counts] : held->second) {
      reading = reading || counts.read > 0;
      writing = writing || counts.write > 0;
    }
  }
  if (!writing) DropRecordLock(r->second.writeFd, kWriteByte);
  if (!reading) DropRecordLock(r->second.readFd, kReadByte);
  if (r->second.writeFd < 0 && r->second.readFd < 0) table.records.erase(r);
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
    const std::string key = it->first;
    it = it->second.empty() ? table.locks.erase(it) : std::next(it);
    SyncRecords(table, key);
  }
}

std::string FirstLockOf(TaskId task) {
  LockTable& t = Table();
  std::lock_guard<std::mutex> guard(t.mu);
  for (const auto& [key, holders] : t.locks) {
    auto it = holders.find(task);
    if (it != holders.end() && (it->second.read > 0 || it->second.write > 0)) return key;
  }
  return {};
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
    const int code = ErrnoErrOf(EINVAL);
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
    TakeReadRecord(table, key);
    RecordLocked(table, FileLockEventKind::kLocked, path, task, true, 0);
    return 0;
  }
  const bool lockedByOther =
      OtherWriterLocked(table, key, task) || (writeError == 0 && !TakeWriteRecord(table, key));
  if (!lockedByOther && writeError == 0) {
    ++mine.write;
    RecordLocked(table, FileLockEventKind::kLocked, path, task, false, 0);
    return 0;
  }
  if (interactive) {
    ++mine.read;
    TakeReadRecord(table, key);
    if (readOnly) *readOnly = 1;
    RecordLocked(table, FileLockEventKind::kLocked, path, task, true, 0);
    return 0;
  }
  if (mine.read == 0 && mine.write == 0) {
    table.locks[key].erase(task);
    if (table.locks[key].empty()) table.locks.erase(key);
  }
  SyncRecords(table, key);
  const int code = lockedByOther ? WQ_ERR_FILE_LOCKED : ErrnoErrOf(writeError);
  RecordLocked(table, FileLockEventKind::kRefused, path, task, false, code);
  return code;
}

HOST_API int MoxbIsFileOpen(const char* path) {
  if (!path || !*path) return 0;
  LockTable& table = Table();
  const std::string key = LockKey(path);
  std::lock_guard<std::mutex> guard(table.mu);
  const auto it = table.locks.find(key);
  if (it == table.locks.end()) return 0;
  for (const auto& [holder, counts] : it->second)
    if (counts.read > 0 || counts.write > 0) return 1;
  return 0;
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
  SyncRecords(table, key);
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
  SyncRecords(table, key);
  return 0;
}

HOST_API int AFLockReplacement(const char* path, int fd) {
  if (!path || !*path || fd < 0) return 0;
  const std::string key = LockKey(path);
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  const auto current = table.records.find(key);
  if (current == table.records.end()) return 0;
  RecordLocks& next = table.replacing[key];
  DropRecordLocks(next);
  // Nobody else knows the new file yet, so these cannot fail for a lock of
  // another process; a descriptor that cannot take them leaves the new file
  // unlocked, as a failed open of it would.
  auto take = [fd](short type, off_t byte) {
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own >= 0 && SetRecordLock(own, type, byte)) return own;
    if (own >= 0) ::close(own);
    return -1;
  };
  if (current->second.writeFd >= 0) next.writeFd = take(F_WRLCK, kWriteByte);
  if (current->second.readFd >= 0) next.readFd = take(F_RDLCK, kReadByte);
  return 0;
}

HOST_API int AFReplaceDone(const char* path, int replaced) {
  if (!path || !*path) return 0;
  const std::string key = LockKey(path);
  LockTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mu);
  const auto next = table.replacing.find(key);
  if (next == table.replacing.end()) return 0;
  if (replaced) {
    RecordLocks& current = table.records[key];
    DropRecordLocks(current);
    current = next->second;
  } else {
    DropRecordLocks(next->second);
  }
  table.replacing.erase(next);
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
