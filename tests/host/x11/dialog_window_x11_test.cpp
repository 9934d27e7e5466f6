// Dialog boxes as X windows under the fixture's server: a task shows the box
// and waits in its message wait while the test types through XTest; Tab
// moves the focus, Return presses the default (or the focused) button,
// Escape cancels, typed keys go into the focused field.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>

#include "../../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/x11.h"

namespace {

MoxData Text(const char* s) { return WqMakeStrData(static_cast<int32_t>(std::strlen(s)), s); }

// What the dialog task ran and what it got.
std::string gCall;
std::string gResult;

void DialogTask(int, char**) {
  if (gCall == "yesno") {
    gResult = gwtest::CallByNameText("YES_NO_BOX$", {Text("Connect now?")});
  } else if (gCall == "resource") {
    MoxData texts = WqMakeArray(0);
    for (const char* t :
         {"Real Time Connect", "This document contains Real Time Cells",
          "Do you want to connect to the Real Time Engine now ?", "Connect", "help.d"})
      texts = WqAddStrToArray(texts, WqArraySize(texts), t);
    MoxData box = 0;
    MoxData name = Text("wqdeldoc");
    MoxCallByName("STD_DIALOG$", &box, 2, name, texts);
    WqFreeData(name);
    WqFreeData(texts);
    gResult = gwtest::CallByNameText("DB_DISPLAY@", {box});
  } else if (gCall == "open") {
    MoxData types = WqWriteArray(
        WqMakeArray(0), 0,
        WqAddStrToArray(WqAddStrToArray(0, 0, "Morvex Spreadsheets [*.ms]"), 1, ".ms"));
    gResult =
        gwtest::CallByNameText("NEW_OPEN$", {Text("opendlg"), Text("Open"), Text(""), types,
                                             Text("*"), Text("opened$"), Text(""), Text("/data")});
  }
}

class DialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    ASSERT_NE(WqHostStart("dialog-window-test"), 0);
    ASSERT_NE(WqXOpenDisplay(), nullptr);
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
  }
  void TearDown() override {
    hosttest::ClearMoxFunctions();
    if (test_) XCloseDisplay(test_);
  }

  // Starts the dialog task and waits until its box is painted.
  TaskId Show(const char* call) {
    gCall = call;
    gResult.clear();
    const uint64_t before = hosttest::DialogPaints();
    const char* argv[] = {"dialog", nullptr};
    const TaskId task = WqStartTask("dialog-task", &DialogTask, 1, argv, 0);
    window_ = hosttest::WaitForDialogPaint(before, 10000);
    return task;
  }

  // Sends the key and waits for the repaint it makes.
  void Key(unsigned long sym, unsigned long modifier = 0) {
    const uint64_t before = hosttest::DialogPaints();
    gwtest::PressKey(test_, sym, modifier);
    hosttest::WaitForDialogPaint(before, 5000);
  }

  void End(TaskId task) { ASSERT_TRUE(hosttest::WaitTaskEnded(task, 10000)); }

  Display* test_ = nullptr;
  unsigned long window_ = 0;
};

TEST_F(DialogWindowTest, AYesNoBoxAnswersByItsKeys) {
  TaskId task = Show("yesno");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 1");
  task = Show("yesno");
  ASSERT_NE(window_, 0u);
  Key(XK_Tab);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 0");
  task = Show("yesno");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "0 0");
}

TEST_F(DialogWindowTest, AResourceBoxShowsItsLinesAndTheDefaultButtonEndsIt) {
  const TaskId task = Show("resource");
  ASSERT_NE(window_, 0u);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, window_, &a));
  const gwtest::Shot shot = gwtest::Grab(test_, window_, 0, 0, static_cast<unsigned>(a.width),
                                         static_cast<unsigned>(a.height));
  gwtest::WritePng(shot, gwtest::ShotPath("dialog_real_time_connect"));
  EXPECT_GT(shot.count(0, 0, a.width, a.height, 0x000000), 200) << "nothing drawn";
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 \"do\"");
  ASSERT_FALSE(hosttest::ShownDialogs().empty());
  EXPECT_EQ(hosttest::ShownDialogs().back().title, "Real Time Connect");
}

TEST_F(DialogWindowTest, TheOpenDialogTakesATypedNameAndReturn) {
  std::string opened;
  hosttest::RegisterMoxFunction("opened$", [&opened](std::span<const MoxData> args) {
    opened = WqStrFromArray(args[0], 0);
    return WqMakeIntData(1);
  });
  TaskId task = Show("open");
  ASSERT_NE(window_, 0u);
  Key(XK_Tab);
  Key(XK_Tab);
  for (char c : std::string("budget.ms")) Key(c == '.' ? XK_period : static_cast<unsigned long>(c));
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 1");
  EXPECT_EQ(opened, "/data/budget.ms");
  // Escape opens nothing.
  opened.clear();
  task = Show("open");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "0 null");
  EXPECT_TRUE(opened.empty());
}

}  // namespace
