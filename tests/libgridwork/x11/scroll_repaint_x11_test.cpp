// The scroll repaint over the fixture's server: after a scroll of a few rows
// or columns the window shows exactly what a whole repaint at the same
// corner shows, though only the band that came into view was painted; a
// scroll by a whole screen repaints the window.
#include <vector>

#include "interaction/scroll_repaint.h"
#include "interaction/scroll_steps.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/view_record.h"
#include "paint_fixture.h"
#include "views/named_views.h"

namespace gridwork::testing {
namespace {

// Most tests here check a scroll in two ways: the counters tell whether a band or the whole window
// was painted, and the pixels tell whether the result is right. Pixels alone would also pass if
// every scroll repainted everything.
class ScrollRepaintTest : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    // Every row gets its own number, so a copy that is off by one row shows up in the pixels.
    for (int r = 0; r < 200; ++r) {
      Number(0, r, r + 1);
      if (r % 3 == 0) Text(1, r, "row text that runs on");
    }
    Pass();
  }
  // The window after a forced whole repaint at the same corner.
  gwtest::Shot Whole(const std::string& name) {
    // This paints over the scrolled picture, so a shot of that picture has to be taken first. The
    // tests expect the forced repaint not to raise Count().full.
    SetWinFlag(Win(), SSWinFlag::kFullRepaint);
    Pass();
    return Shot(name);
  }
  // ScrollGen moves the corner by the signed count, FixUpDownScroll is given only the direction,
  // and the pass then paints. The count must not be 0, which would be passed on as a scroll up.
  void Rows(int by) {
    ScrollGen(ctx(), &Win()->topLeft, 0, by, 0);
    FixUpDownScroll(ctx(), by > 0 ? 1 : -1);
    Pass();
  }
  void Columns(int by) {
    ScrollGen(ctx(), &Win()->topLeft, 1, by, 0);
    FixLeftRightScroll(ctx(), by > 0 ? 1 : -1);
    Pass();
  }
  static int Differences(const gwtest::Shot& a, const gwtest::Shot& b) {
    // Shots of different sizes give -1, so they can never pass as equal to 0.
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) n += a.rgb[i] != b.rgb[i];
    return n;
  }
  SSScrollRepaintCount& Count() { return ctx()->ui.scrollRepaint; }
};

TEST_F(ScrollRepaintTest, OneRowDownAndUpCopyPixelsAndPaintOneBand) {
  // Count() returns a reference to the live counters, so the starting values are kept in a copy.
  const SSScrollRepaintCount before = Count();
  Rows(1);
  EXPECT_EQ(Win()->topLeft.row, 1);
  EXPECT_EQ(Count().bands, before.bands + 1);
  EXPECT_EQ(Count().full, before.full);
  EXPECT_LE(Count().lastBand, 2);  // the row that was cut and the one that came in
  const gwtest::Shot scrolled = Shot("scroll_one_row_down");
  EXPECT_EQ(Differences(scrolled, Whole("scroll_one_row_down_whole")), 0);

  Rows(3);
  Rows(-2);
  // The corner went from 1 to 4 and back by two.
  EXPECT_EQ(Win()->topLeft.row, 2);
  EXPECT_EQ(Count().lastBand, 2);
  EXPECT_EQ(Count().full, before.full);
  const gwtest::Shot up = Shot("scroll_rows_up");
  EXPECT_EQ(Differences(up, Whole("scroll_rows_up_whole")), 0);
}

TEST_F(ScrollRepaintTest, OneColumnRightAndBack) {
  const SSScrollRepaintCount before = Count();
  Columns(1);
  EXPECT_EQ(Win()->topLeft.column, 1);
  EXPECT_EQ(Count().bands, before.bands + 1);
  const gwtest::Shot right = Shot("scroll_one_column_right");
  EXPECT_EQ(Differences(right, Whole("scroll_one_column_right_whole")), 0);
  Columns(-1);
  const gwtest::Shot left = Shot("scroll_one_column_left");
  EXPECT_EQ(Differences(left, Whole("scroll_one_column_left_whole")), 0);
}

TEST_F(ScrollRepaintTest, AWholeScreenScrollRepaintsTheWindow) {
  const SSScrollRepaintCount before = Count();
  // A scroll by every screen row leaves no row in view that could be copied, so the full counter
  // rises instead of the bands.
  Rows(Win()->numScrRows);
  EXPECT_EQ(Count().bands, before.bands);
  EXPECT_EQ(Count().full, before.full + 1);
  const gwtest::Shot far = Shot("scroll_whole_screen");
  EXPECT_EQ(Differences(far, Whole("scroll_whole_screen_whole")), 0);
}

TEST_F(ScrollRepaintTest, SynchronisedWindowsScrollByTheSameCount) {
  AddSecondWindow();
  ctx()->docGlobals->options |= docopt::kBit3;
  for (int i = 0; i < 2; ++i) ctx()->windows[i].topLeft.row = 0;
  // The added window shows a view of its own.
  ctx()->windows[1].view =
      static_cast<int32_t>(ssCopyView(ctx(), static_cast<uint32_t>(ctx()->windows[0].view), 0));
  // The corners start 10 rows apart, which shows that the windows share the count and not the
  // position: a scroll by 3 gives 3 and 13.
  ctx()->windows[1].topLeft.row = 10;
  Pass();
  ctx()->curWinIndex = 0;
  SSSetCurWin(ctx(), 0);
  ScrollRows(ctx(), 3);
  EXPECT_EQ(ctx()->windows[0].topLeft.row, 3);
  EXPECT_EQ(ctx()->windows[1].topLeft.row, 13);
  PageRows(ctx(), 1);
  // The length of a page depends on the window, so it is measured on the first window and then
  // expected of the second.
  const int moved = ctx()->windows[0].topLeft.row - 3;
  EXPECT_GT(moved, 1);
  EXPECT_EQ(ctx()->windows[1].topLeft.row, 13 + moved);
  ctx()->docGlobals->options &= ~docopt::kBit3;  // alone again: only the active one moves
  ScrollRows(ctx(), -1);
  EXPECT_EQ(ctx()->windows[0].topLeft.row, 2 + moved);
  EXPECT_EQ(ctx()->windows[1].topLeft.row, 13 + moved);
  Pass();
}

TEST_F(ScrollRepaintTest, FrozenTitlesStayAndHiddenRowsAreStepped) {
  // Row 1 is a title; rows 5..7 are hidden.
  const auto id = static_cast<uint32_t>(Win()->view);
  SSView* v = static_cast<SSView*>(ObjPtr(ctx(), id));
  // The spans are pairs of first and last, rows before columns. The column pairs are copied out
  // because the new row pairs are written from the start of the same array.
  const std::vector<int32_t> columns(ViewSpans(v) + 2 * v->rowSpanCount,
                                     ViewSpans(v) + 2 * (v->rowSpanCount + v->colSpanCount));
  const int16_t colSpans = v->colSpanCount;
  // Each span takes 8 bytes, two 32-bit numbers. The view is looked up again afterwards, since a
  // resize may move the object and leave the old pointer dangling.
  ASSERT_EQ(objResize(ctx(), id, static_cast<int32_t>(sizeof(SSView) + 8 * (2 + colSpans))), 0);
  v = static_cast<SSView*>(ObjPtr(ctx(), id));
  int32_t* out = ViewSpans(v);
  // Rows 2 to 4 and 8 to 32766 are visible, so the gap hides 5 to 7. Row 1 is in no span and shows
  // only as a title.
  for (int32_t r : {2, 4, 8, 32766}) *out++ = r;
  for (int32_t c : columns) *out++ = c;
  v->rowSpanCount = 2;
  v->titleRowCount = 1;
  v->titleRows[0] = 1;
  Win()->topLeft.row = 2;
  SetWinFlag(Win(), SSWinFlag::kRefit);
  // Called for its repaint only: the scroll below needs pixels already painted in the new layout
  // to copy from.
  Whole("");
  Rows(2);
  EXPECT_EQ(Win()->topLeft.row, 4);
  EXPECT_EQ(Win()->scrRowSheetRow[0], 1);
  // Screen row 0 holds the title and screen row 1 holds row 4, so the next one steps over the
  // hidden rows to 8.
  EXPECT_EQ(Win()->scrRowSheetRow[2], 8);
  const gwtest::Shot scrolled = Shot("scroll_under_titles");
  EXPECT_EQ(Differences(scrolled, Whole("scroll_under_titles_whole")), 0);
  Rows(-1);
  EXPECT_EQ(Win()->topLeft.row, 3);
  const gwtest::Shot back = Shot("scroll_under_titles_back");
  EXPECT_EQ(Differences(back, Whole("scroll_under_titles_back_whole")), 0);
  // Column A frozen too: columns scroll right of it.
  v = static_cast<SSView*>(ObjPtr(ctx(), id));
  // Two row spans fill entries 0 to 3, so entry 4 is the first column of the first column span.
  // Starting it at 1 leaves column A to the title.
  ViewSpans(v)[4] = 1;
  v->titleColCount = 1;
  v->titleCols[0] = 0;
  Win()->topLeft.column = 1;
  SetWinFlag(Win(), SSWinFlag::kRefit);
  Whole("");
  Columns(1);
  // Screen column 0 is the frozen A, so the scrolled columns begin at screen column 1.
  EXPECT_EQ(Win()->scrColSheetCol[1], 2);
  EXPECT_EQ(Differences(Shot("scroll_right_of_titles"), Whole("scroll_right_of_titles_whole")), 0);
  Columns(-1);
  EXPECT_EQ(Differences(Shot("scroll_left_of_titles"), Whole("scroll_left_of_titles_whole")), 0);
}

}  // namespace
}  // namespace gridwork::testing
