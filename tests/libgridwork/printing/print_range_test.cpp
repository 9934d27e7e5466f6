// The temporary view of a range print and the print area of a view.
#include "printing/print_range.h"

#include <gtest/gtest.h>

#include <cstring>

#include "../commands/command_fixture.h"
#include "commands/cell_values.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/named_views.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

// Builds temporary views over a cell range and checks what they show. PrintRange writes the chosen
// name into the caller's buffer and returns an index. TempView turns that index into a view by
// reading an object id from the array held under kTempViews and resolving the id to a pointer. The
// tests then ask RowVisible, ColVisible and CompViewBounds about that view.
class PrintRangeTest : public CommandTest {
 protected:
  void Put(int column, int row, double value) {
    MoxData v = WqMakeFloatData(value);
    const SSCoord at{row, static_cast<int16_t>(column), 0};
    putMoxDatumToCell(ctx_, v, &at, 0);
    WqFreeData(v);
  }
  SSView* TempView(int index) {
    const auto list = static_cast<uint32_t>(ctx_->docGlobals->handles[handle::kTempViews]);
    const auto id = static_cast<uint32_t>(zReadArray(ctx_, list, nullptr, index, nullptr));
    return static_cast<SSView*>(ObjPtr(ctx_, id));
  }
};

TEST_F(PrintRangeTest, TemporaryViewShowsTheRangeUnderTheNextFreeName) {
  const int32_t window = ctx_->curWin->view;
  // The fields run first row, last row, first column, then last column in fifth place, counted
  // from 0: rows 2 to 4 are 3 to 5 and columns 1 to 3 are B to D.
  const SSRange range{2, 4, 1, 0, 3, 0};  // B3..D5
  char name[16] = {};
  ASSERT_GE(PrintRange(ctx_, &range, nullptr, 1, name, 0, 0), 0);
  EXPECT_STREQ(name, "zzz1");
  // The buffer is emptied before the next call, so the name read afterwards is one PrintRange
  // chose and not a leftover.
  name[0] = '\0';
  ASSERT_GE(PrintRange(ctx_, &range, nullptr, 1, name, 0, 0), 0);
  EXPECT_STREQ(name, "zzz2");
  name[0] = '\0';
  const int index = PrintRange(ctx_, &range, nullptr, 1, name, 0, 0);
  ASSERT_GE(index, 0);
  EXPECT_STREQ(name, "zzz3");
  EXPECT_EQ(GetTempView(ctx_, "zzz3", 0), index);
  const SSView* v = TempView(index);
  EXPECT_NE(v->viewFlags & kViewNotWritten, 0u);
  EXPECT_EQ(RowVisible(ctx_, 1, v), 0);
  EXPECT_EQ(RowVisible(ctx_, 2, v), 1);
  EXPECT_EQ(RowVisible(ctx_, 4, v), 1);
  EXPECT_EQ(RowVisible(ctx_, 5, v), 0);
  EXPECT_EQ(ColVisible(ctx_, 0, v), 0);
  EXPECT_EQ(ColVisible(ctx_, 3, v), 1);
  EXPECT_EQ(ColVisible(ctx_, 4, v), 0);
  // The window keeps its own view.
  EXPECT_EQ(ctx_->curWin->view, window);
  EXPECT_EQ(PrintRange(ctx_, nullptr, nullptr, 1, name, 0, 0), -1);
}

TEST_F(PrintRangeTest, PrintAreaEndsAtTheLastUsedCellTheViewShows) {
  Put(1, 1, 1);                           // B2
  Put(3, 4, 2);                           // D5
  Put(6, 9, 3);                           // G10
  const SSRange range{0, 5, 0, 0, 4, 0};  // A1..E6
  char name[16] = {};
  const int index = PrintRange(ctx_, &range, nullptr, 1, name, 0, 0);
  ASSERT_GE(index, 0);
  int32_t lastRow = 0, lastColumn = 0;
  CompViewBounds(ctx_, TempView(index), &lastRow, &lastColumn);
  // G10 lies outside A1..E6 and does not count. D5 is the last used cell inside, so the bounds are
  // row 4 and column 3 although the range itself runs to row 5 and column 4.
  EXPECT_EQ(lastRow, 4);
  EXPECT_EQ(lastColumn, 3);
  const SSRange empty{20, 21, 0, 0, 1, 0};
  name[0] = '\0';
  const int none = PrintRange(ctx_, &empty, nullptr, 1, name, 0, 0);
  // Both variables still hold 4 and 3 from the call above, so the -1 values show that a view
  // without used cells writes its bounds too.
  CompViewBounds(ctx_, TempView(none), &lastRow, &lastColumn);
  EXPECT_EQ(lastRow, -1);
  EXPECT_EQ(lastColumn, -1);
}

}  // namespace
}  // namespace gridwork::testing
