// Messages between macro tasks: a macro run in another task when it waits
// for its messages, with or without waiting for its answer (its result, an
// early answer, an error raised or answered), a task that ends without
// answering, and the list of running tasks.
#include <atomic>
#include <span>
#include <string>

#include "../../support/mox_call_text.h"
#include "../taskcore/task_fixture.h"
#include "host/interpreter.h"
#include "host/testing/interpreter_testing.h"

namespace {

constexpr int32_t kStop = 77001;

MoxData S(const std::string& t) { return WqMakeStrData(static_cast<int32_t>(t.size()), t.data()); }

class TaskMessagesTest : public TaskTest {
 protected:
  void SetUp() override {
    TaskTest::SetUp();
    hosttest::ResetInterpreter();
  }
  void TearDown() override {
    hosttest::ClearMoxFunctions();
    TaskTest::TearDown();
  }
  // A task that waits for its messages until it is told to stop.
  TaskId Receiver(const char* name = "receiver") {
    return Start(name, [] {
      for (;;) {
        int32_t type = 0;
        if (WqTimedGetMessage(-1, nullptr, nullptr, &type, nullptr, nullptr) != 0) return;
        if (type == kStop) return;
      }
    });
  }
  void Stop(TaskId task) { WqSendMes(task, nullptr, 0, kStop); }
};

TEST_F(TaskMessagesTest, AMacroRunsInTheTaskItIsSentTo) {
  std::atomic<int32_t> ranIn{0};
  std::string got;
  hosttest::RegisterMoxFunction("NOTE_EVENT_TEST$", [&](std::span<const MoxData> args) -> MoxData {
    ranIn = WqMyTaskUID();
    got = std::to_string(WqIntFromDataPtr(args[0])) + " " + WqStrPtrFromDataPtr(args[1]);
    return WqMakeIntData(1);
  });
  const TaskId receiver = Receiver();
  const int32_t uid = DezoUIDPid(receiver);
  EXPECT_EQ(gwtest::CallByNameText("SEND_MESSAGE@", {WqMakeIntData(uid), S("note_event_test$"),
                                                     WqMakeIntData(1), S("three new")}),
            "0 1");
  // The answer of a later call shows the first one ran: messages keep their order.
  hosttest::RegisterMoxFunction("ASK_TEST$", [&](std::span<const MoxData>) -> MoxData {
    return WqMakeStrData(-1, got.c_str());
  });
  EXPECT_EQ(gwtest::CallByNameText("MOX_MESSAGE@", {WqMakeIntData(uid), S("ASK_TEST$")}),
            "0 \"1 three new\"");
  EXPECT_EQ(ranIn.load(), uid);
  EXPECT_EQ(gwtest::CallByNameText("SEND_MESSAGE@", {WqMakeIntData(999999), S("ASK_TEST$")}),
            "0 0");
  EXPECT_EQ(gwtest::CallByNameText("SEND_MESSAGE@", {WqMakeIntData(uid), S("")}),
            "4135 [\"A message names the macro to run\", \"SEND_MESSAGE@\"]");
  Stop(receiver);
}

TEST_F(TaskMessagesTest, TheSenderGetsTheAnswerOrTheError) {
  std::atomic<int> respondedLater{-1};
  hosttest::RegisterMoxFunction("EARLY_TEST$", [&](std::span<const MoxData>) -> MoxData {
    MoxData r = 0;
    MoxCallByName("MOX_RESPOND@", &r, 1, WqMakeStrData(-1, "early"));
    WqFreeData(r);
    // A second answer does not count.
    MoxCallByName("MOX_RESPOND@", &r, 1, WqMakeStrData(-1, "late"));
    respondedLater = WqIntFromDataPtr(r);
    WqFreeData(r);
    return WqMakeStrData(-1, "result");
  });
  hosttest::RegisterMoxFunction("REFUSE_TEST$", [](std::span<const MoxData>) -> MoxData {
    MoxData r = 0;
    MoxCallByName("MOX_RESPOND_ERROR@", &r, 3, WqMakeIntData(4200), WqMakeStrData(-1, "Busy"),
                  WqMakeStrData(-1, "in tray"));
    WqFreeData(r);
    return 0;
  });
  hosttest::RegisterMoxFunction("FAIL_TEST$", [](std::span<const MoxData>) -> MoxData {
    MoxStrAbort(4135, "Server went away...", "FAIL_TEST$");
  });
  hosttest::RegisterMoxFunction("SUM_TEST$", [](std::span<const MoxData> args) -> MoxData {
    return WqMakeIntData(WqIntFromDataPtr(args[0]) + WqIntFromDataPtr(args[1]));
  });
  const TaskId receiver = Receiver();
  const int32_t uid = DezoUIDPid(receiver);
  const struct {
    const char* name;
    const char* answer;
  } kCases[] = {
      {"SUM_TEST$", "0 5"},
      {"EARLY_TEST$", "0 \"early\""},
      {"REFUSE_TEST$", "4200 [\"Busy\", \"in tray\"]"},
      {"FAIL_TEST$", "4135 [\"Server went away...\", \"FAIL_TEST$\"]"},
      {"NO_SUCH_MACRO_TEST$", "4106 [\"Undefined macro function\", \"NO_SUCH_MACRO_TEST$\"]"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(gwtest::CallByNameText("MOX_MESSAGE@", {WqMakeIntData(uid), S(c.name),
                                                      WqMakeIntData(2), WqMakeIntData(3)}),
              c.answer)
        << c.name;
  EXPECT_EQ(respondedLater.load(), 0);
  // Outside a message's macro there is nothing to answer; to the calling
  // task itself the macro runs at once.
  EXPECT_EQ(gwtest::CallByNameText("MOX_RESPOND@", {WqMakeIntData(1)}), "0 0");
  EXPECT_EQ(gwtest::CallByNameText("MOX_MESSAGE@", {WqMakeIntData(WqMyTaskUID()), S("SUM_TEST$"),
                                                    WqMakeIntData(4), WqMakeIntData(4)}),
            "0 8");
  Stop(receiver);
}

// A task that never waits for its messages and ends leaves the sender an
// error, not a wait without end.
TEST_F(TaskMessagesTest, ATaskThatEndsUnansweredEndsTheWait) {
  const TaskId busy = Start("busy", [] { WqDelay(50); });
  EXPECT_EQ(gwtest::CallByNameText("MOX_MESSAGE@", {WqMakeIntData(DezoUIDPid(busy)), S("X$")}),
            "4135 [\"The task ended without an answer\", \"X$\"]");
}

// A task's parent is the one that started it, unless its macros name
// another.
TEST_F(TaskMessagesTest, ATaskKnowsItsParent) {
  std::string seen;
  const TaskId child = Start("child", [&] {
    seen = gwtest::CallByNameText("MOX_PARENT_TASK@", {});
    seen += " " + gwtest::CallByNameText("SET_MACRO_PARENT_TASK@", {WqMakeIntData(4242)});
    seen += " " + gwtest::CallByNameText("MACRO_PARENT_TASK@", {});
    seen += " " + gwtest::CallByNameText("MOX_TASK_ID@", {});
  });
  ASSERT_NE(child, 0);
  const std::string me = std::to_string(WqMyTaskUID());
  const std::string uid = std::to_string(DezoUIDPid(child));
  ASSERT_TRUE(hosttest::WaitTaskEnded(child, 10000));
  EXPECT_EQ(seen, "0 " + me + " 0 " + me + " 0 4242 0 " + uid);
  EXPECT_EQ(gwtest::CallByNameText("MACRO_PARENT_TASK@", {}), "0 0");
}

TEST_F(TaskMessagesTest, TheListHoldsTheRunningTasksByName) {
  const TaskId a = Receiver("omtalk_listener$");
  const TaskId b = Receiver("x_mail_waiter$");
  const std::string all = gwtest::CallByNameText("TASK_LIST@", {});
  for (TaskId t : {a, b, self_})
    EXPECT_NE(all.find(std::to_string(DezoUIDPid(t))), std::string::npos) << all;
  EXPECT_EQ(gwtest::CallByNameText("TASK_LIST@", {S("x_mail_waiter$")}),
            "0 [" + std::to_string(DezoUIDPid(b)) + "]");
  EXPECT_EQ(gwtest::CallByNameText("TASK_LIST@", {S("nobody")}), "0 []");
  Stop(a);
  Stop(b);
}

}  // namespace
