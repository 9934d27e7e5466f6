// The mail modules under the window tests' X server, on a host of their own
// and a private copy of the committed store, with the keys typed through
// XTest as a person would and the waits for what the windows show: the base
// of the mail window fixtures.
#pragma once

#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../mail_module_fixture.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/x11.h"

namespace gwtest {

// The in tray in a task of its own, as its menu runs it.
inline void InTrayTask(int, char**) { CallByNameText("OMINBOX$", {}); }

// Waits, letting the other tasks run, until done() holds (20 s at most).
inline bool Until(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return done();
}

// The box a system variable keeps (a box is [id]), 0 for none.
inline int32_t BoxIn(const char* variable) {
  MoxData v = 0;
  MoxData n = S(variable);
  MoxCallByName("SYSTEM_VAR@", &v, 1, n);
  WqFreeData(n);
  const int32_t id = WqIsArray(v) ? WqIntFromArray(v, 0) : 0;
  WqFreeData(v);
  return id;
}

class MailWindowFixture : public ::testing::Test {
 protected:
  explicit MailWindowFixture(const char* host) : host_(host) {}

  void SetUp() override {
    test_ = OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    ASSERT_TRUE(HasXTest(test_));
    ASSERT_NE(WqHostStart(host_), 0);
    ASSERT_NE(WqXOpenDisplay(), nullptr);
    hosttest::ClearDialogAnswers();
    setenv("OM_STORE_ROOT", stores_.root().c_str(), 1);
    unsetenv("USER");
    mailpack::OMailMoxInstall();
  }
  void TearDown() override {
    Call("OM_LOGOUT@");
    AfterLogout();
    unsetenv("OM_STORE_ROOT");
    if (test_) XCloseDisplay(test_);
  }
  // What a fixture undoes once the session has ended.
  virtual void AfterLogout() {}

  static std::string Call(const char* name, std::vector<MoxData> args = {}) {
    return CallByNameText(name, args);
  }
  // Starts a task and waits for its first box (the login box) painted.
  TaskId Start(const char* name, WqTaskEntry entry) {
    const uint64_t before = hosttest::DialogPaints();
    const char* argv[] = {name, nullptr};
    const TaskId task = WqStartTask(name, entry, 1, argv, 0);
    EXPECT_NE(hosttest::WaitForDialogPaint(before, 20000), 0u);
    return task;
  }
  // A key, and the repaint it makes.
  void Key(unsigned long sym) {
    const uint64_t before = hosttest::DialogPaints();
    PressKey(test_, sym);
    hosttest::WaitForDialogPaint(before, 5000);
  }
  void Keys(unsigned long sym, int n) {
    for (int k = 0; k < n; ++k) Key(sym);
  }
  void Tabs(int n) { Keys(XK_Tab, n); }
  // Each character typed (with Shift where it needs it), and its repaint.
  void Type(const std::string& text) {
    for (char c : text) {
      const uint64_t before = hosttest::DialogPaints();
      TypeText(test_, std::string(1, c));
      hosttest::WaitForDialogPaint(before, 5000);
    }
  }
  // The login box answered as typed: user, Tab, server, Tab, password.
  void TypeLogin(const std::string& user, const std::string& password) {
    Type(user);
    Tabs(1);
    Type("mailhost");
    Tabs(1);
    Type(password);
  }
  // The title of the window that has the keyboard, "" for none.
  std::string FocusTitle() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(test_, &focus, &revert);
    char* name = nullptr;
    std::string title;
    if (focus > 1 && XFetchName(test_, focus, &name) && name) {
      title = name;
      XFree(name);
    }
    return title;
  }
  // Presses a key that ends a box and waits until a window of that title
  // (another one) has the keyboard.
  void Open(unsigned long sym, const std::string& title) {
    Window before = 0;
    int revert = 0;
    XGetInputFocus(test_, &before, &revert);
    PressKey(test_, sym);
    EXPECT_TRUE(Until([&] {
      Window now = 0;
      int r = 0;
      XGetInputFocus(test_, &now, &r);
      return now != before && FocusTitle() == title;
    })) << "no focus on "
        << title;
  }
  // The window that has the keyboard, as a shot of that name.
  void Shot(const std::string& name) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(test_, &focus, &revert);
    XWindowAttributes a{};
    if (focus > 1 && XGetWindowAttributes(test_, focus, &a))
      WritePng(
          Grab(test_, focus, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height)),
          ShotPath(name));
  }

  MailStoreCopy stores_;
  Display* test_ = nullptr;

 private:
  const char* host_;
};

}  // namespace gwtest
