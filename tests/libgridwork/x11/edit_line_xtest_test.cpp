// The edit line under real input: keys and clicks sent through XTest reach
// the sheet task as host messages, and each X event goes to the strip's
// share of the window's events, as the message loop hands it on. Return
// accepts, as the key bindings do.
#include "edit_line_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "formula/recalc/recalc.h"
#include "host/tasks.h"
#include "host/testing/x11_testing.h"
#include "host/window_desc.h"

namespace gridwork {
namespace {

class EditLineInputTest : public testing::EditLineTest {
 protected:
  void SetUp() override {
    EditLineTest::SetUp();
    ASSERT_TRUE(gwtest::HasXTest(test_));
    Window child = 0;
    XTranslateCoordinates(test_, Win()->xWindow, DefaultRootWindow(test_), 0, 0, &sx_, &sy_,
                          &child);
    XSetInputFocus(test_, Win()->xWindow, RevertToPointerRoot, CurrentTime);
    XSync(test_, False);
    Pump();
  }
  // The server is shared: keys go to the window under the pointer again.
  void TearDown() override {
    if (test_) {
      XSetInputFocus(test_, PointerRoot, RevertToPointerRoot, CurrentTime);
      XSync(test_, False);
    }
    EditLineTest::TearDown();
  }
  // Hands the task's X events on until every event the server made has
  // been handled: the reader has routed them all (hosttest::SyncXEvents),
  // the queue is empty, and handling them made no further events.
  void Pump() {
    XSync(test_, False);
    for (int round = 0; round < 50; ++round) {
      const size_t before = hosttest::RoutedXEvents();
      ASSERT_TRUE(hosttest::SyncXEvents());
      bool handled = false;
      for (;;) {
        void* data = nullptr;
        int32_t length = 0, type = 0;
        if (WqTimedGetMessage(0, &data, &length, &type, nullptr, nullptr) != 0) break;
        handled = true;
        if (type == WQ_MSG_X_EVENT && data) {
          XEvent ev;
          std::memcpy(&ev, data, sizeof ev);
          char text[8] = {};
          int n = 0;
          if (ev.type == KeyPress)
            n = XLookupString(&ev.xkey, text, sizeof text - 1, nullptr, nullptr);
          if (ev.type == KeyPress && n == 1 && text[0] == '\r')
            AutoClose(ctx(), Line());
          else
            ssEditStripXEvent(ctx(), &ev, n > 0, text);
        }
        WqMessageAbsorbed();
      }
      if (!handled && round > 0 && hosttest::RoutedXEvents() == before) break;
    }
  }
  void ClickButton(int b) {
    gwtest::MovePointer(test_, sx_ + Line()->buttonX[b] + Line()->buttonWidth[b] / 2,
                        sy_ + Line()->buttonHeight / 2);
    gwtest::Click(test_, 1);
    Pump();
  }
  int sx_ = 0, sy_ = 0;
};

TEST_F(EditLineInputTest, TypedFormulaIsAcceptedByTheButtonAndABrokenOneStaysOpen) {
  Number(0, 0, 21.0);
  Go(1, 1);
  const gwtest::Shot idle = EditShot();
  gwtest::TypeText(test_, "=A1*2");
  Pump();
  EXPECT_STREQ(Line()->text, "=A1*2");
  EXPECT_NE(EditShot("edit_line_typed").rgb, idle.rgb);
  WqSync();
  gwtest::WritePng(Screen(Win()->hostWindow), gwtest::ShotPath("edit_line_window_typed"));
  ClickButton(1);
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  ReCalc(ctx());
  EXPECT_EQ(Value(1, 1), 42.0);
  // A formula that does not compile: the text and the open cell stay.
  gwtest::TypeText(test_, "=1+");
  Pump();
  gwtest::PressKey(test_, XK_Return);
  Pump();
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_STREQ(Line()->text, "=1+");
  // Cancelled with its button: posting puts the cell's entry back.
  ClickButton(0);
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  PostFrd(ctx(), 0);
  EXPECT_STREQ(Line()->text, "=A1*2");
  gwtest::WritePng(Screen(Win()->hostWindow), gwtest::ShotPath("edit_line_window_posted"));
}

}  // namespace
}  // namespace gridwork
