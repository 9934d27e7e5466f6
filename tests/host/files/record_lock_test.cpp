// Task locks between processes: each is also an fcntl record lock on the file
// (exclusive on byte 0 for writing, shared on byte 1 for reading), seen by
// every other open of the file, released with the last task's lock, and
// handed to a new file that a save renames over the document.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "file_fixture.h"

namespace {

// The type of the record lock another open file description finds on the
// byte (F_UNLCK when it could take the lock it asks for).
short LockOn(const std::string& path, off_t byte, short wanted = F_WRLCK) {
  const int fd = ::open(path.c_str(), O_RDWR);
  if (fd < 0) return -1;
  struct flock fl {};
  fl.l_type = wanted;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  const int rc = ::fcntl(fd, F_OFD_GETLK, &fl);
  ::close(fd);
  return rc == 0 ? fl.l_type : -1;
}

// An exclusive lock on byte 0 through a description of its own, as another
// process holding the document for writing has; -1 when refused.
int HoldAsOtherProcess(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR);
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_len = 1;
  if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

TEST_F(FileTest, TaskLocksAreRecordLocksOnTheFile) {
  const std::string doc = MakeFile("doc.ms");
  int readOnly = 0;
  ASSERT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 0);
  EXPECT_EQ(LockOn(doc, 0), F_WRLCK);
  EXPECT_EQ(LockOn(doc, 1), F_UNLCK);
  int wantRead = 1;
  ASSERT_EQ(AFTaskLockFile(doc.c_str(), self_, &wantRead, 0), 0);
  EXPECT_EQ(LockOn(doc, 1), F_RDLCK);
  EXPECT_EQ(LockOn(doc, 1, F_RDLCK), F_UNLCK) << "a read lock shuts out no reader";
  // A second write lock of the same task and its release keep the record.
  ASSERT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 0);
  ASSERT_EQ(AFTaskUnlockFile(doc.c_str(), self_, 0), 0);
  EXPECT_EQ(LockOn(doc, 0), F_WRLCK);
  ASSERT_EQ(AFTaskUnlockFile(doc.c_str(), self_, 0), 0);
  EXPECT_EQ(LockOn(doc, 0), F_UNLCK) << "the last write lock went";
  EXPECT_EQ(LockOn(doc, 1), F_RDLCK);
  hosttest::ReleaseTaskFiles(self_);
  EXPECT_EQ(LockOn(doc, 1), F_UNLCK);

  // Task end releases a task's record locks with its task locks.
  short whileHeld = -1;
  const TaskId holder = Start("holder", [&] {
    int ro = 0;
    AFTaskLockFile(doc.c_str(), 0, &ro, 0);
    whileHeld = LockOn(doc, 0);
  });
  EndOf(holder);
  EXPECT_EQ(whileHeld, F_WRLCK);
  EXPECT_EQ(LockOn(doc, 0), F_UNLCK) << "task end released it";
}

TEST_F(FileTest, AnotherProcessesWriteLockTurnsAnOpenReadOnly) {
  const std::string doc = MakeFile("shared.ms");
  const int other = HoldAsOtherProcess(doc);
  ASSERT_GE(other, 0);
  int readOnly = 0;
  EXPECT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), WQ_ERR_FILE_LOCKED);
  EXPECT_EQ(hosttest::HeldLocks(doc, self_, false), 0u);
  EXPECT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 1), 0);
  EXPECT_EQ(readOnly, 1);
  EXPECT_EQ(hosttest::HeldLocks(doc, self_, true), 1u);
  ::close(other);
  readOnly = 0;
  EXPECT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 0) << "the other one is gone";
  EXPECT_EQ(readOnly, 0);
}

TEST_F(FileTest, AChildProcessCannotTakeTheWriteLock) {
  const std::string doc = MakeFile("child.ms");
  int readOnly = 0;
  ASSERT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only async-signal-safe calls: open, fcntl, _exit.
    const int fd = HoldAsOtherProcess(doc);
    ::_exit(fd < 0 ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child got the lock the task holds";
}

TEST_F(FileTest, LocksMoveToTheFileRenamedOverTheDocument) {
  const std::string doc = MakeFile("saved.ms", "old\n");
  int readOnly = 0;
  ASSERT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 0);
  const std::string next = dir_ + "/.ssNEW";
  const int fd = ::open(next.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(AFLockReplacement(doc.c_str(), fd), 0);
  EXPECT_EQ(LockOn(next, 0), F_WRLCK) << "the new file is locked before it takes the name";
  ASSERT_EQ(::rename(next.c_str(), doc.c_str()), 0);
  ::close(fd);
  ASSERT_EQ(AFReplaceDone(doc.c_str(), 1), 0);
  EXPECT_EQ(LockOn(doc, 0), F_WRLCK);
  EXPECT_EQ(HoldAsOtherProcess(doc), -1);

  // A replacement that was not used leaves the document as it was.
  const int unused = ::open((dir_ + "/.ssUNUSED").c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_EQ(AFLockReplacement(doc.c_str(), unused), 0);
  ::close(unused);
  ASSERT_EQ(AFReplaceDone(doc.c_str(), 0), 0);
  EXPECT_EQ(LockOn(dir_ + "/.ssUNUSED", 0), F_UNLCK);
  EXPECT_EQ(LockOn(doc, 0), F_WRLCK);
  ASSERT_EQ(AFTaskUnlockFile(doc.c_str(), self_, 0), 0);
  EXPECT_EQ(LockOn(doc, 0), F_UNLCK);
}

}  // namespace
