// A task that ends gives back everything of the memory, value and
// interpreter families: blocks, pools, values and its abort handler.
#include "../taskcore/task_fixture.h"
#include "host/interpreter.h"
#include "host/memory.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "host/testing/memory_testing.h"

namespace {

// Lets a task end while it still holds memory, pools, values and an abort handler, then checks
// through the test counters that nothing is left under its id. The second test ends a task from
// inside with a status and data, and checks that the data outlasts it. The counters are read only
// after EndOf has returned. This handler does nothing, since it only has to be set.
void Handler(int32_t, const char*, const char*) {}

TEST_F(TaskTest, EndedTaskLeavesNothingLive) {
  // Values may be live before the task starts, so the total is compared with this count and not
  // with zero.
  size_t values = hosttest::LiveValues();
  TaskId seen = 0;
  TaskId task = Start("owner", [&] {
    seen = DezoMyPid();
    for (int i = 0; i < 20; ++i) TaskAlloc(seen, 64);
    WqPool pool = WqPoolCreate(seen, 8, 32);
    for (int i = 0; i < 20; ++i) WqPoolAllocate(pool);
    MoxData a = WqAddStrToArray(WqMakeArray(0), 0, "kept");
    WqWriteArray(a, 1, WqMakeFloatData(1.0));
    WqTaskMakeIntData(seen, 3);
    WqSetMoxAbortHandler(Handler);
  });
  EndOf(task);
  ASSERT_EQ(seen, task);
  EXPECT_EQ(hosttest::LiveTaskBlocks(task), 0u);
  EXPECT_EQ(hosttest::LivePools(task), 0u);
  EXPECT_EQ(hosttest::LiveTaskValues(task), 0u);
  EXPECT_EQ(hosttest::LiveValues(), values);
  EXPECT_EQ(hosttest::AbortHandlerOf(task), nullptr);
}

}  // namespace

namespace {

TEST_F(TaskTest, ExitWithDataEndsTheTaskAndHandsTheDataOver) {
  bool after = false;
  int32_t uid = 0;
  TaskId task = Start("fails to open", [&] {
    uid = WqMyTaskUID();
    MoxData data = WqAddStrToArray(WqAddStrToArray(0, 0, "Cannot open file"), 1, "/tmp/x.ss");
    WqExitWithData(4135, data);
    // Must not be reached: WqExitWithData ends the task and does not return.
    after = true;
  });
  hosttest::TaskEnd end = EndOf(task);
  EXPECT_EQ(end.status, 4135);
  EXPECT_EQ(end.cause, hosttest::TaskEndCause::kExited);
  EXPECT_FALSE(after);
  EXPECT_EQ(hosttest::LiveTaskValues(task), 0u);
  std::vector<hosttest::ExitData> exits = hosttest::TaskExitData();
  // Stops the test here if there is no record, since back() on an empty vector is undefined.
  ASSERT_FALSE(exits.empty());
  EXPECT_EQ(exits.back().uid, uid);
  EXPECT_EQ(exits.back().code, 4135);
  // The task has no live values left by now, so the exit record must hold the data apart from the
  // task.
  EXPECT_EQ(hosttest::Describe(exits.back().data), "[\"Cannot open file\", \"/tmp/x.ss\"]");
}

}  // namespace
