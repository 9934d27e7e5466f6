// The message loop of a windowless sheet task, watched through the host
// stand-in's recorders: the waits it makes, the messages it takes and what
// it does with them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "../model/sheet_fixture.h"
#include "../model/sheet_task_fixture.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/testing/texts_testing.h"
#include "interaction/message_loop.h"
#include "interaction/zoom_switch.h"
#include "model/doc_globals.h"
#include "model/window_record.h"
#include "state/interaction_state.h"

namespace gridwork {
namespace {

class MessageLoopTest : public testing::SheetTaskTest {
 protected:
  void SetUp() override {
    SheetTaskTest::SetUp();
    hosttest::ClearShownMessages();
  }

  // The timeouts of the task's waits, oldest first.
  static std::vector<int32_t> Waits(const Run& run) {
    std::vector<int32_t> waits;
    for (const auto& e : hosttest::TaskEvents())
      if (e.kind == hosttest::TaskEventKind::kWaited && e.uid == run.uid) waits.push_back(e.value);
    return waits;
  }
  static size_t Taken(const Run& run, int32_t type) {
    size_t n = 0;
    for (const auto& e : hosttest::TaskEvents())
      if (e.kind == hosttest::TaskEventKind::kReceived && e.uid == run.uid && e.value == type) ++n;
    return n;
  }
  // Sends the message and waits until the task took it and waits again.
  void Deliver(const Run& run, const void* body, int32_t length, int32_t type) {
    const size_t before = Taken(run, type), waits = Waits(run).size();
    ASSERT_EQ(WqSendMes(run.task, body, length, type), 0);
    for (int waited = 0; waited < kWaitMs; waited += 5) {
      if (Taken(run, type) > before && Waits(run).size() > waits) return;
      WqDelay(5);
    }
    FAIL() << "the task did not take message " << type;
  }
  static size_t TasksStarted() {
    size_t n = 0;
    for (const auto& e : hosttest::TaskEvents())
      if (e.kind == hosttest::TaskEventKind::kStarted) ++n;
    return n;
  }
};

TEST_F(MessageLoopTest, WithNothingTimedTheFirstWaitIsTheLongest) {
  hosttest::ClearTaskEvents();
  Run run = Start({"-f", Write("small.ms", testing::kSmallDoc)});
  ASSERT_TRUE(run.ready);
  // Polls (timeout 0) come first while the loaded document waits for its
  // display pass.
  auto waits = [&] {
    std::vector<int32_t> out;
    for (int32_t w : Waits(run))
      if (w != 0) out.push_back(w);
    return out;
  };
  for (int waited = 0; waited < kWaitMs && waits().empty(); waited += 5) WqDelay(5);
  ASSERT_FALSE(waits().empty());
  EXPECT_EQ(waits().front(), kLongestWaitMs);
}

TEST_F(MessageLoopTest, AQuietPreferenceNoticeOnlyRefreshesTheEditLines) {
  Run run = Start({"-f", Write("small.ms", testing::kSmallDoc)});
  ASSERT_TRUE(run.ready);
  InTask(run, [](SSContext* ctx) { SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh); });
  hosttest::ClearPreferencesRead();
  char body[128] = {};
  const int32_t quiet = 1;
  std::memcpy(body + 20, &quiet, sizeof quiet);
  Deliver(run, body, sizeof body, msgtype::kPreferences);
  EXPECT_TRUE(hosttest::PreferencesRead().empty());
  // The task has no window here: the edit line's refresh waits for one.
  InTask(run, [](SSContext* ctx) {
    EXPECT_LE(ctx->curWin->hostWindow, 0);
    EXPECT_TRUE(WinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh));
  });
  // A full notice reads the preferences again.
  body[20] = 0;
  Deliver(run, body, sizeof body, msgtype::kPreferences);
  EXPECT_FALSE(hosttest::PreferencesRead().empty());
}

TEST_F(MessageLoopTest, RunningAMacroWithoutANameStartsNothing) {
  Run run = Start({"-f", Write("small.ms", testing::kSmallDoc)});
  ASSERT_TRUE(run.ready);
  for (const char* name : {"", " m"}) {
    const size_t started = TasksStarted();
    hosttest::ClearShownMessages();
    Deliver(run, name, static_cast<int32_t>(std::strlen(name) + 1), msgtype::kRunMacro);
    EXPECT_EQ(TasksStarted(), started) << '"' << name << '"';
    const auto shown = hosttest::ShownMessages();
    ASSERT_EQ(shown.size(), 1u) << '"' << name << '"';
    EXPECT_NE(shown[0].shown.find("No macro to run"), std::string::npos) << shown[0].shown;
  }
}

TEST_F(MessageLoopTest, TheZoomCornerButtonSwitchesTo120AndBack) {
  Run run = Start({"-f", Write("small.ms", testing::kSmallDoc)});
  ASSERT_TRUE(run.ready);
  InTask(run, [](SSContext* ctx) { ctx->docGlobals->zoom = 85; });
  std::vector<int32_t> seen;
  for (int press = 0; press < 2; ++press) {
    const int32_t record[3] = {1, 0, 0};  // as SSZoomCallback sends it
    Deliver(run, record, sizeof record, msgtype::kControl);
    InTask(run, [&](SSContext* ctx) { seen.push_back(ctx->docGlobals->zoom); });
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{120, 85}));
}

TEST_F(MessageLoopTest, EveryMacroRequestIsAnsweredOnce) {
  Run run = Start({"-f", Write("small.ms", testing::kSmallDoc)});
  ASSERT_TRUE(run.ready);
  hosttest::ClearIpcRecords();
  for (int32_t code : {3002, 4711, 1}) {
    MoxData answer = 0;
    EXPECT_EQ(MoxSendIpcRequest(run.task, code, 1, &answer), 0) << code;
    WqFreeData(answer);
  }
  const auto answers = hosttest::IpcAnswers();
  ASSERT_EQ(answers.size(), 3u);
  for (const auto& a : answers) EXPECT_TRUE(a.answered) << a.code;
  EXPECT_TRUE(answers[1].isText);
  EXPECT_EQ(answers[1].text, "");
  // A macro message is refused, not left waiting.
  hosttest::ClearIpcRecords();
  Deliver(run, "", 1, msgtype::kMacroMessage);
  EXPECT_EQ(hosttest::RejectedMessages().size(), 1u);
  // The close request closes the document: the task ends.
  EXPECT_EQ(MoxSendIpcRequest(run.task, 1106, 0, nullptr), 0);
  EXPECT_EQ(EndStatus(run), 0);
}

class ExposeRoutingTest : public testing::SheetTest {};

TEST_F(ExposeRoutingTest, AWorkAreaExposeWhileAFullRepaintIsPendingIsDropped) {
  SSWindowRec* w = ctx()->curWin;
  w->xWindow = 0x400001;
  XEvent e{};
  e.xexpose.type = Expose;
  e.xexpose.window = w->xWindow;
  e.xexpose.width = e.xexpose.height = 10;
  SetWinFlag(w, SSWinFlag::kFullRepaint);
  SetFlag(ctx(), ctxflag::kDisplayWanted, false);
  e.xexpose.count = 1;  // not even collected for a later repaint
  EXPECT_EQ(SSXEvent(ctx(), &e, &ctx()->ui.stroke), 0);
  EXPECT_EQ(ctx()->ui.exposeCount, 0);
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kDisplayWanted));
  // Without one pending the expose is collected.
  SetWinFlag(w, SSWinFlag::kFullRepaint, false);
  EXPECT_EQ(SSXEvent(ctx(), &e, &ctx()->ui.stroke), 0);
  EXPECT_EQ(ctx()->ui.exposeCount, 1);
  ctx()->ui.exposeCount = 0;
}

}  // namespace
}  // namespace gridwork
