// The subset editor's membership form as a window, through the X server, against the server
// stand-in: KD_SUBSET_PICK@ on Region runs it beside the calling task; a name typed, three
// elements selected with Space in the elements' table and added at once, the last member moved
// up, and OK saves the subset under its name and answers it in the order given.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../../support/kd5_server_fixture.h"
#include "../../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/tasks_testing.h"
#include "host/x11.h"
#include "macros/mox_install.h"

namespace {

std::string gResult;

void PickTask(int, char**) {
  gResult = gwtest::CallByNameText("KD_SUBSET_PICK@",
                                   {WqMakeStrData(-1, "Region"), WqMakeStrData(-1, "")});
}

bool Until(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return done();
}

std::string NewFolder() {
  char pattern[] = "/tmp/gw-kd5-subset-XXXXXX";
  return mkdtemp(pattern) ? pattern : "";
}

class SubsetEditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    ASSERT_NE(WqHostStart("kd5-subset-editor-test"), 0);
    ASSERT_NE(WqXOpenDisplay(), nullptr);
    ASSERT_NE(server_.port(), 0) << server_.error();
    hosttest::ResetInterpreter();
    ASSERT_EQ(SSMoxInstall(), 0);
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
    hosttest::SetPreferenceByName("kd5_admin_dir@", admin_);
    hosttest::SetPreferenceByName("kd5_data_dir@", data_);
    hosttest::SetPreferenceByName("kd5_home_dir@", home_);
    // The connection is the scripted answerer's: the window is the editor's alone.
    hosttest::QueueDialogAnswer(
        {{{"server_list", "0"}, {"username", "anna"}, {"password", "apple"}}, "OK"});
    ASSERT_EQ(gwtest::CallByNameText("KD5_CONNECT@", {}), "0 1");
  }
  void TearDown() override {
    if (HasFailure() && window_ != 0) {
      XSetInputFocus(test_, window_, RevertToParent, CurrentTime);
      gwtest::PressKey(test_, XK_Escape);
    }
    gwtest::CallByNameText("RT_STOP_ENGINE@", {WqMakeStrData(-1, "kd5gtwy")});
    for (const char* key : {"kd5_admin_dir@", "kd5_data_dir@", "kd5_home_dir@"})
      hosttest::SetPreferenceByName(key, "");
    hosttest::ResetInterpreter();
    if (test_) XCloseDisplay(test_);
    std::error_code ignored;
    for (const std::string& folder : {admin_, data_, home_})
      std::filesystem::remove_all(folder, ignored);
  }

  // The key, and the repaint it makes (a button's press ends a run of the box, and the form
  // shows it again).
  void Key(unsigned long sym, int times = 1, unsigned long modifier = 0) {
    for (int i = 0; i < times; ++i) {
      const uint64_t before = hosttest::DialogPaints();
      gwtest::PressKey(test_, sym, modifier);
      ASSERT_NE(hosttest::WaitForDialogPaint(before, 10000), 0u) << "no repaint after a key";
    }
  }

  void Shoot(const std::string& name) {
    XWindowAttributes a{};
    ASSERT_TRUE(XGetWindowAttributes(test_, window_, &a));
    gwtest::WritePng(gwtest::Grab(test_, window_, 0, 0, static_cast<unsigned>(a.width),
                                  static_cast<unsigned>(a.height)),
                     gwtest::ShotPath(name));
  }

  Display* test_ = nullptr;
  unsigned long window_ = 0;
  std::string admin_ = NewFolder(), data_ = NewFolder(), home_ = NewFolder();
  gwtest::Kd5Server server_{gwtest::Kd5CubeFile(), admin_, "Sales server"};
};

TEST_F(SubsetEditorWindowTest, SeveralElementsAddedInOrderAndANamedSubsetSaved) {
  gResult.clear();
  const uint64_t before = hosttest::DialogPaints();
  const char* argv[] = {"pick", nullptr};
  const TaskId task = WqStartTask("kd5-pick", &PickTask, 1, argv, 0);
  ASSERT_NE(task, 0u);
  window_ = hosttest::WaitForDialogPaint(before, 20000);
  ASSERT_NE(window_, 0u) << "no subset editor";
  XSetInputFocus(test_, window_, RevertToParent, CurrentTime);
  XSync(test_, False);

  // The name field has the focus; then the saved subsets, the elements' table.
  gwtest::TypeText(test_, "Picked");
  ASSERT_TRUE(Until([] { return hosttest::DialogPaints() > 0; }));
  Key(XK_Tab, 2);
  Key(XK_space);    // East
  Key(XK_Down, 2);  // North
  Key(XK_space);
  Key(XK_Down);  // South
  Key(XK_space);
  Shoot("olap_subset_members_chosen");
  Key(XK_Tab, 3);  // the members' table, Open, Add
  Key(XK_space);
  Shoot("olap_subset_members_added");

  // South, the last of the three, moved up one place.
  Key(XK_Tab, 2, XK_Shift_L);  // back to the members' table
  Key(XK_Down, 2);
  Key(XK_Tab, 5);  // Open, Add, Add All, Remove, Up
  Key(XK_space);
  Shoot("olap_subset_members_moved");
  Key(XK_Tab, 3);  // Down, Save, OK
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  window_ = 0;
  EXPECT_EQ(gResult, "0 [\"Picked\", [\"East\", \"South\", \"North\"], \"East\"]");
  EXPECT_EQ(gwtest::CallByNameText("KD5_READ_SUBSET_FILE_FOR_ELEMENT_LIST$",
                                   {WqMakeStrData(-1, "Region"), WqMakeStrData(-1, "Picked")}),
            "0 [\"East\", \"South\", \"North\"]");
}

}  // namespace
