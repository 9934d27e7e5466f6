// Fitting a window to its view: zoomed heights, what a second fit reports,
// a current cell on a hidden row or column, titles that do not fit, arrays
// that hold every placed row and column, and the room left.
#include "display/window_fit.h"

#include <gtest/gtest.h>

#include "display/paint/drawing_contexts.h"
#include "layout_fixture.h"
#include "model/sheet_cells.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

class WindowFitTest : public testing::LayoutTest {};

TEST_F(WindowFitTest, ZoomedPointsTruncate) {
  struct Case {
    int points, zoom, zoomed;
  };
  for (const Case c : {Case{12, 150, 18}, Case{12, 33, 3}, Case{12, 100, 12}, Case{14, 99, 13}}) {
    g()->zoom = c.zoom;
    EXPECT_EQ(ssZoomedPoints(ctx(), c.points), c.zoomed) << c.points << " at " << c.zoom;
  }
}

TEST_F(WindowFitTest, RefitReportsTheFirstScreenRowWhoseHeightChanged) {
  EXPECT_EQ(ssVfyWindow(ctx(), 0), 0);  // everything is new
  EXPECT_EQ(ssVfyWindow(ctx(), 0), -1);
  SSSetRowHeight(ctx(), View(), 3, 20, 1);
  EXPECT_EQ(ssVfyWindow(ctx(), 0), 3);
  // With a title row in front, screen indexes count the title first.
  SetSpans({{0, 9}, {11, 32766}}, {{0, 701}});
  TitleRows({10});
  ssVfyWindow(ctx(), 0);
  EXPECT_EQ(ScreenRows()[0], 10);
  SSSetRowHeight(ctx(), View(), 3, 16, 1);
  EXPECT_EQ(ssVfyWindow(ctx(), 0), 4);
}

TEST_F(WindowFitTest, CurrentCellOnAHiddenRowOrColumnMovesToAShowableOne) {
  struct Case {
    Spans rows, columns;
    int32_t row, column, wantRow, wantColumn;
  };
  const Case cases[] = {
      {{{0, 4}, {10, 32766}}, {{0, 3}, {6, 701}}, 6, 4, 10, 6},  // the next one below or right
      {{{0, 4}}, {{0, 3}}, 6, 5, 4, 3},                          // none follows: the nearest before
      {{{0, 4}, {8, 9}}, {{0, 701}}, 9, 0, 9, 0},                // visible: stays
  };
  for (const Case& c : cases) {
    SetSpans(c.rows, c.columns);
    Win()->currentCell.row = c.row;
    Win()->currentCell.column = static_cast<int16_t>(c.column);
    ssVfyWindow(ctx(), 0);
    EXPECT_EQ(Win()->currentCell.row, c.wantRow);
    EXPECT_EQ(Win()->currentCell.column, c.wantColumn);
  }
}

TEST_F(WindowFitTest, TitleRowsThatDoNotFitBecomeOrdinaryRows) {
  // Three 12-point titles take 54 pixels (36 points) of a 40-pixel grid.
  Win()->gridHeightPx = 40;
  SetSpans({{3, 32766}}, {{0, 701}});
  TitleRows({0, 1, 2});
  ssVfyWindow(ctx(), 0);
  EXPECT_TRUE(Shown(20582));
  EXPECT_EQ(View()->titleRowCount, 2);
  EXPECT_TRUE(RowVisible(ctx(), 2, View()));
  EXPECT_EQ(ScreenRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Win()->titleRowsOnScr, 2);
}

TEST_F(WindowFitTest, ArraysHoldEveryRowAndColumnTheLayoutPlaces) {
  // Sized for 2 rows and 2 columns, the grid takes 40 one-point rows
  // (5 pixels each) and 100 columns of width 0 (their 3-pixel gaps).
  Win()->scrRowCap = 2;
  Win()->scrColCap = 2;
  Win()->gridHeightPx = 200;
  Win()->gridWidthPx = 300;
  View()->defRowHeight = 1;
  View()->defColWidth = 0;
  ssVfyWindow(ctx(), 0);
  ASSERT_EQ(Win()->numScrRows, 40);
  ASSERT_EQ(Win()->numScrCols, 100);
  EXPECT_GE(Win()->allocRows, 41);
  EXPECT_GE(Win()->allocCols, 101);
  EXPECT_EQ(Win()->scrRowSheetRow[39], 39);
  EXPECT_EQ(Win()->scrColSheetCol[99], 99);
  EXPECT_EQ(Win()->scrColSheetCol[100], -1);
  EXPECT_EQ(Win()->regionCount, 41 * 101);
  EXPECT_TRUE(cellOnScreen(ctx(), 0, 39, 99));
  EXPECT_FALSE(cellOnScreen(ctx(), 0, 40, 99));
}

TEST_F(WindowFitTest, RoomLeftIsCountedInPixels) {
  // Three 10-character columns of 83 pixels leave 415 - 249 pixels; rows
  // that run out before the bottom leave the last one whole.
  SetSpans({{0, 2}}, {{0, 2}});
  ssVfyWindow(ctx(), 0);
  EXPECT_EQ(ctx()->screen.rightRoom, 415 - 3 * 83);
  EXPECT_EQ(ctx()->screen.bottomRowWhole, 1);
  // Rows that exactly fill the grid cut the last one off.
  SetSpans({{0, 32766}}, {{0, 701}});
  Win()->gridHeightPx = 5 * 18;
  ssVfyWindow(ctx(), 0);
  EXPECT_EQ(Win()->numScrRows, 5);
  EXPECT_EQ(ctx()->screen.bottomRowWhole, 0);
  EXPECT_EQ(ctx()->screen.rightRoom, 0);
}

TEST_F(WindowFitTest, ShiftingRowsAtEitherEndTakesNothing) {
  SetSpans({{0, 6}}, {{0, 701}});
  ssVfyWindow(ctx(), 0);
  EXPECT_EQ(ShiftScreenRows(ctx(), 1), 0);
  EXPECT_EQ(ShiftScreenRows(ctx(), -1), 0);
  SetSpans({{0, 32766}}, {{0, 701}});
  ssVfyWindow(ctx(), 0);
  EXPECT_EQ(ShiftScreenRows(ctx(), 2), 2);
  EXPECT_EQ(Win()->topLeft.row, 2);
  EXPECT_EQ(Win()->scrRowSheetRow[Win()->numScrRows - 1], Win()->numScrRows + 1);
}

TEST(DashPhase, FollowsTheGridOrigin) {
  SSContext ctx{};
  SSWindowRec w{};
  ctx.curWin = &w;
  w.patOrgX = 3;
  EXPECT_EQ(GetDottedPatternOffset(&ctx, 5, 0), 0);
  EXPECT_EQ(GetDashedPatternOffset(&ctx, 5, 0), 0);
  w.patOrgY = -3;
  EXPECT_EQ(GetDashedPatternOffset(&ctx, 4, 1), 1);
}

}  // namespace
}  // namespace gridwork
