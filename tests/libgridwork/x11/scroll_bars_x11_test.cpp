// Scroll bars of a painted sheet window over the fixture's X server: the
// thumbs a display pass leaves on the host's bars, and the scroll messages
// the bars send.
#include <gtest/gtest.h>
// Xlib after gtest: its macros collide with gtest's names.
#include <X11/Xlib.h>

#include <chrono>
#include <string>

#include "display/scroll_bars.h"
#include "host/tasks.h"
#include "host/testing/texts_testing.h"
#include "host/window_desc.h"
#include "interaction/key_bindings.h"
#include "interaction/message_loop.h"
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
  SetFlag(ctx(), ctxflag::kKeyDispatch);
  const SSCoord topLeft = Win()->topLeft;
  Scroll(TM_SCROLL_STEP_FORWARD, 6);
  Scroll(-1, TM_SCROLL_NONE);
  const auto lines = hosttest::TracedLines();
  hosttest::QuietTracer(false);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "SSVScrollValueChanged: Unknown callback reason\n");
  EXPECT_EQ(lines[1], "SSHScrollValueChanged: Unknown callback reason\n");
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kDisplayWanted));
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kKeyDispatch));
  EXPECT_EQ(Win()->topLeft.row, topLeft.row);
  EXPECT_EQ(Win()->topLeft.column, topLeft.column);

  Scroll(TM_SCROLL_NONE, TM_SCROLL_NONE);  // a known message asks for a pass
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kDisplayWanted));
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kKeyDispatch));
}

TEST_F(ScrollBarsX11Test, ADraggedThumbScrollsOnlyTheBarThatMoved) {
  Number(0, 999, 1.0);
  Number(60, 0, 1.0);
  Pass();
  // The host reports both thumbs halfway; only the vertical one moved since
  // it was last read, so only rows scroll although the horizontal thumb
  // stands for another column.
  Win()->desc.hThumbValue = Win()->desc.vThumbValue = 16000;
  SSTmModify(ctx(), &Win()->desc, 0);
  Win()->lastHThumbValue = 16000;
  SSReadThumbs(ctx(), 0);
  EXPECT_EQ(Win()->lastVThumbValue, 16000);
  EXPECT_EQ(Win()->topLeft.column, 0);
  EXPECT_GT(Win()->topLeft.row, 300);
  EXPECT_LT(Win()->topLeft.row, 700);
}

TEST_F(ScrollBarsX11Test, BothReasonsRunAndPagingFromTheBarKeepsTheCurrentCell) {
  Number(0, 999, 1.0);
  Number(60, 0, 1.0);
  Pass();
  Scroll(TM_SCROLL_STEP_FORWARD, TM_SCROLL_STEP_FORWARD);
  EXPECT_EQ(Win()->topLeft.row, 1);
  EXPECT_EQ(Win()->topLeft.column, 1);
  const SSCoord current = Win()->currentCell;
  Scroll(TM_SCROLL_NONE, TM_SCROLL_PAGE_FORWARD);
  EXPECT_GT(Win()->topLeft.row, 10);
  EXPECT_EQ(Win()->currentCell.row, current.row);
  EXPECT_EQ(Win()->currentCell.column, current.column);
  // The same page key from the keyboard moves the current cell with the view.
  SSHandleLogicalKeyEvent(ctx(), 37);
  EXPECT_EQ(Win()->currentCell.row, Win()->topLeft.row);
}

TEST_F(ScrollBarsX11Test, APressOnTheDownArrowScrollsOneRowAndMovesTheThumb) {
  Number(0, 60, 1.0);  // short enough that one row moves the thumb
  Pass();
  const auto info = Bars();
  const int32_t thumb = info.vThumbValue;
  XWindowAttributes a{};
  XGetWindowAttributes(test_, info.vbar, &a);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, info.vbar, DefaultRootWindow(test_), a.width / 2, a.height - 4, &x,
                        &y, &child);
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  // The bar's message, taken here with a bounded wait. The sheet's loop
  // returns on an empty queue only while a pass is due, and a resize of the
  // window arriving late clears that; it then waits for the next message
  // without limit, past any deadline of the test's.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Win()->topLeft.row == 0 && std::chrono::steady_clock::now() < deadline) {
    void* data = nullptr;
    int32_t length = 0, type = 0;
    if (WqTimedGetMessage(100, &data, &length, &type, nullptr, nullptr) != 0) continue;
    if (type == msgtype::kScroll) SSScrollEvent(data, length);
    WqMessageAbsorbed();
  }
  ASSERT_EQ(Win()->topLeft.row, 1) << "the press on the arrow scrolled nothing";
  Pass();
  EXPECT_EQ(Win()->scrRowSheetRow[0], 1);
  EXPECT_GT(Bars().vThumbValue, thumb);
  Shot("scrolled_one_row");
}

}  // namespace
}  // namespace gridwork::testing
