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

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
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
    // A window of the launcher's may go between listing and asking its name.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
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

  // The top-level window of that name, once it is mapped and drawn.
  Window FindWindow(const std::string& title = "budget.ms") {
    for (auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < 20s; std::this_thread::sleep_for(20ms)) {
      Window root = 0, parent = 0, *children = nullptr;
      unsigned n = 0;
      XQueryTree(test_, DefaultRootWindow(test_), &root, &parent, &children, &n);
      Window found = 0;
      for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        XWindowAttributes a{};
        if (XFetchName(test_, children[i], &name) && name && std::string(name) == title &&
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

  // Where the pressed column header begins: the leftmost start of a run of
  // the pressed buttons' grey as wide as a column (the row header's pressed
  // button starts at the frame's left edge, the frame's shadow lines run
  // across it); -1 when none is drawn.
  static int PressedColumn(const gwtest::Shot& s) {
    constexpr uint32_t kPressed = 0x777777;
    int best = -1;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width;) {
        int end = x;
        while (end < s.width && s.at(end, y) == kPressed) ++end;
        const int length = end - x;
        if (length >= 80 && length <= 200 && x > 10 && (best < 0 || x < best)) best = x;
        x = end + 1;
      }
    return best;
  }

  // Waits (twenty seconds at most: the launcher is another process, drawing
  // on a loaded machine) until the window's picture passes the test.
  gwtest::Shot WaitForPicture(Window w, const std::function<bool(const gwtest::Shot&)>& done) {
    gwtest::Shot shot = Shot(w);
    for (auto start = std::chrono::steady_clock::now();
         !done(shot) && std::chrono::steady_clock::now() - start < 20s;
         std::this_thread::sleep_for(20ms))
      shot = Shot(w);
    return shot;
  }

  // The mapped top-level window of that name now, 0 when there is none.
  Window Shown(const std::string& title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    XQueryTree(test_, DefaultRootWindow(test_), &root, &parent, &children, &n);
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) {
      char* name = nullptr;
      XWindowAttributes a{};
      if (XFetchName(test_, children[i], &name) && name && std::string(name) == title &&
          XGetWindowAttributes(test_, children[i], &a) && a.map_state == IsViewable)
        found = children[i];
      if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
  }

  // Types 10 into B2 and presses the close key: the document is modified,
  // so the quit question comes; its window, 0 when none came.
  Window ChangeB2AndClose() {
    const Window frame = FindWindow();
    if (!frame) return 0;
    WaitForPicture(frame, [](const gwtest::Shot& s) { return PressedColumn(s) >= 0; });
    XSetInputFocus(test_, frame, RevertToParent, CurrentTime);
    gwtest::PressKey(test_, XK_Right);
    gwtest::PressKey(test_, XK_Down);
    gwtest::TypeText(test_, "10");
    gwtest::PressKey(test_, XK_Return);
    gwtest::PressKey(test_, XK_w, XK_Control_L);
    return FindWindow("Quit");
  }

  // What `gridwork --dump` prints for the copy.
  std::string Dump() {
    const std::string command =
        std::string(GW_LAUNCHER) + " --dump " + dir_ + "/budget.ms 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
      pclose(p);
    }
    return out;
  }

  Display* test_ = nullptr;
  std::string dir_;
  pid_t pid_ = 0;
};

TEST_F(LauncherWindowTest, KeysMoveTheCursorAndTheWindowManagersCloseEndsTheProgram) {
  Launch();
  const Window frame = FindWindow();
  ASSERT_NE(frame, 0u);
  // The first paint is done once A1's column header is drawn pressed.
  const gwtest::Shot before =
      WaitForPicture(frame, [](const gwtest::Shot& s) { return PressedColumn(s) >= 0; });
  const int a = PressedColumn(before);
  ASSERT_GE(a, 0);
  XSetInputFocus(test_, frame, RevertToParent, CurrentTime);
  gwtest::PressKey(test_, XK_Right);
  gwtest::PressKey(test_, XK_Right);
  gwtest::PressKey(test_, XK_Down);
  // C2 is current: its column header, two columns on, is pressed.
  const gwtest::Shot after =
      WaitForPicture(frame, [&](const gwtest::Shot& s) { return PressedColumn(s) > a + 100; });
  gwtest::WritePng(after, gwtest::ShotPath("launcher_cursor_moved"));
  EXPECT_GT(PressedColumn(after), a + 100);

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

// The quit question answered Save (its default, Return): the entry is
// written and the program ends with 0; D2, B2 times C2, is then 100.
TEST_F(LauncherWindowTest, TheCloseKeyOfAChangedDocumentSavesItWhenAskedTo) {
  Launch();
  const Window quit = ChangeB2AndClose();
  ASSERT_NE(quit, 0u);
  gwtest::WritePng(Shot(quit), gwtest::ShotPath("launcher_quit_question"));
  XSetInputFocus(test_, quit, RevertToParent, CurrentTime);
  gwtest::PressKey(test_, XK_Return);
  EXPECT_EQ(ExitStatus(), 0);
  EXPECT_NE(Dump().find("A:D2: 100\n"), std::string::npos) << Dump();
}

// Cancel (Escape) keeps the window and the program, and writes nothing.
TEST_F(LauncherWindowTest, CancellingTheQuitQuestionKeepsTheWindow) {
  Launch();
  const Window quit = ChangeB2AndClose();
  ASSERT_NE(quit, 0u);
  XSetInputFocus(test_, quit, RevertToParent, CurrentTime);
  gwtest::PressKey(test_, XK_Escape);
  // The question's window goes; the document's stays, and the program runs.
  for (int i = 0; i < 1000 && Shown("Quit"); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(Shown("Quit"), 0u);
  EXPECT_NE(Shown("budget.ms"), 0u);
  EXPECT_EQ(waitpid(pid_, nullptr, WNOHANG), 0) << "the program still runs";
  EXPECT_NE(Dump().find("A:D2: 45\n"), std::string::npos) << Dump();
}

}  // namespace
