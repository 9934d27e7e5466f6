// The rules of painting that need no screen: rectangle intersection and
// the damage of a row, the screen cell under a pixel, which of two borders
// wins, what clearing keeps, the block of changed borders, the highlight
// state a selection leaves, and what the display pass reads and drops.
#include <gtest/gtest.h>

#include "display/borders/border_painting.h"
#include "display/paint/cell_text_draw.h"
#include "display/paint/display_pass.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "display/paint/partial_repaint.h"
#include "display/paint/selection_highlight.h"
#include "display/paint/window_clearing.h"
#include "display/screen_regions.h"
#include "host/testing/texts_testing.h"
#include "host/texts.h"
#include "layout_fixture.h"
#include "model/attr_pool.h"
#include "model/formats/colour_table.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

class PaintingRulesTest : public testing::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    SSSetDefaultColors(ctx(), &g()->colorTable);
    ssVfyWindow(ctx(), 0);
    ASSERT_GE(Win()->numScrRows, 5);
    ASSERT_GE(Win()->numScrCols, 4);
  }
  uint8_t& State(int c, int r) { return Win()->rgnHilite[ScreenCordToRgnId(ctx(), c, r)]; }
  void Mark(const SSRange& r) {
    zWriteArray(ctx(), static_cast<uint32_t>(Win()->selection), -1, &r);
  }
  int White() { return SSGetColorIndexFromName(ctx(), "White"); }
  int Black() { return SSGetColorIndexFromName(ctx(), "Black"); }
};

TEST_F(PaintingRulesTest, IntersectionWidthIsTheFarEdgesLessTheNearOnes) {
  const SSRect a{0, 0, 10, 10}, b{5, 5, 10, 10};
  SSRect out{};
  EXPECT_EQ(SSGetIntSectRect(ctx(), &a, &b, &out), 5);
  EXPECT_EQ(out.x, 5);
  EXPECT_EQ(out.y, 5);
  EXPECT_EQ(out.width, 5);
  EXPECT_EQ(out.height, 5);
  const SSRect apart{20, 20, 4, 4};
  EXPECT_EQ(SSGetIntSectRect(ctx(), &a, &apart, &out), 0);
  EXPECT_EQ(out.width, 0);
  SSRect same = a;
  SSGetIntSectRect(ctx(), &same, &b, &same);  // out may be one of the inputs
  EXPECT_EQ(same.width, 5);
}

TEST_F(PaintingRulesTest, DamageAtXZeroIsKept) {
  SSDamage& d = ctx()->screen.damage;
  d = SSDamage{0, 0, 0, 0, 1};
  SSSetDamRect(ctx(), 0, 4, 10, 6);
  SSSetDamRect(ctx(), 20, 2, 5, 5);
  EXPECT_EQ(d.empty, 0);
  EXPECT_EQ(d.left, 0);  // the first rectangle, at x 0, is not lost
  EXPECT_EQ(d.top, 2);
  EXPECT_EQ(d.right, 25);
  EXPECT_EQ(d.bottom, 10);
}

TEST_F(PaintingRulesTest, PixelsInTheHeadersAreNoCellAndBelowTheLastRowIsTheLastRow) {
  int16_t row = 0, col = 0;
  XYtoCoordinate(ctx(), 10, 10, &row, &col);  // the corner
  EXPECT_EQ(row, -1);
  EXPECT_EQ(col, -1);
  XYtoCoordinate(ctx(), 40 + 5, 20 + 5, &row, &col);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 0);
  XYtoCoordinate(ctx(), 40 + 5, 5000, &row, &col);
  EXPECT_EQ(row, Win()->numScrRows - 1);
}

TEST_F(PaintingRulesTest, WhichOfTwoBordersWins) {
  const int red = SSGetColorIndexFromName(ctx(), "Red");
  ASSERT_GE(red, 0);
  ASSERT_GE(White(), 0);
  ASSERT_GE(Black(), 0);
  struct Case {
    SSBorderWord a, b, winner;
  };
  const SSBorderWord thinRed = MakeBorderWord(1, red), thickBlack = MakeBorderWord(3, Black());
  const SSBorderWord thinWhite = MakeBorderWord(1, White()), thinBlack = MakeBorderWord(1, Black());
  const SSBorderWord thinBlack2 = MakeBorderWord(1, 253), dashed = MakeBorderWord(4, Black());
  const SSBorderWord medium = MakeBorderWord(2, Black());
  const Case cases[] = {
      {thinRed, thickBlack, thickBlack},
      {thickBlack, thinRed, thickBlack},  // 3 pixels beat 1
      {thinWhite, thinBlack, thinWhite},
      {thinBlack, thinWhite, thinWhite},  // the brighter
      {thinBlack, thinBlack2, thinBlack2},
      {thinBlack2, thinBlack, thinBlack},  // equal: the second
      {dashed, medium, medium},
      {dashed, thinBlack, dashed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetOneFromTwo(ctx(), c.a, c.b), c.winner) << std::hex << c.a << " " << c.b;
}

TEST_F(PaintingRulesTest, ClearingTheGridKeepsTheHeaderHighlight) {
  State(-1, 1) = 1;  // a pressed row header
  State(2, -1) = 1;  // a pressed column header
  State(1, 1) = 0xD1;
  Win()->scrCellId[0] = 77;
  ClearGrid(ctx());
  EXPECT_EQ(State(-1, 1), 1);
  EXPECT_EQ(State(2, -1), 1);
  EXPECT_EQ(State(1, 1), 0);
  EXPECT_EQ(Win()->scrCellId[0], 0);
  EXPECT_EQ(Win()->cursorRgn, -1);
  EXPECT_TRUE(WinFlag(Win(), SSWinFlag::kMarksRedisplay));
}

TEST_F(PaintingRulesTest, ChangedBordersGiveTheirBoundingBlock) {
  SSRange range{};
  EXPECT_EQ(getDamagedBordersRng(ctx(), &range), 0);
  EXPECT_EQ(range.firstRow, Win()->numScrRows);
  EXPECT_EQ(range.lastRow, -1);
  uint8_t borders[16] = {1, 1, 253, 0};
  for (auto [column, row] : {std::pair{1, 2}, std::pair{3, 1}}) {
    const uint32_t id = PutNumber(column, row, 0, 1.0);
    ssSetCellBorders(ctx(), CellPtr(ctx(), id), borders);
  }
  EXPECT_EQ(getDamagedBordersRng(ctx(), &range), 2);
  EXPECT_EQ(range.firstRow, 1);
  EXPECT_EQ(range.lastRow, 2);
  EXPECT_EQ(range.firstColumn, 1);
  EXPECT_EQ(range.lastColumn, 3);
}

TEST_F(PaintingRulesTest, AMarkedBlockLeavesItsGapsInTheStateBytes) {
  Mark(SSRange{1, 3, 1, 0, 3, 0});
  DspMarked(ctx());
  using namespace hilite;
  EXPECT_EQ(State(1, 1), kInterior);                          // first row and column: no gaps
  EXPECT_EQ(State(2, 1), kInterior | kLeftGap);               // first row: the gap on the left
  EXPECT_EQ(State(1, 2), kInterior | kTopGap);                // first column: the gap above
  EXPECT_EQ(State(3, 3), kInterior | kLeftCorner | kTopGap);  // inside: both, and the corner
  EXPECT_EQ(State(0, 0), 0);
  EXPECT_EQ(State(4, 4), 0);
  EXPECT_FALSE(WinFlag(Win(), SSWinFlag::kMarksRedisplay));
  RmvLiftMarks(ctx());
  for (int id = 0; id < Win()->regionCount; ++id) EXPECT_EQ(Win()->rgnHilite[id], 0) << id;
}

TEST_F(PaintingRulesTest, TitleRowsAndColumnsAreNeverHighlighted) {
  Win()->titleRowsOnScr = 1;
  Win()->titleColsOnScr = 1;
  Mark(SSRange{0, 2, 0, 0, 2, 0});
  DspMarked(ctx());
  EXPECT_EQ(State(0, 0), 0);
  EXPECT_EQ(State(1, 0), 0);
  EXPECT_EQ(State(0, 2), 0);
  // The first scrolled row and column show no gap towards the titles.
  EXPECT_EQ(State(1, 1), hilite::kInterior);
  EXPECT_EQ(State(2, 2), hilite::kInterior | hilite::kLeftCorner | hilite::kTopGap);
}

TEST_F(PaintingRulesTest, WithoutDisplayNeededThePassReadsAndChangesNothing) {
  Win()->sheetShown = 2;  // a sheet the current cell is not on
  SetWinFlag(Win(), SSWinFlag::kRefit);
  SetFlag(ctx(), ctxflag::kDisplayWanted, false);
  SSUpdateDisplay(ctx());
  EXPECT_EQ(Win()->currentCell.sheet, 0);
  EXPECT_TRUE(WinFlag(Win(), SSWinFlag::kRefit));
}

TEST_F(PaintingRulesTest, AFullRedrawDropsThePendingDamagedBorders) {
  SetWinFlag(Win(), SSWinFlag::kFullRepaint);
  SetWinFlag(Win(), SSWinFlag::kDamagedBorders);
  SetFlag(ctx(), ctxflag::kDisplayWanted);
  SSUpdateDisplay(ctx());
  EXPECT_FALSE(WinFlag(Win(), SSWinFlag::kFullRepaint));
  EXPECT_FALSE(WinFlag(Win(), SSWinFlag::kDamagedBorders));
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kDisplayWanted));
  EXPECT_EQ(ctx()->display.passTimestamp, -1.0);
}

// A text the text object cannot show (this window has no drawable) is
// traced, and the painting goes on.
TEST_F(PaintingRulesTest, AnImageTextThatCannotBeShownIsTracedAndTheCallReturns) {
  hosttest::QuietTracer(true);
  hosttest::ClearTracedLines();
  WQTrace = 1;
  drawImgText(ctx(), "cannot", 100, 100, 0, 0, "Helvetica", 10, 0, 0, 253, 0, 0, nullptr);
  drawImgText(ctx(), "again", 100, 100, 0, 0, "Helvetica", 10, 0, 0, 253, 0, 0, nullptr);
  WQTrace = 0;
  hosttest::QuietTracer(false);
  int traced = 0;
  for (const std::string& line : hosttest::TracedLines())
    traced += line.find("drawing text: ") == 0;
  EXPECT_EQ(traced, 2);
}

}  // namespace
}  // namespace gridwork
