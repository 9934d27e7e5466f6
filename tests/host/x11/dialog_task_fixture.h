// A host of its own under the fixture's server, for tests whose dialog task
// shows boxes while the test types through XTest and looks at the windows:
// the base of the dialog window fixtures.
#pragma once

#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>

#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/x11.h"

namespace gwtest {

class DialogTaskTest : public ::testing::Test {
 protected:
  explicit DialogTaskTest(const char* host) : host_(host) {}

  void SetUp() override {
    test_ = OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    ASSERT_NE(WqHostStart(host_), 0);
    ASSERT_NE(WqXOpenDisplay(), nullptr);
    hosttest::ClearDialogAnswers();
  }
  void TearDown() override {
    hosttest::ClearMoxFunctions();
    if (test_) XCloseDisplay(test_);
  }

  // Waits (releasing the baton) until the condition holds, up to ten seconds.
  static bool Until(const std::function<bool()>& done) {
    for (int waited = 0; waited < 10000; waited += 5) {
      if (done()) return true;
      WqDelay(5);
    }
    return done();
  }

  // Starts the dialog task and waits until a box of it is painted (window_).
  TaskId StartDialogTask(WqTaskEntry entry) {
    const uint64_t before = hosttest::DialogPaints();
    const char* argv[] = {"dialog", nullptr};
    const TaskId task = WqStartTask("dialog-task", entry, 1, argv, 0);
    window_ = hosttest::WaitForDialogPaint(before, 10000);
    return task;
  }

  // Sends the key and waits for the repaint it makes.
  void Key(unsigned long sym, unsigned long modifier = 0) {
    const uint64_t before = hosttest::DialogPaints();
    PressKey(test_, sym, modifier);
    hosttest::WaitForDialogPaint(before, 5000);
  }

  void End(TaskId task) { ASSERT_TRUE(hosttest::WaitTaskEnded(task, 10000)); }

  gwtest::Shot Shot(unsigned long window, const std::string& name) {
    XWindowAttributes a{};
    EXPECT_TRUE(XGetWindowAttributes(test_, window, &a));
    const gwtest::Shot shot =
        Grab(test_, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
    WritePng(shot, ShotPath(name));
    return shot;
  }
  gwtest::Shot Shot(const std::string& name) { return Shot(window_, name); }

  Display* test_ = nullptr;
  unsigned long window_ = 0;

 private:
  const char* host_;
};

}  // namespace gwtest
