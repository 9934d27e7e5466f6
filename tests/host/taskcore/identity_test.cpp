// Task ids, uids, the task table, task trees, contexts and the waits-on test.
#include <thread>

#include "task_fixture.h"

namespace {

TEST_F(TaskTest, IdsUidsAndTheTableDescribeARunningTask) {
  TaskId seen_pid = 0, seen_in_task = 0, seen_thim = 0;
  int32_t seen_uid = 0;
  TaskId a = Start(
      "sheet",
      [&] {
        seen_pid = DezoMyPid();
        seen_in_task = WqInTask();
        seen_thim = THIMpid;
        seen_uid = WqMyTaskUID();
      },
      WQ_APP_SPREADSHEET);
  ASSERT_NE(a, 0);
  EXPECT_EQ(TaskInfo[a].in_use, 1);
  EXPECT_EQ(TaskInfo[a].app_type, WQ_APP_SPREADSHEET);
  const int32_t uid = TaskInfo[a].uid;
  EXPECT_NE(uid, DezoUIDPid(self_));
  EXPECT_EQ(DezoUIDPid(a), uid);
  EXPECT_EQ(DezoPidFromUID(uid), a);
  EndOf(a);
  EXPECT_EQ(seen_pid, a);
  EXPECT_EQ(seen_in_task, a);
  EXPECT_EQ(seen_thim, a);
  EXPECT_EQ(seen_uid, uid);
  // Gone: the entry is clear and the uid names no task.
  EXPECT_EQ(TaskInfo[a].in_use, 0);
  EXPECT_EQ(DezoPidFromUID(uid), 0);
  EXPECT_EQ(DezoUIDPid(a), 0);
  EXPECT_EQ(THIMpid, self_);
}

TEST_F(TaskTest, NonTaskThreadHasNoTask) {
  TaskId pid = -1, in_task = -1;
  int alarm = -1, got = -1;
  std::thread([&] {
    pid = DezoMyPid();
    in_task = WqInTask();
    WqSetAlarm(1, 0);
    alarm = WqAlarmHasFired();
    got = WqTimedGetMessage(0, nullptr, nullptr, nullptr, nullptr, nullptr);
  }).join();
  EXPECT_EQ(pid, 0);
  EXPECT_EQ(in_task, 0);
  EXPECT_EQ(alarm, 0);
  EXPECT_NE(got, 0);
  EXPECT_EQ(WqHostStart("again"), self_) << "starting twice gives the same task";
}

TEST_F(TaskTest, ChildrenJoinTheTreeUntilTheyMakeThemselvesTopLevel) {
  TaskId before = -1, as_top = -1, rejoined = -1, grandchild_top = -1;
  const TaskId my_top = DezoTopPidFromPid(self_);
  TaskId child = Start("child", [&] {
    before = DezoTopPidFromPid(DezoMyPid());
    WqMakeMeTopLevelTask(1);
    as_top = DezoTopPidFromPid(DezoMyPid());
    TaskId grandchild = WqStartTask(
        "grandchild", [](int, char**) {}, 0, nullptr, 0);
    grandchild_top = DezoTopPidFromPid(grandchild);
    hosttest::WaitTaskEnded(grandchild, 10000);
    WqMakeMeTopLevelTask(0);
    rejoined = DezoTopPidFromPid(DezoMyPid());
  });
  EndOf(child);
  EXPECT_EQ(my_top, self_);
  EXPECT_EQ(before, my_top);
  EXPECT_EQ(as_top, child);
  EXPECT_EQ(grandchild_top, child);
  EXPECT_EQ(rejoined, my_top);
  EXPECT_EQ(DezoTopPidFromPid(0), 0);
}

TEST_F(TaskTest, ContextSwitchChangesTheCurrentTaskNotTheThreadsTask) {
  TaskId in_context = 0, thim_in_context = 0, in_task = 0, back = 0;
  int unknown = 0;
  TaskId sheet = Start("sheet", [] { WqDelay(200); });
  TaskId caller = Start("caller", [&] {
    VfyContext(sheet);
    in_context = DezoMyPid();
    thim_in_context = THIMpid;
    in_task = WqInTask();
    WqDelay(0);  // a switch in between keeps the context
    unknown = VfyContext(WQ_MAX_TASKS + 5);
    VfyContext(WqInTask());
    back = DezoMyPid();
  });
  EndOf(caller);
  EndOf(sheet);
  EXPECT_EQ(in_context, sheet);
  EXPECT_EQ(thim_in_context, sheet);
  EXPECT_EQ(in_task, caller);
  EXPECT_EQ(unknown, -1);
  EXPECT_EQ(back, caller);
}

TEST_F(TaskTest, ActiveTaskAndWaitsOn) {
  TaskId a = Start("a", [] { WqSetMeAsActiveTask(); });
  EndOf(a);
  EXPECT_EQ(WqActiveTask(), 0) << "an ended task is no longer active";
  WqSetMeAsActiveTask();
  EXPECT_EQ(WqActiveTask(), self_);
  // A task always waits on itself; no task waits on an unrelated one.
  TaskId b = Start("b", [] {});
  EXPECT_EQ(ACTask1PendedOnTask2(self_, self_, 1), 1);
  EXPECT_EQ(ACTask1PendedOnTask2(self_, b, 1), 0);
  EXPECT_EQ(ACTask1PendedOnTask2(self_, 0, 1), 0);
}

TEST_F(TaskTest, FullTableRefusesAndIdsComeBackAfterTheirEnd) {
  std::vector<TaskId> ids;
  for (;;) {
    TaskId id = Start("filler", [] {});
    if (id == 0) break;
    ids.push_back(id);
    ASSERT_LT(ids.size(), size_t{WQ_MAX_TASKS});
  }
  EXPECT_EQ(hosttest::LiveTasks().size(), size_t{WQ_MAX_TASKS - 1});
  const int32_t old_uid = DezoUIDPid(ids.front());
  for (TaskId id : ids) EndOf(id);
  TaskId again = Start("again", [] {});
  ASSERT_NE(again, 0);
  EXPECT_GT(DezoUIDPid(again), old_uid) << "uids are never reused";
}

TEST_F(TaskTest, TaskDataAndCallCounterPerTask) {
  EXPECT_EQ(WqGetTaskSSXData(self_), 0);
  WqSetTaskSSXData(self_, 17, nullptr, nullptr);
  WqSetTaskData(self_, 23, nullptr, nullptr);
  EXPECT_EQ(WqGetTaskSSXData(self_), 17);
  EXPECT_EQ(WqGetTaskData(self_), 23);
  WqSetTaskSSXData(self_, 0, nullptr, nullptr);
  WqSetTaskData(self_, 0, nullptr, nullptr);
  EXPECT_EQ(WqGetTaskSSXData(WQ_MAX_TASKS), 0);
  WqSSSetFuncCallCounter(self_, WqSSFuncCallCounter(self_) + 1);
  EXPECT_EQ(WqSSFuncCallCounter(self_), 1);
  WqSSSetFuncCallCounter(self_, 0);
  EXPECT_EQ(WqSSFuncCallCounter(0), 0);
}

TEST_F(TaskTest, InstallFolderIsSet) {
  ASSERT_NE(DezoMorvexDir, nullptr);
  EXPECT_NE(DezoMorvexDir[0], '\0');
}

}  // namespace

namespace {

// Waiting for a task's readiness is woken by its ACImOk, or by its end when
// it never says it is ready.
TEST_F(TaskTest, WaitingForReadinessEndsAtTheCallOrAtTheEnd) {
  TaskId ready = Start("ready", [] {
    WqDelay(20);
    ACImOk();
    WqDelay(20);
  });
  EXPECT_TRUE(hosttest::WaitTaskReady(ready, 10000));
  EndOf(ready);
  TaskId failing = Start("failing", [] { WqDelay(20); });
  EXPECT_FALSE(hosttest::WaitTaskReady(failing, 10000));
  EndOf(failing);
  TaskId slow = Start("slow", [] { WqDelay(300); });
  EXPECT_FALSE(hosttest::WaitTaskReady(slow, 20)) << "the time runs out first";
  EndOf(slow);
}

}  // namespace
