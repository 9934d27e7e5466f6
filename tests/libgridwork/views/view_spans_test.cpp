// Views: visible spans under hiding and revealing, showing only listed rows
// and columns, frozen titles and the list of named views.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../model/sheet_fixture.h"
#include "host/testing/texts_testing.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "state/display_context.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;

// Drives the view functions on the current view of the sheet fixture and reads the results
// straight from its span table. Spans are inclusive, zero-based pairs of first and last index;
// kind 0 means rows and any other kind columns.
class ViewSpansTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // Messages raised while the sheet is set up must not count in a test that compares the whole
    // list.
    hosttest::ClearShownMessages();
  }
  SSView* View() { return ssCurViewPtr(ctx()); }
  // One array holds both kinds, row pairs first, so the column pairs start 2 * rowSpanCount
  // numbers in. With two row spans, the first column pair is at s[4] and s[5].
  Spans Of(int kind) {
    SSView* v = View();
    const int32_t* s = ViewSpans(v) + (kind ? 2 * v->rowSpanCount : 0);
    Spans out;
    for (int i = 0; i < (kind ? v->colSpanCount : v->rowSpanCount); ++i)
      out.emplace_back(s[2 * i], s[2 * i + 1]);
    return out;
  }
  // Rows (kind 0) of the current view set to exactly these spans.
  void SetRows(const Spans& rows) {
    RvlRows(ctx(), 0, kMaxViewRow);
    HideRows(ctx(), 0, kMaxViewRow - 1);  // leaves {32766}
    for (auto [first, last] : rows) RvlRows(ctx(), first, last);
    if (rows.empty() || rows.back().second != kMaxViewRow)
      HideRows(ctx(), kMaxViewRow, kMaxViewRow);
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : hosttest::ShownMessages()) texts.push_back(m.shown);
    return texts;
  }
};

TEST_F(ViewSpansTest, RevealAndHideKeepSpansSortedDisjointAndApart) {
  struct Case {
    const char* what;
    Spans before;
    bool hide;
    int32_t first, last;
    Spans after;
  };
  // Spans that touch are merged: revealing 6 to 9 meets 5 on one side and 10 on the other, giving
  // 0 to 20. Revealing 7 to 8 leaves 6 and 9 hidden, so three spans remain.
  const Case cases[] = {
      {"reveal between", {{0, 5}, {10, 20}}, false, 7, 8, {{0, 5}, {7, 8}, {10, 20}}},
      {"reveal joining", {{0, 5}, {7, 8}, {10, 20}}, false, 6, 9, {{0, 20}}},
      {"reveal over the gap", {{0, 5}, {10, 20}}, false, 3, 12, {{0, 20}}},
      {"hide inside", {{0, kMaxViewRow}}, true, 4, 6, {{0, 3}, {7, kMaxViewRow}}},
      {"hide a whole span", {{0, 3}, {7, kMaxViewRow}}, true, 0, 3, {{7, kMaxViewRow}}},
      {"hide over hidden rows", {{0, 5}, {10, 20}}, true, 4, 12, {{0, 3}, {13, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRows(c.before);
    ASSERT_EQ(Of(0), c.before);
    if (c.hide)
      EXPECT_EQ(HideRows(ctx(), c.first, c.last), 1);
    else
      RvlRows(ctx(), c.first, c.last);
    EXPECT_EQ(Of(0), c.after);
    EXPECT_EQ(Of(1), (Spans{{0, kMaxViewColumn}}));  // the other kind never changes
  }
}

TEST_F(ViewSpansTest, HidingEveryVisibleRowIsRefused) {
  SetRows({{7, kMaxViewRow}});
  hosttest::ClearShownMessages();
  EXPECT_EQ(HideRows(ctx(), 7, kMaxViewRow), 0);
  EXPECT_EQ(Of(0), (Spans{{7, kMaxViewRow}}));
  EXPECT_EQ(Shown(), std::vector<std::string>{"!Cannot hide all rows"});
  // Without a window the refusal still returns 0 but shows no message.
  SetFlag(ctx(), ctxflag::kWindowless);
  hosttest::ClearShownMessages();
  EXPECT_EQ(HideCols(ctx(), 0, kMaxViewColumn), 0);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ViewSpansTest, HidingTheTopRowMovesItPastTheRange) {
  // Row 5 lies within the hidden 3 to 8, so the window must start at 9, the first row after them.
  ctx()->curWin->topLeft.row = 5;
  ASSERT_EQ(HideRows(ctx(), 3, 8), 1);
  EXPECT_EQ(ctx()->curWin->topLeft.row, 9);
}

TEST_F(ViewSpansTest, SwappingHiddenAndVisible) {
  EXPECT_EQ(AnyHidden(ctx(), 0), 0);
  EXPECT_EQ(AnyHidden(ctx(), 1), 0);
  SetRows({{0, 5}, {10, 20}});
  HideReverse(ctx(), 0);
  EXPECT_EQ(Of(0), (Spans{{6, 9}, {21, kMaxViewRow}}));
  // A plain swap here would leave no visible column.
  HideReverse(ctx(), 1);  // nothing hidden: stays fully visible
  EXPECT_EQ(Of(1), (Spans{{0, kMaxViewColumn}}));
  HideCols(ctx(), 4, 4);
  EXPECT_EQ(AnyHidden(ctx(), 1), 1);
}

TEST_F(ViewSpansTest, ViewSelectShowsOnlyTheListedRowsAndColumns) {
  struct Case {
    const char* list;
    Spans rows, columns;
  };
  // Lists count rows from 1 and spans from 0, so "3-5" becomes 2 to 4 and "B-D" 1 to 3. A list
  // without columns leaves them all visible.
  for (const Case& c :
       {Case{"3-5", {{2, 4}}, {{0, kMaxViewColumn}}}, Case{"B-D,3-5", {{2, 4}}, {{1, 3}}}}) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(ViewSelect(ctx(), c.list), 1);
    EXPECT_EQ(Of(0), c.rows);
    EXPECT_EQ(Of(1), c.columns);
    EXPECT_EQ(ctx()->curWin->topLeft.row, c.rows[0].first);
  }
}

TEST_F(ViewSpansTest, ViewAnyRangesWritesACellAsItsRowAndColumn) {
  MoxData args = WqAddStrToArray(WqMakeArray(0), 0, "C4");
  EXPECT_EQ(ViewAnyRanges(ctx(), args), 1);
  EXPECT_EQ(Of(0), (Spans{{3, 3}}));
  EXPECT_EQ(Of(1), (Spans{{2, 2}}));
  WqFreeData(args);
  args = WqAddStrToArray(WqMakeArray(0), 0, "C4,%%");
  EXPECT_EQ(ViewAnyRanges(ctx(), args), 0);
  // The failed call leaves its error pending in the context, so the test frees it at the end.
  EXPECT_EQ(ctx()->display.pendingError.number, 20575);
  WqFreeData(args);
  ssFreePendingMacroError(ctx());
}

TEST_F(ViewSpansTest, TitleListsStaySortedAndHoldTen) {
  // Column -1 marks a row title. The second 2 succeeds without being added, hence three titles
  // from four calls.
  for (int32_t row : {5, 2, 9, 2}) {
    const SSCoord cell{row, -1, 0};
    EXPECT_EQ(SetATitle(ctx(), &cell), 1);
  }
  const SSView* v = View();
  ASSERT_EQ(v->titleRowCount, 3);
  EXPECT_EQ(std::vector<int>(v->titleRows, v->titleRows + 3), (std::vector<int>{2, 5, 9}));
  for (int16_t column = 0; column < 10; ++column) {
    // With a real column the cell goes to the column list only: row 0 does not become a title, as
    // the spans after HideTitles show.
    const SSCoord cell{0, column, 0};
    ASSERT_EQ(SetATitle(ctx(), &cell), 1);
  }
  const SSCoord eleventh{0, 20, 0};
  EXPECT_EQ(SetATitle(ctx(), &eleventh), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"!Too many title columns"});
  HideTitles(ctx());
  EXPECT_EQ(Of(0), (Spans{{0, 1}, {3, 4}, {6, 8}, {10, kMaxViewRow}}));
  const SSCoord five{5, -1, 0};
  RstATitle(ctx(), &five);
  EXPECT_EQ(View()->titleRowCount, 2);
}

TEST_F(ViewSpansTest, OnlyMainViewsGiveNoNamedViews) {
  // Starts at -1 so that the 0 expected below can only come from the call.
  int32_t count = -1;
  EXPECT_EQ(getJustNamedViews(ctx(), 1, &count, 0), nullptr);
  EXPECT_EQ(count, 0);
  char** all = getJustNamedViews(ctx(), 0, &count, 0);
  ASSERT_GT(count, 0);
  ASSERT_NE(all, nullptr);
  // The caller owns both the names and the array, and the names go first because they are reached
  // through it.
  for (int32_t i = 0; i < count; ++i) TaskFree(task_, all[i]);
  TaskFree(task_, all);
}

}  // namespace
}  // namespace gridwork::testing
