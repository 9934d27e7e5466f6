// The drawing layer and the grid over a real window: XOR highlighting, the
// grid lines a style draws, and what closing a window gives back.
#include "sheet_window_fixture.h"

#include <algorithm>

#include "display/paint/grid_headers.h"
#include "display/pointer_shapes.h"
#include "display/window_fit.h"
#include "display/window_regions.h"
#include "display/window_sizing.h"
#include "model/units.h"
#include "model/view_record.h"

namespace gridwork {
namespace {

// Calls the drawing functions directly on a main window and judges them by the pixels read back
// from the screen. SetUp fixes the character width and window size before the layout is made, so
// LineRightOf can work out where a grid line must lie. The grid line tests clear the window first,
// so the black pixels they count come from the one call under test. The last test closes the
// window itself and compares host counts taken before and after.
class DrawingLayerTest : public testing::SheetWindowTest {
 protected:
  void SetUp() override {
    SheetWindowTest::SetUp();
    MakeMainWindow();
    // A window of known size and characters, whatever the screen's fonts.
    ctx()->units.charWidthPx = 8;
    // Derived from the same 8 pixels, so the width in mils agrees with the one in pixels.
    ctx()->units.charWidthMils = SSxpixtomil(ctx(), 8);
    Win()->desc.width = 6000;
    Win()->desc.height = 4000;
    SSTmModify(ctx(), &Win()->desc, 0);
    SSRedefineWinRegions(ctx(), Win());
    ASSERT_EQ(GorchWindow(ctx()), 0);
    VfyWindow(ctx());
  }
  SSView* View() { return static_cast<SSView*>(ObjPtr(ctx(), static_cast<uint32_t>(Win()->view))); }
  // x of the grid line right of screen column c.
  int32_t LineRightOf(int c) {
    // Starts one pixel left of the grid and adds 3 pixels plus 8 per character for each column.
    // Two columns 9 characters wide give gridLeft - 1 + 2 * 75 = gridLeft + 149. The 8 must match
    // the charWidthPx set in SetUp.
    int32_t x = Win()->gridLeft - 1;
    for (int k = 0; k <= c; ++k) x += 3 + Win()->scrColWidth[k] * 8;
    return x;
  }
  // Cut to 24 bits to compare with the colours of a shot.
  unsigned long Black() { return SSFgPixel & 0xffffff; }
};

TEST_F(DrawingLayerTest, XorTwiceRestoresThePicture) {
  // Grid lines are drawn first, so the picture to be restored is more than a blank area.
  NewGridLines(ctx(), 0, Win()->numScrRows, 0, Win()->numScrCols);
  const gwtest::Shot before = Screen(Win()->hostWindow);
  ss_highlight_region(ctx(), Win()->xWindow, ctx()->screen.dspGC, 60, 40, 50, 30);
  const gwtest::Shot once = Screen(Win()->hostWindow);
  gwtest::WritePng(once, gwtest::ShotPath("xor_once"));
  // Every pixel of the rectangle changed, and none outside it.
  int changed = 0;
  for (int y = 0; y < once.height; ++y)
    for (int x = 0; x < once.width; ++x) changed += once.at(x, y) != before.at(x, y);
  EXPECT_EQ(changed, 50 * 30);
  // XOR with all 24 bits set inverts a colour, 0xffffff becoming 0, and a second XOR gives the
  // first value back.
  EXPECT_EQ(once.at(60, 40), before.at(60, 40) ^ 0xffffffu);
  ss_highlight_region(ctx(), Win()->xWindow, ctx()->screen.dspGC, 60, 40, 50, 30);
  EXPECT_EQ(Screen(Win()->hostWindow).rgb, before.rgb);
}

TEST_F(DrawingLayerTest, StyleZeroWithTwoTitleColumnsDrawsOnlyTheDoubleLine) {
  g()->gridStyle = 0;
  // The row spans come first with two entries each, so this index is the start of the first column
  // span. It moves to column 2, past the titles.
  ViewSpans(View())[2 * View()->rowSpanCount] = 2;  // columns 0 and 1 are titles
  View()->titleColCount = 2;
  View()->titleCols[0] = 0;
  View()->titleCols[1] = 1;
  VfyWindow(ctx());
  // Checked before drawing, since the double line is expected right of the last title column on
  // the screen.
  ASSERT_EQ(Win()->titleColsOnScr, 2);
  clear_block(ctx(), 0, 0, Win()->widthPx + 1, Win()->heightPx + 1);
  NewColGrids(ctx(), 0, Win()->numScrCols, 0, Win()->numScrRows);
  const gwtest::Shot shot = Screen(Win()->hostWindow);
  gwtest::WritePng(shot, gwtest::ShotPath("grid_style0_titles"));
  const int y = Win()->gridTop + 5;
  const int32_t line = LineRightOf(1);
  EXPECT_EQ(shot.at(line, y), Black());
  EXPECT_EQ(shot.at(line - 1, y), Black());
  // Counts black along one pixel row from the grid's left edge to the window's right edge; the two
  // pixels found above must be the only ones.
  EXPECT_EQ(shot.count(Win()->gridLeft, y, shot.width - Win()->gridLeft, 1, Black()), 2);
}

TEST_F(DrawingLayerTest, WithoutHeadersASolidLineLiesAboveTheFirstRow) {
  g()->gridStyle = 0;
  // The flag is set before the layout is made again, so gridTop is the one without headers.
  SetWinFlag(Win(), SSWinFlag::kHeadersHidden);
  destroyRowColWin(ctx());
  ASSERT_EQ(GorchWindow(ctx()), 0);
  VfyWindow(ctx());
  clear_block(ctx(), 0, 0, Win()->widthPx + 1, Win()->heightPx + 1);
  NewRowGrids(ctx(), 0, Win()->numScrRows, 0, Win()->numScrCols);
  const gwtest::Shot shot = Screen(Win()->hostWindow);
  gwtest::WritePng(shot, gwtest::ShotPath("grid_no_headers"));
  const int32_t x1 = LineRightOf(Win()->numScrCols - 1);
  const int y = Win()->gridTop - 1;
  // The last column's line may lie beyond the window, so the expected length is capped at the
  // shot's width.
  EXPECT_EQ(shot.count(0, y, x1, 1, Black()), std::min(x1, shot.width));
  // Covers the grid from its first pixel row but leaves out the last two: with a height of 100, 98
  // rows are checked.
  EXPECT_EQ(shot.count(0, y + 1, x1, Win()->gridHeightPx - 2, Black()), 0);
  EXPECT_EQ(NewColDesc(ctx(), 0, 1), 0);
}

TEST_F(DrawingLayerTest, ClosingTheWindowRaisesNoErrorAndFreesWhatItHeld) {
  const size_t cursors = hosttest::BoundCursors();
  const size_t widgets = hosttest::LiveWidgets();
  SSChangePointer(ctx(), 1);
  SSChangePointer(ctx(), 11);
  EXPECT_EQ(hosttest::BoundCursors(), cursors + 2);
  // Kept from before the close, to ask the host about this window afterwards.
  const int16_t host = Win()->hostWindow;
  ssFreeWindowParts(ctx(), 0);
  // X errors arrive asynchronously, so the sync comes before the error count is read.
  WqSync();
  EXPECT_FALSE(hosttest::HostWindowOf(host));
  EXPECT_LT(hosttest::LiveWidgets(), widgets);
  // The record is still read after its window has gone, so its pointers must be null and not
  // merely freed.
  EXPECT_EQ(Win()->wholeRgn, nullptr);
  EXPECT_EQ(Win()->workRgn, nullptr);
  EXPECT_EQ(Win()->scratchRgn, nullptr);
  EXPECT_EQ(ctx()->screen.dspGC, nullptr);
  EXPECT_EQ(ctx()->screen.xorGC, nullptr);
  EXPECT_EQ(Win()->lineEditor.gc, nullptr);
  EXPECT_EQ(hosttest::BoundCursors(), cursors + 1);  // "left right " is the host's
  EXPECT_EQ(hosttest::XErrors(), 0u);
}

}  // namespace
}  // namespace gridwork
