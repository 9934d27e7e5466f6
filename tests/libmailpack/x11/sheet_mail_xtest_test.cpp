// The sheet's File > Mail... end to end: `gridwork budget.ms` runs as a
// program of its own on the window tests' X server with the committed mail
// store; F10 opens File, the keys choose Mail..., anna logs in through the
// login box, and the send window comes with the document attached; sent to
// ben, it reaches his in tray with budget.ms as its attachment.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../mail_store_fixture.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool Until(const std::function<bool()>& done) {
  for (auto start = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - start < 30s; std::this_thread::sleep_for(20ms))
    if (done()) return true;
  return done();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// How many items of the sheet's File menu follow "Mail...": Up from the
// first item wraps to the last, so one more Up than that reaches it.
int ItemsAfterMail() {
  std::istringstream menu(
      ReadFile(std::string(GW_SOURCE_DIR) + "/host/data/menus/spreadsheet.menu"));
  bool inFile = false, after = false;
  int count = 0;
  for (std::string line; std::getline(menu, line);) {
    if (line.rfind("menu ", 0) == 0) inFile = line == "menu \"File\"";
    if (!inFile || line.rfind("item ", 0) != 0) continue;
    if (after) ++count;
    if (line.rfind("item \"Mail...\" SS_MAIL@", 0) == 0) after = true;
  }
  return after ? count : -1;
}

class SheetMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay();  // also sets DISPLAY for the child
    ASSERT_NE(test_, nullptr);
    ASSERT_TRUE(gwtest::HasXTest(test_));
    // A window of the program's may go between listing and asking its name.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::filesystem::copy_file(std::string(GW_SOURCE_DIR) + "/examples/budget.ms", Doc());
  }
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (test_) XCloseDisplay(test_);
  }

  std::string Doc() const { return stores_.root() + "/budget.ms"; }

  // The program on the document, with the stores of the copy and without a
  // user name the login box would start from.
  void Launch() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("USER=", 0) != 0 && v.rfind("OM_STORE_ROOT=", 0) != 0) env.push_back(v);
    }
    env.push_back("OM_STORE_ROOT=" + stores_.root());
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string doc = Doc();
    char* argv[] = {const_cast<char*>(GW_LAUNCHER), const_cast<char*>(doc.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&pid_, GW_LAUNCHER, nullptr, nullptr, argv, envp.data()), 0);
  }

  // The viewable top-level windows that pass the test.
  std::vector<Window> TopWindows(const std::function<bool(Window, const XWindowAttributes&)>& ok) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    XQueryTree(test_, DefaultRootWindow(test_), &root, &parent, &children, &n);
    std::vector<Window> out;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(test_, children[i], &a) && a.map_state == IsViewable &&
          ok(children[i], a))
        out.push_back(children[i]);
    }
    if (children) XFree(children);
    return out;
  }
  std::string NameOf(Window w) {
    char* name = nullptr;
    std::string out;
    if (XFetchName(test_, w, &name) && name) out = name;
    if (name) XFree(name);
    return out;
  }
  Window Shown(const std::string& title) {
    const auto found =
        TopWindows([&](Window w, const XWindowAttributes&) { return NameOf(w) == title; });
    return found.empty() ? 0 : found.front();
  }
  // A box has the keyboard once its loop took its window's map.
  bool HasFocus(const std::string& title) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(test_, &focus, &revert);
    return focus > 1 && NameOf(focus) == title;
  }
  bool PulldownOpen() {
    return !TopWindows([](Window, const XWindowAttributes& a) {
              return a.override_redirect;
            }).empty();
  }
  void Shot(Window w, const std::string& name) {
    XWindowAttributes a{};
    if (w && XGetWindowAttributes(test_, w, &a))
      gwtest::WritePng(gwtest::Grab(test_, w, 0, 0, static_cast<unsigned>(a.width),
                                    static_cast<unsigned>(a.height)),
                       gwtest::ShotPath(name));
  }

  gwtest::MailStoreCopy stores_;
  Display* test_ = nullptr;
  pid_t pid_ = 0;
};

TEST_F(SheetMailTest, FileMailOpensTheSendWindowWithTheDocumentAttached) {
  const int ups = ItemsAfterMail() + 1;
  ASSERT_GT(ups, 0) << "no Mail... item in the File menu";
  Launch();
  Window frame = 0;
  ASSERT_TRUE(Until([&] { return (frame = Shown("budget.ms")) != 0; }));
  // The pointer waits in the screen's far corner, where no pull-down opens
  // under it to take the highlight.
  gwtest::MovePointer(test_, DisplayWidth(test_, DefaultScreen(test_)) - 2,
                      DisplayHeight(test_, DefaultScreen(test_)) - 2);
  XSetInputFocus(test_, frame, RevertToParent, CurrentTime);
  XSync(test_, False);
  gwtest::PressKey(test_, XK_F10);
  ASSERT_TRUE(Until([&] { return PulldownOpen(); }));
  for (int k = 0; k < ups; ++k) gwtest::PressKey(test_, XK_Up);
  gwtest::PressKey(test_, XK_Return);

  ASSERT_TRUE(Until([&] { return HasFocus("OpenMail Login"); }));
  gwtest::TypeText(test_, "anna");
  gwtest::PressKey(test_, XK_Tab);
  gwtest::TypeText(test_, "mailhost");
  gwtest::PressKey(test_, XK_Tab);
  gwtest::TypeText(test_, gwtest::kAnnaPassword);
  gwtest::PressKey(test_, XK_Return);

  ASSERT_TRUE(Until([&] { return HasFocus("Send Message"); }));
  gwtest::TypeText(test_, "ben");
  const Window send = Shown("Send Message");
  // The shot shows "budget.ms" on the attachments' line and as the subject.
  Shot(send, "mail_sheet_send_budget");
  gwtest::PressKey(test_, XK_Return);

  const std::string tray = stores_.store() + "/mail/ben/In tray/00000001.msg";
  ASSERT_TRUE(Until([&] { return std::filesystem::exists(tray); }));
  ASSERT_TRUE(Until([&] { return Shown("Send Message") == 0; }));
  const std::string msg = ReadFile(tray);
  EXPECT_NE(msg.find("Sender: anna\n"), std::string::npos) << msg;
  EXPECT_NE(msg.find("Subject: budget.ms\n"), std::string::npos) << msg;
  EXPECT_NE(msg.find("Attachment: budget.ms\n"), std::string::npos) << msg;
  // The attachment is the sheet's own save of the document.
  const std::string att = ReadFile(stores_.store() + "/mail/ben/In tray/00000001.att/0");
  EXPECT_NE(att.find("Current Doc Real Name: " + Doc() + "\n"), std::string::npos) << att;
  EXPECT_NE(att.find("A!D6; 105  =SUM(D2..D4)\n"), std::string::npos) << att;

  // The sheet goes on; its close key ends the program.
  XSetInputFocus(test_, frame, RevertToParent, CurrentTime);
  XSync(test_, False);
  gwtest::PressKey(test_, XK_w, XK_Control_L);
  int status = -1;
  ASSERT_TRUE(Until([&] {
    int s = 0;
    if (waitpid(pid_, &s, WNOHANG) != pid_) return false;
    pid_ = 0;
    status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return true;
  }));
  EXPECT_EQ(status, 0);
}

}  // namespace
