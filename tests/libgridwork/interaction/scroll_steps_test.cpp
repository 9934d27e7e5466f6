// Stepping over visible rows and columns, the page keys and placing a
// window on a go-to target, over a laid-out window whose view's spans and
// titles are set directly.
#include "interaction/scroll_steps.h"

#include <gtest/gtest.h>

#include "../display/layout_fixture.h"
#include "display/window_fit.h"
#include "model/ss_context.h"

namespace gridwork::testing {
namespace {

// Each test sets the visible lines itself: SetSpans takes the visible row ranges, then the column
// ranges, zero-based with both ends included, 32766 and 701 being the last row and column. What
// lies between two ranges is hidden, so a step must jump it.
class ScrollStepsTest : public LayoutTest {
 protected:
  // A window showing `rows` whole rows of 18 pixels.
  void Rows(int rows) {
    // An exact multiple of the row height leaves no partly shown row. ssVfyWindow has to follow,
    // because numScrRows, which the tests assert before paging, is worked out from the height.
    Win()->gridHeightPx = rows * 18;
    ssVfyWindow(ctx(), 0);
  }
};

TEST_F(ScrollStepsTest, ScrollGenStepsOverHiddenRowsAndStopsAtTheEnd) {
  SetSpans({{0, 2}, {6, 32766}}, {{0, 701}});
  struct Case {
    int32_t row;
    int count;
    int32_t want;
    int result;
  };
  // Rows 3 to 5 are hidden. From hidden row 4 the first step lands on 6 and the second on 7; from
  // 7 three steps back pass 6 and 2 and reach 1. The result is 1 when every step was taken, and 0
  // for a zero count or a move cut short by the sheet's end.
  const Case cases[] = {
      {2, 1, 6, 1}, {6, -1, 2, 1}, {32765, 5, 32766, 0}, {4, 0, 4, 0},
      {4, 1, 6, 1}, {4, 2, 7, 1},  {0, -1, 0, 0},        {7, -3, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << " by " << c.count);
    SSCoord at{c.row, 0, 0};
    EXPECT_EQ(ScrollGen(ctx(), &at, 0, c.count, 0), c.result);
    EXPECT_EQ(at.row, c.want);
  }
}

TEST_F(ScrollStepsTest, ScrollGenMovesColumnsAndTheCurrentCellFollows) {
  SetSpans({{0, 32766}}, {{0, 1}, {4, 701}});
  SSCoord corner{0, 1, 0};
  Win()->currentCell = SSCoord{0, 0, 0};
  // Columns 2 and 3 are hidden, so two steps take the corner from 1 over 4 to 5.
  EXPECT_EQ(ScrollGen(ctx(), &corner, 1, 2, 1), 1);
  EXPECT_EQ(corner.column, 5);
  EXPECT_EQ(Win()->currentCell.column, 4);  // two visible steps from column 0
  EXPECT_TRUE(WinFlag(Win(), SSWinFlag::kCurrentCellMoved));
}

TEST_F(ScrollStepsTest, PageRowsKeepsOneRowOfTheOldPage) {
  SetSpans({{0, 32766}}, {{0, 701}});
  TitleRows({0, 1});
  Win()->topLeft.row = 2;
  Rows(30);
  ASSERT_EQ(Win()->numScrRows, 30);
  // A page is the 30 rows less the two titles and the one row kept: 2 + 27 = 29.
  PageRows(ctx(), 1);
  EXPECT_EQ(Win()->topLeft.row, 29);  // 27 visible rows on
  PageRows(ctx(), -1);
  EXPECT_EQ(Win()->topLeft.row, 2);
}

TEST_F(ScrollStepsTest, PageRowsOnSmallWindowsMovesOneRow) {
  SetSpans({{0, 32766}}, {{0, 701}});
  // Keeping one row leaves a step of 1 for two rows but 0 for one row, where a page must still
  // advance by one.
  for (int shown : {2, 1}) {
    SCOPED_TRACE(shown);
    Win()->topLeft.row = 10;
    Rows(shown);
    ASSERT_EQ(Win()->numScrRows, shown);
    PageRows(ctx(), 1);
    EXPECT_EQ(Win()->topLeft.row, 11);
  }
}

TEST_F(ScrollStepsTest, PageRowsOnTheLastPageMovesAndRepaintsNothing) {
  SetSpans({{0, 32766}}, {{0, 701}});
  Win()->topLeft.row = 32766;
  Rows(10);
  // Both flags are cleared after the layout calls, so that a flag found set below can only come
  // from PageRows.
  SetWinFlag(Win(), SSWinFlag::kFullRepaint, false);
  SetFlag(ctx(), ctxflag::kDisplayWanted, false);
  PageRows(ctx(), 1);
  EXPECT_EQ(Win()->topLeft.row, 32766);
  EXPECT_FALSE(WinFlag(Win(), SSWinFlag::kFullRepaint));
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kDisplayWanted));
}

TEST_F(ScrollStepsTest, SetTopLeftPutsTheTargetOneInFromTheCornerOnVisibleLines) {
  SetSpans({{0, 5}, {9, 32766}}, {{0, 701}});
  Win()->currentCell = SSCoord{20, 7, 0};
  SetTopLeft(ctx());
  EXPECT_EQ(Win()->topLeft.row, 19);
  EXPECT_EQ(Win()->topLeft.column, 6);
  Win()->currentCell = SSCoord{9, 0, 0};  // row 8 is hidden: the next visible one
  SetTopLeft(ctx());
  EXPECT_EQ(Win()->topLeft.row, 9);
  // Column 0 has no column before it, so the corner stays on the target's own column.
  EXPECT_EQ(Win()->topLeft.column, 0);
  SetSpans({{0, 5}}, {{0, 701}});  // nothing visible after: back to the last visible row
  Win()->currentCell = SSCoord{12, 0, 0};
  SetTopLeft(ctx());
  EXPECT_EQ(Win()->topLeft.row, 5);
}

TEST_F(ScrollStepsTest, TitleRowsCountAsReallyVisible) {
  // Row 1 lies outside the visible span, so only its being a title can make it count as visible.
  SetSpans({{5, 32766}}, {{0, 701}});
  TitleRows({1});
  const SSCoord hidden{2, 0, 0}, title{1, 3, 0}, shown{6, 3, 0};
  EXPECT_EQ(isCellReallyVisible(ctx(), &hidden, nullptr), 0);
  EXPECT_EQ(isCellReallyVisible(ctx(), &title, nullptr), 1);
  EXPECT_EQ(isCellReallyVisible(ctx(), &shown, nullptr), 1);
  Win()->topLeft.row = 5;
  ssVfyWindow(ctx(), 0);
  EXPECT_EQ(get_row_title_height(ctx()), 18);
  EXPECT_EQ(get_col_title_width(ctx()), 0);
}

}  // namespace
}  // namespace gridwork::testing
