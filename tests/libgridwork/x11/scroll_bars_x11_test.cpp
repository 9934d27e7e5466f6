// Scroll bars of a painted sheet window over the fixture's X server: the
// thumbs a display pass leaves on the host's bars, and the scroll messages
// the bars send.
#include <gtest/gtest.h>

#include <string>

#include "display/scroll_bars.h"
#include "host/testing/texts_testing.h"
#include "host/window_desc.h"
#include "paint_fixture.h"

namespace gridwork::testing {
namespace {

class ScrollBarsX11Test : public PaintTest {
 protected:
  bool Attached() const override { return true; }
  hosttest::HostWindowInfo Bars() { return *hosttest::HostWindowOf(Win()->hostWindow); }
  void Scroll(int32_t hReason, int32_t vReason) {
    const TmScrollMessage m{hReason, vReason, {0, 0}, Win()->hostWindow};
    SSScrollEvent(&m, sizeof m);
  }
};

TEST_F(ScrollBarsX11Test, APassLeavesThumbsForThePositionAndTheExtent) {
  // An empty sheet at the top: both thumbs at the start, nearly whole.
  EXPECT_EQ(Bars().vThumbValue, 1);
  EXPECT_EQ(Bars().hThumbValue, 1);
  const int32_t emptySize = Bars().vThumbSize;
  EXPECT_GT(emptySize, 16000);
  // A long sheet makes the thumb short; scrolling halfway moves it there.
  Number(0, 999, 1.0);
  Pass();
  EXPECT_LT(Bars().vThumbSize, emptySize);
  EXPECT_EQ(Bars().vThumbValue, 1);
  Win()->topLeft.row = 500;
  SetWinFlag(Win(), SSWinFlag::kRefit);
  Pass();
  EXPECT_NEAR(Bars().vThumbValue, (32767 - Bars().vThumbSize) / 2, 1500);
  EXPECT_EQ(Bars().hThumbValue, 1);
}

TEST_F(ScrollBarsX11Test, AnUnknownReasonIsReportedAndChangesNothing) {
  hosttest::QuietTracer(true);
  hosttest::ClearTracedLines();
  SetFlag(ctx(), ctxflag::kDisplayWanted, false);
  SetFlag(ctx(), ctxflag::kKeyboardKey);
  const SSCoord topLeft = Win()->topLeft;
  Scroll(TM_SCROLL_STEP_FORWARD, 6);
  Scroll(-1, TM_SCROLL_NONE);
  const auto lines = hosttest::TracedLines();
  hosttest::QuietTracer(false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "SSVScrollValueChanged: Unknown callback reason\n");
  EXPECT_EQ(lines[1], "SSHScrollValueChanged: Unknown callback reason\n");
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kDisplayWanted));
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kKeyboardKey));
  EXPECT_EQ(Win()->topLeft.row, topLeft.row);
  EXPECT_EQ(Win()->topLeft.column, topLeft.column);

  Scroll(TM_SCROLL_NONE, TM_SCROLL_NONE);  // a known message asks for a pass
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kDisplayWanted));
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kKeyboardKey));
}

}  // namespace
}  // namespace gridwork::testing
