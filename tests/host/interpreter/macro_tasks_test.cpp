// Macro code in tasks: NEW_TASK@ starts a macro task, KILL_TASK@ ends one
// that loops, DELAY@ lets the others run, and a task whose macro met an
// error (nested calls past the limit) goes on with its work.
#include <gtest/gtest.h>

#include "../../support/mox_test_modules.h"
#include "../taskcore/task_fixture.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"

namespace {

const char* const kSource = R"(module tasks "pgms/test/tasks"
function WORKER@(TEXT)
  SET_SYSTEM_VAR@("worker!", "ran with " & TEXT & " in " & TASK_ID@())
end
function SPIN@()
  SET_SYSTEM_VAR@("spin!", TASK_ID@())
  while true
    DELAY@(10)
  end
end
function START@(NAME)
  return NEW_TASK@(NAME, "x")
end
function KILL@(UID)
  return KILL_TASK@(UID)
end
function R@(N)
  if N > 0
    return R@(N - 1)
  end
  return N
end
)";

class MacroTasksTest : public TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    hosttest::ResetInterpreter();
    modules_.Install(kSource);
  }
  void TearDown() override {
    TaskTest::TearDown();
    hosttest::ResetInterpreter();
  }

  // Calls by name from the test's task and gives the integer result.
  int32_t IntCall(const char* name, MoxData arg) {
    MoxData result = 0;
    EXPECT_EQ(MoxCallByName(name, &result, 1, arg), 0) << name;
    const int32_t v = WqIntFromDataPtr(result);
    WqFreeData(result);
    return v;
  }

  gwtest::TestModules modules_;
};

TEST_F(MacroTasksTest, NewTaskRunsTheMacroInATaskOfItsOwn) {
  MoxData name = WqMakeStrData(-1, "worker@");
  const int32_t uid = IntCall("start@", name);
  WqFreeData(name);
  ASSERT_NE(uid, 0);
  const TaskId task = DezoPidFromUID(uid);
  ASSERT_NE(task, 0);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 10000));
  EXPECT_EQ(hosttest::DescribeValue(MoxGetSysVar("worker!")),
            "\"ran with x in " + std::to_string(uid) + "\"");
}

TEST_F(MacroTasksTest, KillTaskEndsAMacroTaskThatLoops) {
  MoxData name = WqMakeStrData(-1, "spin@");
  const int32_t uid = IntCall("start@", name);
  WqFreeData(name);
  const TaskId task = DezoPidFromUID(uid);
  ASSERT_NE(task, 0);
  // The spinner has run once it set its variable.
  while (MoxGetSysVar("spin!") == 0) WqDelay(5);
  MoxData target = WqMakeIntData(uid);
  EXPECT_EQ(IntCall("kill@", target), 1);
  WqFreeData(target);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 10000));
  // Only a running macro task can be ended so.
  target = WqMakeIntData(WqMyTaskUID());
  EXPECT_EQ(IntCall("kill@", target), 0);
  WqFreeData(target);
  target = WqMakeIntData(uid);
  EXPECT_EQ(IntCall("kill@", target), 0) << "it has ended";
  WqFreeData(target);
}

TEST_F(MacroTasksTest, ATaskGoesOnAfterItsMacroNestedTooDeeply) {
  std::string first, second;
  const TaskId task = Start("deep", [&] {
    MoxData n = WqMakeIntData(2000);
    first = gwtest::CallText("r@", {n});
    WqFreeData(n);
    n = WqMakeIntData(5);
    second = gwtest::CallText("r@", {n});
    WqFreeData(n);
  });
  ASSERT_NE(task, 0);
  EXPECT_EQ(EndOf(task).status, 0);
  EXPECT_EQ(first, "4135 [\"Macro calls nested too deeply\", \"R@\"]");
  EXPECT_EQ(second, "0 0");
}

}  // namespace
