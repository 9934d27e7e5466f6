// The command entry: refusals of the target and of codes, deferred errors,
// the inline codes and the calculation guard.
#include <gtest/gtest.h>

#include <cstring>

#include "command_fixture.h"
#include "commands/command_table.h"
#include "host/testing/tasks_testing.h"
#include "host/texts.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "objects/object_life.h"
#include "objects/sheet_object.h"

namespace gridwork::testing {
namespace {

using MoxCallTest = CommandTest;

TEST_F(MoxCallTest, TargetThatIsNotASheetTaskGives4124) {
  TaskInfo[task_].app_type = 0;
  EXPECT_EQ(Call(1181, {}), kMsgNotSheetTask);
  TaskInfo[task_].app_type = WQ_APP_SPREADSHEET;
  EXPECT_EQ(Call(0x7ffffff0, 1181, {}), kMsgNotSheetTask);  // no task has that uid
}

TEST_F(MoxCallTest, CodesOutsideAndInsideTheRange) {
  struct Case {
    int32_t code;
    int32_t status;
  };
  for (const Case& c : {Case{999, 0}, Case{1002, 0}, Case{1220, 0}, Case{1268, 0},
                        Case{1319, kMsgMacroFailed}, Case{2999, kMsgMacroFailed}}) {
    MoxData result = 0;
    EXPECT_EQ(Call(c.code, {}, &result), c.status) << c.code;
    if (c.status == 0) {
      EXPECT_EQ(result, 0u) << c.code;
    } else {
      EXPECT_EQ(ErrorText(result), XLT("Invalid command code")) << c.code;
    }
    WqFreeData(result);
  }
  // The task goes on: a later call works.
  MoxData result = 0;
  ASSERT_EQ(Call(1181, {}, &result), 0);
  EXPECT_TRUE(WqIsInt(result));
  WqFreeData(result);
}

TEST_F(MoxCallTest, InlineCodes) {
  ctx_->docGlobals->undoKind = 4;
  // The flags the start-up and the open commands set from the file lock and
  // the embedded-document switch.
  SetFlag(ctx_, ctxflag::kReadOnly);
  MoxData result = 0;
  ASSERT_EQ(Call(1181, {}, &result), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), 4);
  WqFreeData(result);
  ASSERT_EQ(Call(1308, {}, &result), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), -1);
  WqFreeData(result);
  ASSERT_EQ(Call(1309, {}, &result), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), 0);
  WqFreeData(result);
  SetFlag(ctx_, ctxflag::kEmbedded);
  ASSERT_EQ(Call(1309, {}, &result), 0);
  EXPECT_EQ(WqIntFromDataPtr(result), -1);
  WqFreeData(result);
}

TEST_F(MoxCallTest, SecondBellMessageKeepsTheFirstText) {
  ctx_->display.pendingError.commandRunning = 1;
  SSBellMsg(ctx_, 20001, "first argument", "first text");
  SSBellMsg(ctx_, 20002, nullptr, nullptr);
  ctx_->display.pendingError.commandRunning = 0;
  try {
    ssThrowMoxError(ctx_);
    FAIL() << "no error raised";
  } catch (const host::MoxAbortError& e) {
    EXPECT_EQ(e.number(), 20002);
    EXPECT_EQ(e.text(), "first text");
    EXPECT_EQ(e.argument(), "first argument");
  }
  EXPECT_EQ(SSrethrowMoxError, 1);
  SSrethrowMoxError = 0;
  ssInitMoxErrorVars(ctx_);
  EXPECT_NO_THROW(ssThrowMoxError(ctx_));
}

TEST_F(MoxCallTest, BellMessageOutsideACommandIsShownAtOnce) {
  SSBellMsg(ctx_, 20001, nullptr, "shown");
  EXPECT_EQ(ctx_->display.pendingError.number, 0);
}

TEST_F(MoxCallTest, UnsafeCodeFromTheCalculatingTaskIsRefused) {
  WqSSSetFuncCallCounter(task_, 1);
  MoxData result = 0;
  EXPECT_EQ(Call(1308, {}, &result), kMsgMacroFailed);  // unsafe: would wait on itself
  EXPECT_EQ(ErrorText(result), XLT("this macro not allowed to be called during calculation"));
  WqFreeData(result);
  EXPECT_EQ(Call(1181, {}), 0);  // calculation-safe
  WqSSSetFuncCallCounter(task_, 0);
}

// A call from another task waits while the sheet task is busy; a context shut
// down meanwhile makes it give nothing rather than run on freed memory.
struct WaitingCall {
  static inline int32_t uid = 0;
  static inline int32_t status = -1;
  static inline MoxData result = 1;
  static void Run(int, char**) {
    MoxData args = WqMakeArray(0);
    args = WqWriteArray(args, 0, 0);
    args = WqAddIntToArray(args, 1, uid);
    args = WqAddIntToArray(args, 2, 1181);
    result = 1;
    status = MoxCallByName("SS_CALL_TEST", &result, 1, args);
    WqFreeData(args);
  }
};

TEST_F(MoxCallTest, ACallWaitingOnABusySheetGivesNothingWhenTheContextWentMeanwhile) {
  WaitingCall::uid = DezoUIDPid(task_);
  TaskInfo[task_].flags |= WQ_TASK_BUSY;
  const TaskId caller = WqStartTask("waiting-call", &WaitingCall::Run, 0, nullptr, 0);
  ASSERT_NE(caller, 0);
  WqDelay(50);  // the caller is in its wait now
  WqSetTaskSSXData(task_, 0, nullptr, nullptr);
  SSFreeSSXbyUID(uid_);
  TaskInfo[task_].flags &= ~WQ_TASK_BUSY;
  ASSERT_TRUE(hosttest::WaitTaskEnded(caller, 10000));
  EXPECT_EQ(WaitingCall::status, 0);
  EXPECT_EQ(WaitingCall::result, 0u);
  // A fresh context for the fixture's teardown.
  uid_ = SSCreateSSX(task_, 1);
  ASSERT_EQ(SSGetSSXFromUid(uid_, &ctx_), 0);
  WqSetTaskSSXData(task_, uid_, &::WqFreeSSXbyPID, &::WqGetPIDfromSSX);
}

// The yield after a command lets other tasks run: one that shuts the context
// down then (here the test task, as a close or an exit arriving at that
// moment would) leaves the call with nothing to hand back and nothing of
// the freed context touched.
TEST_F(MoxCallTest, AContextShutDownInTheYieldAfterTheCommandGivesNothing) {
  WaitingCall::uid = DezoUIDPid(task_);
  const TaskId caller = WqStartTask("yielding-call", &WaitingCall::Run, 0, nullptr, 0);
  ASSERT_NE(caller, 0);
  // The calling-task word is set only while the call runs the command, and
  // the caller gives up the baton there only in the yield after it.
  for (int i = 0; i < 1000 && TaskInfo[task_].calling_task != caller; ++i) WqDelay(0);
  ASSERT_EQ(TaskInfo[task_].calling_task, caller);
  WqSetTaskSSXData(task_, 0, nullptr, nullptr);
  SSFreeSSXbyUID(uid_);
  ASSERT_TRUE(hosttest::WaitTaskEnded(caller, 10000));
  EXPECT_EQ(WaitingCall::status, 0);
  EXPECT_EQ(WaitingCall::result, 0u);
  EXPECT_EQ(TaskInfo[task_].calling_task, 0);
  // A fresh context for the fixture's teardown.
  uid_ = SSCreateSSX(task_, 1);
  ASSERT_EQ(SSGetSSXFromUid(uid_, &ctx_), 0);
  WqSetTaskSSXData(task_, uid_, &::WqFreeSSXbyPID, &::WqGetPIDfromSSX);
}

TEST(CommandTable, EveryCodeReachesAnEntryOrIsUnassigned) {
  int assigned = 0, safe = 0;
  for (int32_t code = kFirstCommandCode; code <= kLastCommandCode; ++code) {
    const SSMoxCommand* c = ssMoxCommand(code);
    if (c == nullptr) continue;
    ++assigned;
    safe += c->calcSafe ? 1 : 0;
    EXPECT_EQ(c->code, code);
  }
  EXPECT_EQ(assigned, 298);
  // The 49 of the calculation-safe set and the callback state, which the
  // OLAP name functions set from inside a calculation.
  EXPECT_EQ(safe, 50);
  EXPECT_EQ(ssMacroIsSafe(1042), 1);
  EXPECT_EQ(ssMoxCommand(1002), nullptr);
  EXPECT_EQ(ssMoxCommand(1319), nullptr);
  EXPECT_EQ(ssIsSafeMenubarMacro(1211), 1);
  EXPECT_EQ(ssIsSafeMenubarMacro(1000), 0);
}

// Codes whose command is the sheet's own operation, with nothing to read.
TEST_F(MoxCallTest, CodesCarriedByTheSheetsOwnOperations) {
  SSObject* o = SSAllocObj(ctx_, 0);
  std::strcpy(o->name, "Pic");
  o->type = objtype::kGraphics;
  o->flags |= objflag::kSelected;
  for (int32_t code : {1306, 1194, 1228}) {
    MoxData result = 0;
    EXPECT_EQ(Call(code, {}, &result), 0) << code;
    EXPECT_EQ(result, 0u) << code;
    WqFreeData(result);
  }
  EXPECT_EQ(o->flags & objflag::kSelected, 0u) << "1306 deselects every object";
}

}  // namespace
}  // namespace gridwork::testing
