// The roads that close a sheet window, over the fixture's X server: the
// close key, the window manager's close and the File menu's Close each
// start the quit procedure in the window's task, which decides whether the
// window goes (a stand-in here that only counts, so the window stays).
#include <gtest/gtest.h>
// gtest before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <functional>
#include <string>

#include "../../support/x11_fixture.h"
#include "host/interpreter.h"
#include "host/menus.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/x11_testing.h"
#include "loop_task_fixture.h"

namespace gridwork {
namespace {

bool WaitUntil(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return false;
}

using ClosingTest = testing::LoopTaskTest;

TEST_F(ClosingTest, TheCloseKeyTheWindowManagerAndFileCloseStartTheQuitProcedure) {
  std::atomic<int> quits{0};
  std::atomic<int32_t> sheet{0};
  hosttest::RegisterMoxFunction("SS_QUIT_DLG@", [&](std::span<const MoxData>) -> MoxData {
    MoxData uid = 0;
    if (MoxCallByName("MACRO_SHEET_TASK@", &uid, 0) == 0) sheet = WqIntFromDataPtr(uid);
    WqFreeData(uid);
    ++quits;
    return WqMakeIntData(0);
  });
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  const auto info = hosttest::HostWindowOf(window_);

  Focus(window_);
  gwtest::PressKey(test_, XK_w, XK_Control_L);
  ASSERT_TRUE(WaitUntil([&] { return quits.load() == 1; }));
  EXPECT_EQ(sheet.load(), run_.uid);
  // Each road's macro task has ended before the next road starts: a key that
  // arrives while the window's menu task still runs is not a menu key.
  ASSERT_TRUE(Settle(run_));

  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = info->frame;
  close.xclient.message_type = XInternAtom(test_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(test_, "WM_DELETE_WINDOW", False));
  XSendEvent(test_, info->frame, False, NoEventMask, &close);
  XSync(test_, False);
  ASSERT_TRUE(WaitUntil([&] { return quits.load() == 2; }));
  ASSERT_TRUE(Settle(run_));

  // File > Close: F10 opens File, Up wraps to its last item. The pointer
  // waits in the screen's far corner, where no pull-down opens under it to
  // take the highlight (the server's pointer stays where the last test left it).
  gwtest::MovePointer(test_, DisplayWidth(test_, DefaultScreen(test_)) - 2,
                      DisplayHeight(test_, DefaultScreen(test_)) - 2);
  XSync(test_, False);
  gwtest::PressKey(test_, XK_F10);
  ASSERT_TRUE(WaitUntil([] {
    const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
    return m.shown && m.menu == 0 && m.highlight == 0;
  }));
  const hosttest::MenuBarInfo file = hosttest::LastMenuBar();
  ASSERT_FALSE(file.labels.empty());
  EXPECT_EQ(file.labels.back(), "Close");
  gwtest::PressKey(test_, XK_Up);
  ASSERT_TRUE(WaitUntil([&] {
    return hosttest::LastMenuBar().highlight == static_cast<int>(file.labels.size()) - 1;
  }));
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(WaitUntil([&] { return quits.load() == 3; }));

  // The procedure kept the window each time.
  ASSERT_TRUE(Settle(run_));
  EXPECT_TRUE(hosttest::HostWindowOf(window_));
  hosttest::UnregisterMoxFunction("SS_QUIT_DLG@");
}

}  // namespace
}  // namespace gridwork
