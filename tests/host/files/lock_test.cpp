// Task locks: a write lock keeps other tasks from writing but not from
// reading, an interactive request falls back to read-only as the sheet's
// start-up relies on, and unlock, done-with-file and task end release.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "file_fixture.h"
#include "host/texts.h"

namespace {

using hosttest::FileLockEventKind;

// Plays the test's own task, self_, against tasks run by Start, whose bodies store results in
// captured locals that are read only after EndOf. The int passed by address works both ways: it
// asks for a read-only lock on entry and tells which kind was granted on success. A last argument
// of 1 lets a refused write request fall back to read-only, while 0 makes it fail. HeldLocks and
// FileLockEvents then show what the lock table kept.
TEST_F(FileTest, WriteLockShutsOutOtherWritersButNotReaders) {
  const std::string doc = MakeFile("doc.ms");
  int readOnly = 0;
  ASSERT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 0);
  EXPECT_EQ(readOnly, 0);

  // The starting values differ from the expected ones, so a task body that never ran would fail
  // the checks.
  int writeResult = -1, writeReadOnly = -1, readResult = -1, interactiveResult = -1;
  int interactiveReadOnly = 0;
  bool openedForReading = false, openedForWriting = true;
  // Inside the body, task 0 means the calling task: the locks taken here are looked up under the
  // id that Start returned.
  const TaskId other = Start("second", [&] {
    int ro = 0;
    writeResult = AFTaskLockFile(doc.c_str(), 0, &ro, 0);
    writeReadOnly = ro;
    // The read-only road of the sheet's document readers.
    int wantRead = 1;
    readResult = AFTaskLockFile(doc.c_str(), 0, &wantRead, 1);
    FILE* in = AFTaskfopen(0, doc.c_str(), "r");
    openedForReading = in != nullptr;
    if (in) AFfclose(in, 1, doc.c_str());
    // The read lock is given up first, so the failed open for writing below is due to the other
    // task's lock alone.
    AFTaskUnlockFile(doc.c_str(), 0, 1);
    FILE* out = AFTaskfopen(0, doc.c_str(), "w");
    openedForWriting = out != nullptr;
    if (out) AFfclose(out, 1, doc.c_str());
    // The start-up's interactive lock comes back read-only.
    interactiveResult = AFTaskLockFile(doc.c_str(), 0, &interactiveReadOnly, 1);
  });
  ASSERT_NE(other, 0);
  EndOf(other);
  EXPECT_EQ(writeResult, WQ_ERR_FILE_LOCKED);
  EXPECT_STREQ(WqGetStr(writeResult), "Could not get a write lock on the file");
  EXPECT_EQ(writeReadOnly, 0) << "a refused request changes nothing";
  EXPECT_EQ(readResult, 0);
  EXPECT_TRUE(openedForReading);
  EXPECT_FALSE(openedForWriting) << "writing a file another task has locked";
  EXPECT_EQ(interactiveResult, 0);
  EXPECT_EQ(interactiveReadOnly, 1);
  EXPECT_EQ(hosttest::HeldLocks(doc, other, true), 0u) << "task end released the read lock";

  // The owner itself may write and may lock again.
  FILE* out = AFTaskfopen(self_, doc.c_str(), "w");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(AFfclose(out, 1, doc.c_str()), 0);
  readOnly = 0;
  EXPECT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 0);
  // Locks are counted per request, so the owner's second one adds to the first.
  EXPECT_EQ(hosttest::HeldLocks(doc, self_, false), 2u);
}

TEST_F(FileTest, UnlockAndTaskEndRelease) {
  const std::string doc = MakeFile("shared.ms");
  int firstResult = -1;
  // The body ends without unlocking, which leaves the release to the end of the task.
  const TaskId holder = Start("holder", [&] {
    int ro = 0;
    firstResult = AFTaskLockFile(doc.c_str(), 0, &ro, 0);
  });
  EndOf(holder);
  ASSERT_EQ(firstResult, 0);
  int readOnly = 0;
  EXPECT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 0) << "task end released";
  EXPECT_EQ(AFTaskUnlockFile(doc.c_str(), self_, 0), 0);
  // One lock was taken, so a second unlock finds none. The read-only kind is looked up separately
  // and is not held either.
  EXPECT_EQ(AFTaskUnlockFile(doc.c_str(), self_, 0), WQ_ERR_NOT_LOCKED);
  EXPECT_EQ(AFTaskUnlockFile(doc.c_str(), self_, 1), WQ_ERR_NOT_LOCKED);

  int otherResult = -1;
  readOnly = 0;
  ASSERT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 0);
  // The call names no task, yet the write lock held by self_ goes.
  ASSERT_EQ(AFDoneWithFile(doc.c_str()), 0);
  const TaskId after = Start("after", [&] {
    int ro = 0;
    otherResult = AFTaskLockFile(doc.c_str(), 0, &ro, 0);
  });
  EndOf(after);
  EXPECT_EQ(otherResult, 0) << "done-with-file released the write lock";

  // The last event is the release at the end of the task "after", which never unlocked its write
  // lock itself.
  const auto events = hosttest::FileLockEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().kind, FileLockEventKind::kReleased);
  EXPECT_EQ(events.back().task, after);
  EXPECT_FALSE(events.back().readOnly);
}

TEST_F(FileTest, LockKeyFollowsTheFileNotTheSpelling) {
  const std::string doc = MakeFile("same.ms");
  const std::string other = dir_ + "/./sub/../same.ms";
  // The folder has to exist for "sub/.." to resolve on disk.
  std::filesystem::create_directory(dir_ + "/sub");
  int ro = 0;
  ASSERT_EQ(AFTaskLockFile(doc.c_str(), self_, &ro, 0), 0);
  EXPECT_EQ(hosttest::HeldLocks(other, self_, false), 1u);
  EXPECT_EQ(AFTaskUnlockFile(other.c_str(), self_, 0), 0);
  // A file not made yet can be locked for writing by its future name.
  const std::string fresh = dir_ + "/new.ms";
  EXPECT_EQ(AFTaskLockFile(fresh.c_str(), self_, &ro, 0), 0);
  // The file appears only after the lock was taken, and the lock must still be found under its
  // name.
  MakeFile("new.ms");
  EXPECT_EQ(hosttest::HeldLocks(fresh, self_, false), 1u);
}

TEST_F(FileTest, FileThatMayNotBeWrittenLocksReadOnly) {
  // File modes do not stop root from writing, so the refusal below could not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const std::string doc = MakeFile("ro.ms");
  ASSERT_EQ(::chmod(doc.c_str(), 0444), 0);
  int readOnly = 0;
  EXPECT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 0), 10265);  // EACCES
  EXPECT_EQ(readOnly, 0);
  // The same request with fallback allowed succeeds, and the changed flag is the caller's only
  // sign that writing is not allowed.
  EXPECT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 1), 0);
  EXPECT_EQ(readOnly, 1);
  EXPECT_EQ(hosttest::HeldLocks(doc, self_, true), 1u);
}

TEST_F(FileTest, InjectedLockFailure) {
  const std::string doc = MakeFile("f.ms");
  // Only the next request fails, with the given code; the identical one after it succeeds.
  hosttest::FailNextLocks(1, 10331);
  int readOnly = 1;
  EXPECT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 1), 10331);
  EXPECT_EQ(hosttest::HeldLocks(doc, self_, true), 0u);
  EXPECT_EQ(AFTaskLockFile(doc.c_str(), self_, &readOnly, 1), 0);
  const auto events = hosttest::FileLockEvents();
  // The refused request is recorded too, while the HeldLocks query adds no event.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, FileLockEventKind::kRefused);
  EXPECT_EQ(events[0].result, 10331);
  EXPECT_EQ(events[1].kind, FileLockEventKind::kLocked);
  EXPECT_EQ(events[1].path, doc);
  EXPECT_EQ(AFTaskLockFile(nullptr, self_, &readOnly, 1), 10274);  // EINVAL
}

}  // namespace
