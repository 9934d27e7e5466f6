// Views after rows are deleted or inserted: visible spans, manual page
// breaks, and the window of a deleted sheet.
#include "restructure/view_moves.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/object_heap.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "restructure/insert_delete.h"
#include "restructure_fixture.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;

// The tests give the current window's view a set of visible spans or page breaks, run a row or
// sheet change, and read the view back. Spans are pairs of first and last row, both inclusive,
// kept in the view's own heap block with the row pairs ahead of the column pairs. V looks the view
// up by id on every use, since a resize may move the block.
class ViewMovesTest : public RestructureTest {
 protected:
  uint32_t View() { return static_cast<uint32_t>(ctx()->curWin->view); }
  SSView* V() { return static_cast<SSView*>(ObjPtr(ctx(), View())); }
  void SetRowSpans(const Spans& rows) {
    // A span is two 32-bit numbers, 8 bytes, and one extra pair is reserved for the column span:
    // four row spans need 40 bytes.
    const int32_t size = static_cast<int32_t>(sizeof(SSView) + 8 * (rows.size() + 1));
    ASSERT_EQ(objResize(ctx(), View(), size), 0);
    // The pointer is taken after the resize, because one taken earlier could point into the old
    // block.
    int32_t* s = ViewSpans(V());
    for (const auto& [first, last] : rows) *s++ = first, *s++ = last;
    *s++ = 0, *s++ = 701;
    // The counts must match the pairs just written, as the column span is found by skipping the
    // row spans.
    V()->rowSpanCount = static_cast<int16_t>(rows.size());
    V()->colSpanCount = 1;
  }
  Spans RowSpans() {
    Spans out;
    const int32_t* s = ViewSpans(V());
    for (int i = 0; i < V()->rowSpanCount; ++i) out.emplace_back(s[2 * i], s[2 * i + 1]);
    return out;
  }
  std::vector<int32_t> Breaks() {
    std::vector<int32_t> out;
    const auto list = static_cast<uint32_t>(V()->pageBreaks);
    for (int32_t i = 0; list != 0 && i < zSizeArray(ctx(), list); ++i)
      out.push_back(zReadArray(ctx(), list, nullptr, i, nullptr));
    return out;
  }
};

TEST_F(ViewMovesTest, DeletedRowsCloseTheSpans) {
  SetRowSpans({{0, 1}, {3, 6}, {8, 9}, {11, 20}});
  // {3, 6} loses its last two rows, {8, 9} moves up to {5, 6} and {11, 20} to {8, 17}.
  MvvDelGen(ctx(), View(), 5, 3, 0);                        // rows 5..7
  EXPECT_EQ(RowSpans(), (Spans{{0, 1}, {3, 6}, {8, 17}}));  // {3, 4} and {5, 6} touch
  SetRowSpans({{0, 2}, {5, 7}, {9, 20}});
  // {5, 7} lies wholly inside the deleted rows and disappears, while {9, 20} moves up by 3.
  MvvDelGen(ctx(), View(), 5, 3, 0);
  EXPECT_EQ(RowSpans(), (Spans{{0, 2}, {6, 17}}));
  SetRowSpans({{0, 32766}});
  // A span reaching 32766 keeps its end and does not shrink to 32763.
  MvvDelGen(ctx(), View(), 5, 3, 0);
  EXPECT_EQ(RowSpans(), (Spans{{0, 32766}}));
}

TEST_F(ViewMovesTest, InsertedRowsWidenTheSpanTheyFallInto) {
  SetRowSpans({{0, 5}, {10, 20}, {30, 40}});
  // Row 10 is the first row of {10, 20}, and that already counts as inside: the span grows instead
  // of moving.
  MvvInsGen(ctx(), View(), 10, 3, 0);
  EXPECT_EQ(RowSpans(), (Spans{{0, 5}, {10, 23}, {33, 43}}));
  SetRowSpans({{0, 5}, {12, 20}});
  // Here row 10 lies between two spans, so {12, 20} moves down whole and the new rows 10..12
  // belong to no span.
  MvvInsGen(ctx(), View(), 10, 3, 0);
  EXPECT_EQ(RowSpans(), (Spans{{0, 5}, {15, 23}}));
}

TEST_F(ViewMovesTest, RowBreaksFollowRowsAndColumnBreaksStay) {
  Enter("A1", "1");
  V()->pageBreaks = static_cast<int32_t>(xMakeArray(ctx(), 4, 0, 4, 4, 1));
  // A column break is stored as the complement of its column, so a negative entry such as ~3 marks
  // a column and 40 a row.
  for (const int32_t b : {40, ~3})
    zWriteArray(ctx(), static_cast<uint32_t>(V()->pageBreaks), -1, &b);
  SSRange rows{4, 6, 0, 0, 0, 0};
  ASSERT_EQ(DeleteRows(ctx(), &rows), 1);
  EXPECT_EQ(Breaks(), (std::vector<int32_t>{37, ~3}));
  SSRange at{0, 0, 0, 0, 0, 0};
  ASSERT_EQ(InsertRows(ctx(), &at, 6), 1);
  // Three rows deleted above took 40 to 37, and six inserted at the top take it to 43.
  EXPECT_EQ(Breaks(), (std::vector<int32_t>{43, ~3}));
}

TEST_F(ViewMovesTest, AWindowOfADeletedSheetShowsSheetZero) {
  mkplate(ctx(), 3);
  Enter("C:A1", "1");
  ctx()->curWin->currentCell = Addr("C:B2");
  SSRange sheet{0, 0, 0, 2, 0, 2};
  ASSERT_EQ(DeleteSheets(ctx(), &sheet), 1);
  EXPECT_EQ(ctx()->curWin->currentCell.sheet, 0);
  // The next check reads through this pointer, so the window must still have a live view.
  ASSERT_NE(V(), nullptr);
  EXPECT_EQ(V()->sheet, 0);
}

}  // namespace
}  // namespace gridwork::testing
