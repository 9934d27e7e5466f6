// Temporary files and document backups. Names come from the runtime's
// Amktemp, which reserves each name by creating the file exclusively with
// mode 0600, so a name handed out is never a file or link someone else
// placed. Files of WqTempFile are noted for their task and deleted at its
// end, and those of tasks that never ended go when the process exits; a
// document's backup is made anew for every auto-save and the previous
// one removed.
#include "runtime/temp_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "files_internal.h"
#include "host/files.h"
#include "host/tasks.h"
#include "host/testing/files_testing.h"
#include "runtime/error_codes.h"

extern "C" {
HOST_API const char* DezoTempDir = AtempDir();
}

namespace host::files {
namespace {

// Longest template Amktemp takes; with the NUL the buffers hold 1026 bytes.
constexpr size_t kMaxPath = 1025;
constexpr char kDefaultTemplate[] = "wq%%%%%%";
constexpr char kBackupTemplate[] = "/bk%%%%%%.ms";

struct TempFiles {
  std::mutex mu;
  std::map<TaskId, std::set<std::string>> byTask;
  std::vector<std::string> folders;            // removed at exit when empty
  std::map<std::string, std::string> backups;  // document's lock key -> backup path
};

TempFiles& TheTempFiles() {
  static TempFiles* files = new TempFiles();
  return *files;
}

// Makes the file; the path, or empty with errno set.
std::string Make(const char* tmpl) {
  std::string path = tmpl ? tmpl : kDefaultTemplate;
  if (path.find('/') == std::string::npos) path = std::string(AtempDir()) + "/" + path;
  if (path.size() > kMaxPath) {
    errno = ENAMETOOLONG;
    return {};
  }
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back(0);
  if (!Amktemp(buffer.data())) return {};
  return buffer.data();
}

char* Hand(const std::string& path, char* out) {
  if (out) {
    std::memcpy(out, path.c_str(), path.size() + 1);
    return out;
  }
  thread_local std::string last;
  last = path;
  return last.data();
}

// The files of every task still noted: a process that ends without ending
// its tasks (a launcher stopped by a signal) leaves none behind.
void DeleteEveryTempFile() {
  std::map<TaskId, std::set<std::string>> all;
  {
    TempFiles& temp = TheTempFiles();
    std::lock_guard<std::mutex> guard(temp.mu);
    all.swap(temp.byTask);
  }
  for (const auto& [task, files] : all)
    for (const std::string& path : files) ::unlink(path.c_str());
  std::vector<std::string> folders;
  {
    TempFiles& temp = TheTempFiles();
    std::lock_guard<std::mutex> guard(temp.mu);
    folders.swap(temp.folders);
  }
  // A folder still holding something (a mail message not sent) stays.
  for (const std::string& dir : folders) ::rmdir(dir.c_str());
}

void SweepAtExit() {
  static const bool kSweepAtExit = std::atexit(&DeleteEveryTempFile) == 0;
  (void)kSweepAtExit;
}

int Unlink(const char* path) {
  if (::unlink(path) == 0 || errno == ENOENT) return 0;
  return ErrnoErr();
}

}  // namespace

void RemoveAtExitWhenEmpty(const std::string& dir) {
  SweepAtExit();
  TempFiles& temp = TheTempFiles();
  std::lock_guard<std::mutex> guard(temp.mu);
  temp.folders.push_back(dir);
}

void DeleteTempFiles(TaskId task) {
  std::set<std::string> files;
  {
    TempFiles& temp = TheTempFiles();
    std::lock_guard<std::mutex> guard(temp.mu);
    const auto it = temp.byTask.find(task);
    if (it == temp.byTask.end()) return;
    files = std::move(it->second);
    temp.byTask.erase(it);
  }
  for (const std::string& path : files) ::unlink(path.c_str());
}

}  // namespace host::files

using namespace host::files;

extern "C" {

HOST_API char* WqTempFile(const char* tmpl, char* out) {
  const std::string path = Make(tmpl);
  if (path.empty()) return nullptr;
  const TaskId task = DezoMyPid();
  if (task != 0) {
    SweepAtExit();
    TempFiles& temp = TheTempFiles();
    std::lock_guard<std::mutex> guard(temp.mu);
    temp.byTask[task].insert(path);
  }
  return Hand(path, out);
}

HOST_API char* WqTasklessTempFile(const char* tmpl, char* out) {
  const std::string path = Make(tmpl);
  return path.empty() ? nullptr : Hand(path, out);
}

HOST_API char* WqCreateTempfile(char* tmpl) {
  if (!tmpl) {
    errno = EINVAL;
    return nullptr;
  }
  return Amktemp(tmpl);
}

HOST_API int WqDeleteTempfile(const char* path) {
  if (!path || !*path) return 0;
  {
    TempFiles& temp = TheTempFiles();
    std::lock_guard<std::mutex> guard(temp.mu);
    for (auto& [task, files] : temp.byTask) files.erase(path);
  }
  return Unlink(path);
}

HOST_API int WqDeleteTasklessTempfile(const char* path) {
  if (!path || !*path) return 0;
  return Unlink(path);
}

HOST_API int WqMakeBackupFile(const char* docPath, char* backupPath) {
  if (!docPath || !*docPath || !backupPath) {
    errno = EINVAL;
    return ErrnoErr();
  }
  const std::string made = Make((std::string(AtempDir()) + kBackupTemplate).c_str());
  if (made.empty()) return ErrnoErr();
  std::string previous;
  {
    TempFiles& temp = TheTempFiles();
    std::lock_guard<std::mutex> guard(temp.mu);
    std::string& slot = temp.backups[LockKey(docPath)];
    previous = std::move(slot);
    slot = made;
  }
  if (!previous.empty()) ::unlink(previous.c_str());
  std::memcpy(backupPath, made.c_str(), made.size() + 1);
  return 0;
}

HOST_API int WqRmBackupFile(const char* docPath) {
  if (!docPath || !*docPath) return 0;
  std::string backup;
  {
    TempFiles& temp = TheTempFiles();
    std::lock_guard<std::mutex> guard(temp.mu);
    const auto it = temp.backups.find(LockKey(docPath));
    if (it == temp.backups.end()) return 0;
    backup = std::move(it->second);
    temp.backups.erase(it);
  }
  ::unlink(backup.c_str());
  return 0;
}

}  // extern "C"

namespace hosttest {

std::vector<std::string> TaskTempFiles(TaskId task) {
  TempFiles& temp = TheTempFiles();
  std::lock_guard<std::mutex> guard(temp.mu);
  const auto it = temp.byTask.find(task);
  if (it == temp.byTask.end()) return {};
  return {it->second.begin(), it->second.end()};
}

}  // namespace hosttest
