// Ending tasks: THIMexit ends only its task and unwinds it; the task's data
// release functions and the task-end hooks run on its thread before its id
// is free; a failing entry ends only its task.
#include <stdexcept>
#include <thread>

#include "host/memory.h"
#include "host/testing/memory_testing.h"
#include "task_fixture.h"

namespace {

struct SetOnDestroy {
  bool* flag;
  ~SetOnDestroy() { *flag = true; }
};

void ExitFromDeepInside(int32_t status, bool* unwound) {
  SetOnDestroy guard{unwound};
  THIMexit(status);
}

TEST_F(TaskTest, ExitEndsOnlyItsTaskAndUnwindsIt) {
  bool unwound = false, after_exit = false, b_heard = false;
  TaskId a = Start("a", [&] {
    ExitFromDeepInside(7, &unwound);
    after_exit = true;
  });
  TaskId b = Start("b", [&] {
    void* data;
    int32_t type = 0;
    b_heard = WqTimedGetMessage(10000, &data, nullptr, &type, nullptr, nullptr) == 0 && type == 9;
  });
  hosttest::TaskEnd a_end = EndOf(a);
  EXPECT_EQ(a_end.status, 7);
  EXPECT_EQ(a_end.cause, hosttest::TaskEndCause::kExited);
  EXPECT_TRUE(unwound);
  EXPECT_FALSE(after_exit);
  // b and the test thread go on after a's end.
  ASSERT_EQ(WqSendMes(b, nullptr, 0, 9), 0);
  EXPECT_EQ(EndOf(b).cause, hosttest::TaskEndCause::kReturned);
  EXPECT_TRUE(b_heard);
  EXPECT_EQ(WqInTask(), self_);
}

TEST_F(TaskTest, SwallowedExitIsRaisedAtTheNextWait) {
  int pending_in_catch = -1;
  bool after_wait = false;
  TaskId a = Start("a", [&] {
    try {
      THIMexit(3);
    } catch (...) {
      pending_in_catch = WqTaskExitPending();
    }
    WqDelay(0);
    after_wait = true;
  });
  hosttest::TaskEnd end = EndOf(a);
  EXPECT_EQ(pending_in_catch, 1);
  EXPECT_FALSE(after_wait);
  EXPECT_EQ(end.status, 3);
  EXPECT_EQ(end.cause, hosttest::TaskEndCause::kExited);
}

struct ExitOnDestroy {
  ~ExitOnDestroy() { THIMexit(9); }
};

// A destructor that exits while the task unwinds cannot unwind again: the
// task ends there with the first status instead of taking the process down.
TEST_F(TaskTest, ExitDuringUnwindingEndsTheTaskWithTheFirstStatus) {
  TaskId a = Start("a", [] {
    ExitOnDestroy guard;
    THIMexit(4);
  });
  hosttest::TaskEnd end = EndOf(a);
  EXPECT_EQ(end.status, 4);
  EXPECT_EQ(end.cause, hosttest::TaskEndCause::kExited);
}

TEST_F(TaskTest, EscapingExceptionEndsOnlyThatTask) {
  TaskId a = Start("a", [] { throw std::runtime_error("broken entry"); });
  hosttest::TaskEnd end = EndOf(a);
  EXPECT_EQ(end.status, -1);
  EXPECT_EQ(end.cause, hosttest::TaskEndCause::kFailed);
  EXPECT_EQ(DezoUIDPid(self_), WqMyTaskUID());
}

struct HookSeen {
  TaskId task = 0;
  TaskId running_as = 0;
  int16_t slot_in_use = 0;
  int32_t ssx_uid_at_release = -1;
};
HookSeen g_hook;
TaskId g_released_ssx = 0;
TaskId g_released_data = 0;
bool g_ssx_released_before_hook = false;

void ReleaseSsx(TaskId task) {
  g_released_ssx = task;
  g_hook.ssx_uid_at_release = WqGetTaskSSXData(task);
}
void ReleaseData(TaskId task) { g_released_data = task; }
TaskId OwnerOf(int32_t) { return 0; }

void RecordHook(TaskId task) {
  if (task != g_hook.task) return;
  g_hook.running_as = DezoMyPid();
  g_hook.slot_in_use = TaskInfo[task].in_use;
  g_ssx_released_before_hook = g_released_ssx == task;
}

TEST_F(TaskTest, EndRunsReleaseFunctionsThenHooksOnTheEndingTask) {
  static bool registered = false;
  if (!registered) hosttest::AddTaskEndHook(RecordHook);
  registered = true;
  TaskId a = Start("a", [] {
    WqSetTaskSSXData(DezoMyPid(), 41, ReleaseSsx, OwnerOf);
    WqSetTaskData(DezoMyPid(), 5, ReleaseData, OwnerOf);
    THIMexit(0);
  });
  g_hook = HookSeen{a};
  EndOf(a);
  EXPECT_EQ(g_released_ssx, a);
  EXPECT_EQ(g_hook.ssx_uid_at_release, 41);
  EXPECT_EQ(g_released_data, a);
  EXPECT_TRUE(g_ssx_released_before_hook);
  EXPECT_EQ(g_hook.running_as, a) << "hooks run on the ending task";
  EXPECT_EQ(g_hook.slot_in_use, 1) << "hooks run before the id is free";
  EXPECT_EQ(TaskInfo[a].in_use, 0);
}

TEST_F(TaskTest, EndReleasesEveryBlockOfExitedAndReturnedTasks) {
  TaskId a = Start("a", [] {
    for (int i = 0; i < 10; ++i) TaskAlloc(DezoMyPid(), 32 + i);
    THIMexit(1);
  });
  TaskId b = Start("b", [] {
    for (int i = 0; i < 5; ++i) TaskCalloc(DezoMyPid(), 4, 8);
  });
  EndOf(a);
  EndOf(b);
  EXPECT_EQ(hosttest::LiveTaskBlocks(a), 0u);
  EXPECT_EQ(hosttest::LiveTaskBlocks(b), 0u);
}

TEST_F(TaskTest, AdoptedThreadExitsThroughItsOwnUnwinding) {
  bool unwound = false;
  TaskId adopted = 0;
  int32_t uid = 0;
  std::thread thread([&] {
    adopted = WqHostStart("adopted");
    uid = WqMyTaskUID();
    ExitFromDeepInside(5, &unwound);
  });
  // The thread waits for the baton, so give it up until its task has ended.
  for (int i = 0; i < 1000 && !hosttest::TaskEndOf(uid); ++i) WqDelay(5);
  thread.join();
  auto end = hosttest::TaskEndOf(uid);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, 5);
  EXPECT_EQ(end->id, adopted);
  EXPECT_TRUE(unwound);
  EXPECT_EQ(DezoPidFromUID(uid), 0);
}

}  // namespace
