// The launcher as a new user runs it: `gridwork budget.ms` with DISPLAY at
// the fixture's server opens the document's window, keys pressed through
// the server move the cell cursor, and closing the window (by the window
// manager or the close key) ends the program with status 0.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

class LauncherWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay();  // also sets DISPLAY for the child
    ASSERT_NE(test_, nullptr);
    char pattern[] = "/tmp/gw-launcher-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms",
                               dir_ + "/budget.ms");
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    if (test_) XCloseDisplay(test_);
  }

  void Launch() {
    const std::string doc = dir_ + "/budget.ms";
    char* argv[] = {const_cast<char*>(GW_LAUNCHER), const_cast<char*>(doc.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&pid_, GW_LAUNCHER, nullptr, nullptr, argv, environ), 0);
  }

  // The top-level window named "budget.ms", once it is mapped and drawn.
  Window FindWindow() {
    for (auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < 20s; std::this_thread::sleep_for(20ms)) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned n = 0;
      XQueryTree(test_, DefaultRootWindow(test_), &root, &parent, &children, &n);
      Window found = 0;
      for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a{};
        if (XFetchName(test_, children[i], &name) && name && std::string(name) == "budget.ms" &&
            XGetWindowAttributes(test_, children[i], &a) && a.map_state == IsViewable)
          found = children[i];
        if (name) XFree(name);
      }
      if (children) XFree(children);
      if (found) return found;
    }
    return 0;
  }

  // The exit status once the launcher ended by itself, -1 when it did not
  // within ten seconds.
  int ExitStatus() {
    for (int i = 0; i < 1000; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

  gwtest::Shot Shot(Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(test_, w, &a);
    return gwtest::Grab(test_, w, 0, 0, static_cast<unsigned>(a.width),
                        static_cast<unsigned>(a.height));
  }

  Display* test_ = nullptr;
  std::string dir_;
  pid_t pid_ = 0;
};

TEST_F(LauncherWindowTest, KeysMoveTheCursorAndTheWindowManagersCloseEndsTheProgram) {
  Launch();
  const Window frame = FindWindow();
  ASSERT_NE(frame, 0u);
  std::this_thread::sleep_for(300ms);  // the first paint
  const gwtest::Shot before = Shot(frame);
  XSetInputFocus(test_, frame, RevertToParent, CurrentTime);
  gwtest::PressKey(test_, XK_Right);
  gwtest::PressKey(test_, XK_Right);
  gwtest::PressKey(test_, XK_Down);
  gwtest::Shot after = before;
  for (int i = 0; i < 100 && after.rgb == before.rgb; ++i) {
    std::this_thread::sleep_for(20ms);
    after = Shot(frame);
  }
  gwtest::WritePng(after, gwtest::ShotPath("launcher_cursor_moved"));
  EXPECT_NE(after.rgb, before.rgb);

  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = frame;
  close.xclient.message_type = XInternAtom(test_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(test_, "WM_DELETE_WINDOW", False));
  XSendEvent(test_, frame, False, NoEventMask, &close);
  XSync(test_, False);
  EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(LauncherWindowTest, TheCloseKeyEndsTheProgram) {
  Launch();
  const Window frame = FindWindow();
  ASSERT_NE(frame, 0u);
  XSetInputFocus(test_, frame, RevertToParent, CurrentTime);
  gwtest::PressKey(test_, XK_w, XK_Control_L);
  EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
