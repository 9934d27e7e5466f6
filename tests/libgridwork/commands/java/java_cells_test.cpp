// Cells and views for the Java client: noting changed cells in the column
// bit sets, client extents and the partial reload beyond them, batches,
// panes, the range information and view descriptions, entering a cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/recalc/recalc.h"
#include "host/macro_values.h"
#include "host/testing/macro_testing.h"
#include "java_client_fixture.h"
#include "model/doc_globals.h"
#include "model/plate_record.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

using Texts = std::vector<std::string>;

// Adds to the client fixture the helpers these tests look through. A noted cell waits as a bit in
// its row's record, under its sheet, until a batch or a pane takes it, so several tests note
// cells, take some of them and then check what is left in the rows.
class JavaCellsTest : public JavaClientTest {
 protected:
  // Null covers a sheet without a list, a row past the list's count and a row with no record
  // alike, so a test may ask about a row that was never reached.
  const SSJavaPendingRow* Slot(int sheet, int row) {
    const SSJavaRowList* list = Rec()->pendingSheets[sheet];
    return list != nullptr && row < list->count ? list->rows[row] : nullptr;
  }
  // The argument's order is row, column, sheet. Cell information coming back has the column at
  // index 1 and the row at 2, so the two layouts must not be mixed.
  static MoxData Cell(int row, int column, int sheet = 0) {
    MoxData a = WqMakeArray(0);
    a = WqAddIntToArray(a, 0, row);
    a = WqAddIntToArray(a, 1, column);
    return WqAddIntToArray(a, 2, sheet);
  }
  // The [column, row] of each cell information array of a batch.
  static Texts Places(MoxData cells) {
    Texts out;
    for (int32_t i = 0; i < WqArraySize(cells); ++i) {
      const MoxData c = WqArrayElement(cells, i);
      out.push_back(std::to_string(WqIntFromArray(c, 1)) + "," +
                    std::to_string(WqIntFromArray(c, 2)));
    }
    return out;
  }
};

TEST_F(JavaCellsTest, CellsAreNotedAsColumnBitsAndOnlyInsideTheGrid) {
  JavaNoteCell(ctx_, 701, 4, 0);
  ASSERT_NE(Slot(0, 4), nullptr);
  // Eight columns share one element: 701 = 87 * 8 + 5, hence element 87, bit 5.
  EXPECT_EQ(Slot(0, 4)->bits[87], 1u << 5);
  EXPECT_EQ(Slot(0, 4)->lowColumn, 701);
  JavaNoteCell(ctx_, 3, 4, 0);
  // The low and high columns bracket what is noted in the row. Noting 3 after 701 moves only the
  // low end.
  EXPECT_EQ(Slot(0, 4)->lowColumn, 3);
  EXPECT_EQ(Slot(0, 4)->highColumn, 701);
  EXPECT_EQ(Rec()->lastPendingSheet, 0);
  struct Outside {
    int column, row, sheet;
  };
  // Each entry breaks one limit and keeps the other two coordinates valid. With 701 accepted
  // above, the columns run from 0 to 701. Row 32767 and sheet 256 are refused, as are negative
  // numbers.
  for (const Outside& o : {Outside{702, 1, 1}, Outside{-1, 1, 1}, Outside{1, -1, 1},
                           Outside{1, 32767, 1}, Outside{1, 1, 256}, Outside{1, 1, -1}}) {
    JavaNoteCell(ctx_, o.column, o.row, o.sheet);
    EXPECT_EQ(Rec()->pendingSheets[1], nullptr) << o.column << " " << o.row << " " << o.sheet;
  }
  EXPECT_EQ(Rec()->lastPendingSheet, 0);
  // The command answers 0 even for a cell outside the grid; the cell is dropped without an error.
  // Row 9 is used because nothing else in this test notes it.
  ASSERT_EQ(Call(3014, {WqMakeIntData(2), WqMakeIntData(9), WqMakeIntData(300)}), 0);
  ASSERT_EQ(Call(3014, {WqMakeIntData(-5), WqMakeIntData(9), WqMakeIntData(0)}), 0);
  EXPECT_EQ(Slot(0, 9), nullptr);
}

TEST_F(JavaCellsTest, ACellBeyondTheClientsExtentsReloadsPartially) {
  MoxData info = 0;
  ASSERT_EQ(Call(3001, {}, &info), 0);
  WqFreeData(info);
  EXPECT_EQ(ctx_->docGlobals->sheets[0].clientColumns, 52);
  EXPECT_EQ(ctx_->docGlobals->sheets[0].clientRows, 200);
  // The filtered Sent does not empty the log, so it is cleared here once and both counts below run
  // from this point.
  hosttest::ClearJavaNotices();
  // With 200 client rows the last one inside is 199, which must not cause a reload. Row 250 is
  // past the extent and sends one partial reload, code 220.
  JavaNoteCell(ctx_, 1, 199, 0);
  EXPECT_TRUE(Sent("init", 220).empty());
  JavaNoteCell(ctx_, 1, 250, 0);
  EXPECT_EQ(Sent("init", 220).size(), 1u);
  EXPECT_NE(Slot(0, 250), nullptr) << "the cell is noted all the same";
}

// The limit is tested between rows, so a row is never split. After row 0 the batch has 30 cells
// and goes on, after row 1 it has 60 and stops, and row 2 waits for the next call.
TEST_F(JavaCellsTest, ABatchStopsAfterTheRowThatPassesFiftyCells) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 30; ++column) JavaNoteCell(ctx_, column, row, 0);
  const MoxData first = SSJVGetCells(ctx_, 0);
  EXPECT_EQ(WqArraySize(first), 60);
  EXPECT_EQ(Places(first).front(), "0,0");
  EXPECT_EQ(Places(first).back(), "29,1");
  WqFreeData(first);
  // A row that has been sent gives up its record, while the row not yet reached keeps its own.
  EXPECT_EQ(Slot(0, 1), nullptr);
  ASSERT_NE(Slot(0, 2), nullptr);
  const MoxData rest = SSJVGetCells(ctx_, 0);
  EXPECT_EQ(WqArraySize(rest), 30);
  WqFreeData(rest);
  // Once the last row is taken no sheet is pending, shown as -1, and the initial load flag is gone
  // from the state.
  EXPECT_EQ(Rec()->lastPendingSheet, -1);
  EXPECT_EQ(Rec()->loadState, kJavaMorePending);
}

// The first flush takes all 60 cells but stops because the batch is full, so it still reports
// loading with a leading 1. The second finds no cells and sends 0 with null, which is how the
// client learns that the load has ended. Without that closing record it would go on waiting.
TEST_F(JavaCellsTest, TheInitialLoadsEndIsToldWhenItsLastBatchFilledUp) {
  Rec()->objectFlush = 0;
  Rec()->poolsSent = ctx_->attrPools.attrs.count;
  for (int column = 0; column < 60; ++column) JavaNoteCell(ctx_, column, 0, 0);
  hosttest::ClearJavaNotices();
  SSJVFlush(ctx_, 0);  // one row of 60: the batch is full on the last row
  SSJVFlush(ctx_, 0);
  const Texts cells = Sent("notice", jnotice::kCells);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].rfind("[1, [", 0), 0u) << "still loading";
  EXPECT_EQ(cells[1], "[0, null]");
  EXPECT_EQ(Rec()->loadState, kJavaMorePending);
}

// Columns 1, 9 and 20 fall into elements 0, 1 and 2 (9 = 8 + 1, 20 = 2 * 8 + 4). The pane's
// columns 9 to 13 all lie in element 1, so taking the pane must clear that element and leave its
// neighbours alone.
TEST_F(JavaCellsTest, APaneTakesItsColumnsAndTheirGroupsOfEight) {
  for (int column : {1, 9, 20}) JavaNoteCell(ctx_, column, 2, 0);
  Rec()->loadState = kJavaMorePending;  // after the initial load only panes are sent
  ASSERT_EQ(Call(3016, {WqMakeStrData(-1, "J1..N5"), WqMakeIntData(0), WqMakeIntData(0)}), 0);
  // Columns 9-13 form the pane: 9 goes, 20 (another group) and 1 stay.
  ASSERT_NE(Slot(0, 2), nullptr);
  EXPECT_EQ(Slot(0, 2)->bits[1], 0);
  EXPECT_EQ(Slot(0, 2)->bits[0], 1u << 1);
  EXPECT_EQ(Slot(0, 2)->bits[2], 1u << 4);
  EXPECT_EQ(Rec()->paneCount, 1);
}

TEST_F(JavaCellsTest, TitlesMakeFourPanesInOrder) {
  SSView* view = ssWindowViewPtr(ctx_);
  ASSERT_NE(view, nullptr);
  view->titleRowCount = 1;
  view->titleRows[0] = 0;
  view->titleColCount = 1;
  view->titleCols[0] = 0;
  SSWindowRec* w = ctx_->curWin;
  // The size passed is one pixel larger each way than the window's own, so it differs from what
  // the window record holds.
  ASSERT_EQ(Call(3016, {WqMakeStrData(-1, "A1..F9"), WqMakeIntData(w->widthPx + 1),
                        WqMakeIntData(w->heightPx + 1)}),
            0);
  ASSERT_EQ(Rec()->paneCount, 4);
  const auto Text = [](const SSRange& r) {
    return std::to_string(r.firstColumn) + "," + std::to_string(r.firstRow) + ":" +
           std::to_string(r.lastColumn) + "," + std::to_string(r.lastRow);
  };
  Texts panes;
  for (int i = 0; i < 4; ++i) panes.push_back(Text(Rec()->panes[i]));
  // The order is the corner where both titles meet, the title column down to row 8, the title row
  // across to column 5, then the whole requested range A1..F9.
  EXPECT_EQ(panes, (Texts{"0,0:0,0", "0,0:0,8", "0,0:5,0", "0,0:5,8"}));
  view->titleRowCount = 0;
  view->titleColCount = 0;
}

TEST_F(JavaCellsTest, RangeInformationGoesRowByRow) {
  Type("B2", "1");
  Type("C3", "=B2+1");
  MoxData cells = 0;
  ASSERT_EQ(Call(3009, {WqMakeStrData(-1, "B2..C3")}, &cells), 0);
  // Within a row the column runs fastest, so element 0 is B2 and element 3 is C3, which the checks
  // below index directly.
  EXPECT_EQ(Places(cells), (Texts{"1,1", "2,1", "1,2", "2,2"}));
  // B2: display text equals the entry; C3 (current flag set): its formula.
  EXPECT_EQ(hosttest::DescribeValue(WqArrayElement(cells, 0)),
            "[" + std::to_string(kClientId) + ", 1, 1, 0, \"1\", null, " +
                std::to_string(WqIntFromArray(WqArrayElement(cells, 0), 6)) + ", 4]");
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(cells, 3), 4), "2");
  EXPECT_STREQ(WqStrPtrFromArray(WqArrayElement(cells, 3), 5), "=B2+1");
  EXPECT_EQ(WqIntFromArray(WqArrayElement(cells, 3), 7), 0);
  WqFreeData(cells);
}

// The refusal arrives as a thrown MoxAbortError and not as a return value, so FAIL directly after
// the call reports a quiet return.
TEST_F(JavaCellsTest, AnUnknownViewNameIsRefused) {
  try {
    JavaGetOneViewInfo(ctx_, "x");
    FAIL() << "no error";
  } catch (const host::MoxAbortError& e) {
    EXPECT_EQ(e.number(), 4135);
    EXPECT_EQ(e.text(), "Unknown view name");
  }
}

TEST_F(JavaCellsTest, EnteringACellNoticesItAndItsDependents) {
  Type("D2", "=B2*10");
  Type("D6", "=D2+60");
  SSJVGetCells(ctx_, 1);
  Rec()->poolsSent = ctx_->attrPools.attrs.count;
  // A windowless sheet's editors have no room until a window lays them out.
  EditLineOf(ctx_->curWin)->lengthLimit = kEditTextMax;
  ctx_->curWin->inCellEditor.lengthLimit = kEditTextMax;
  hosttest::ClearJavaNotices();
  MoxData answer = 0;
  ASSERT_EQ(Call(3017, {Cell(1, 1), WqMakeStrData(-1, "5")}, &answer), 0)
      << hosttest::DescribeValue(answer);
  EXPECT_TRUE(WqIsInt(answer));
  WqFreeData(answer);
  // The dependents get their new values only in the recalculation, so it must run before the batch
  // is read: 5 in B2 gives 5 * 10 = 50 in D2 and 50 + 60 = 110 in D6.
  NormCalc(ctx_);  // the display pass's recalculation
  const MoxData cells = SSJVGetCells(ctx_, 1);
  std::string b2, d2, d6;
  // Cells are picked out by place, so the test does not depend on their order in the batch or on
  // other cells in it.
  for (int32_t i = 0; i < WqArraySize(cells); ++i) {
    const MoxData c = WqArrayElement(cells, i);
    const std::string text = hosttest::DescribeValue(c);
    const int column = WqIntFromArray(c, 1);
    const int row = WqIntFromArray(c, 2);
    if (column == 1 && row == 1) b2 = text;
    if (column == 3 && row == 1) d2 = text;
    if (column == 3 && row == 5) d6 = text;
  }
  WqFreeData(cells);
  EXPECT_NE(b2.find("\"5\", null,"), std::string::npos) << b2;
  EXPECT_EQ(b2.substr(b2.size() - 2), "4]") << b2;
  // In this batch a formula cell has an empty text where B2 has null: the entry differs from the
  // display but is not spelled out, unlike C3 in the range information.
  EXPECT_NE(d2.find("\"50\", \"\","), std::string::npos) << d2;
  EXPECT_EQ(d2.substr(d2.size() - 2), "0]") << d2;
  EXPECT_NE(d6.find("\"110\""), std::string::npos) << d6;
}

}  // namespace
}  // namespace gridwork::testing
