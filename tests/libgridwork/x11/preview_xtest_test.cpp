// The print preview as a person opens it: Control+Shift+P, sent through
// XTest to the sheet window, maps the preview window with the first page's
// status; its own keys page on and close it, and the sheet window keeps its
// keys afterwards.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/testing/x11_testing.h"
#include "loop_task_fixture.h"

namespace gridwork {
namespace {

class PreviewKeyTest : public testing::LoopTaskTest {
 protected:
  std::string Document() {
    std::ifstream in(std::string(GW_SOURCE_DIR) + "/tests/tools/fixtures/print_r60.ms");
    std::stringstream text;
    text << in.rdbuf();
    return Write("rows.ms", text.str());
  }
  void ControlShiftP() {
    const auto press = [&](KeySym k, bool down) {
      XTestFakeKeyEvent(test_, XKeysymToKeycode(test_, k), down ? True : False, CurrentTime);
    };
    press(XK_Control_L, true);
    press(XK_Shift_L, true);
    press(XK_p, true);
    press(XK_p, false);
    press(XK_Shift_L, false);
    press(XK_Control_L, false);
    XSync(test_, False);
  }
  // The window that is not the sheet's, once its status line says `start`.
  int16_t WaitForPreview(const std::string& start) {
    for (int waited = 0; waited < 20000; waited += 20) {
      for (int16_t w : hosttest::HostWindows()) {
        if (w == window_) continue;
        const auto info = hosttest::HostWindowOf(w);
        if (info && info->mapped && info->statusText.rfind(start, 0) == 0) return w;
      }
      WqDelay(20);
    }
    return 0;
  }
  std::string StatusOf(int16_t w, const std::string& wanted) {
    std::string status;
    for (int waited = 0; waited < 20000; waited += 20) {
      const auto info = hosttest::HostWindowOf(w);
      status = info ? info->statusText : "";
      if (status.find(wanted) != std::string::npos) break;
      WqDelay(20);
    }
    return status;
  }
  bool Gone(int16_t w) {
    for (int waited = 0; waited < 20000; waited += 20) {
      if (!hosttest::HostWindowOf(w).has_value()) return true;
      WqDelay(20);
    }
    return false;
  }
};

TEST_F(PreviewKeyTest, ControlShiftPOpensThePreviewItsKeysPageOnAndEscapeClosesIt) {
  ASSERT_NO_FATAL_FAILURE(Open(Document()));
  Focus(window_);
  ControlShiftP();
  const int16_t preview = WaitForPreview("View 1 of 1");
  ASSERT_GT(preview, 0);
  EXPECT_NE(StatusOf(preview, "Page 1 of 2 ").find("Page 1 of 2 "), std::string::npos);
  Focus(preview);
  gwtest::PressKey(test_, XK_Next);
  EXPECT_NE(StatusOf(preview, "Page 2 of 2 ").find("Page 2 of 2 "), std::string::npos);
  gwtest::PressKey(test_, XK_Escape);
  EXPECT_TRUE(Gone(preview));
  EXPECT_TRUE(hosttest::HostWindowOf(window_).has_value());
}

}  // namespace
}  // namespace gridwork
