// The series fill, the array-formula entry and data put by range name,
// through the command entry.
#include <gtest/gtest.h>

#include <string>

#include "command_fixture.h"
#include "commands/cell_values.h"
#include "formula/compiler/ref_types.h"
#include "formula/names/named_ranges.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/plate_record.h"
#include "model/row_table.h"

namespace gridwork::testing {
namespace {

using CellFillTest = CommandTest;

// Builds [range list, start, step, stop] from texts, numbers or nulls.
struct FillArgs {
  // The builder owns the array and frees it at the end of its scope, so tests lend it to Call and
  // must not free or copy it. An element that is never set stays absent, as the stop does in
  // several tests.
  MoxData array = WqMakeArray(0);
  ~FillArgs() { WqFreeData(array); }
  FillArgs& Text(int i, const char* text) {
    array = WqAddStrToArray(array, i, text);
    return *this;
  }
  FillArgs& Number(int i, double value) {
    array = WqAddFloatToArray(array, i, value);
    return *this;
  }
};

// Looks on the first sheet only, with column and row counted from 0; -1.0 stands for a missing
// cell.
double ValueAt(SSContext* ctx, int column, int row) {
  const uint32_t id = GetCell(ctx, column, row, 0);
  return id != 0 ? CellPtr(ctx, id)->value : -1.0;
}

TEST_F(CellFillTest, FillsNumberSeriesDownEachColumnUpToTheStop) {
  {
    FillArgs a;
    // The step is given as the text "2" and still counts as a number. With no stop, all six cells
    // are filled, from 1 to 11.
    a.Text(0, "A1..B3").Number(1, 1.0).Text(2, "2");
    ASSERT_EQ(Call(1117, {a.array}), 0);
  }
  // Down the first column, then on into the second, never reset.
  const double expected[2][3] = {{1, 3, 5}, {7, 9, 11}};
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_EQ(ValueAt(ctx_, c, r), expected[c][r]) << c << "," << r;

  FillArgs stopped;
  // The step is negative, so the stop is a lower bound: 10, 8 and 6 are written, and row 4 of each
  // column stays empty.
  stopped.Text(0, "D1..D9, E1..E9").Text(1, "10").Number(2, -2.0).Number(3, 5.0);
  ASSERT_EQ(Call(1117, {stopped.array}), 0);
  // Each range of the list is a series of its own; 4 is past the stop.
  for (int c : {3, 4}) {
    for (int r = 0; r < 3; ++r) EXPECT_EQ(ValueAt(ctx_, c, r), 10.0 - 2 * r);
    EXPECT_EQ(GetCell(ctx_, c, 3, 0), 0u);
  }
}

TEST_F(CellFillTest, ALockedSheetEndsTheFillWithTheLockErrorPending) {
  mkplate(ctx_, 2);
  ctx_->docGlobals->sheets[2].flags |= kPlateLocked;
  FillArgs a;
  // The unlocked range comes first, so A1 and A2 receive 1 and 2 before the fill reaches the
  // locked third sheet.
  a.Text(0, "A:A1..A:A2, C:A1..C:A3").Number(1, 1.0).Number(2, 1.0);
  MoxData error = 0;
  EXPECT_EQ(Call(1117, {a.array}, &error), 1);
  EXPECT_EQ(ErrorText(error), "Sheet is locked\n");
  WqFreeData(error);
  EXPECT_EQ(ctx_->display.pendingError.number, 1);
  EXPECT_EQ(ValueAt(ctx_, 0, 1), 2.0);  // what was filled before stays
  EXPECT_EQ(GetCell(ctx_, 0, 0, 2), 0u);
}

TEST_F(CellFillTest, TimeStartFillsATimeSeriesAndOtherTextChangesNothing) {
  FillArgs time;
  // A time is a fraction of a day: 6:00 is 0.25, and two steps of 0.25 bring C3 to 0.75.
  time.Text(0, "C1..C3").Text(1, "6:00").Number(2, 0.25);
  ASSERT_EQ(Call(1117, {time.array}), 0);
  EXPECT_DOUBLE_EQ(ValueAt(ctx_, 2, 0), 0.25);
  EXPECT_DOUBLE_EQ(ValueAt(ctx_, 2, 2), 0.75);

  FillArgs neither;
  neither.Text(0, "F1..F3").Text(1, "soon").Number(2, 1.0);
  // A start that is neither a number nor a time is not an error: the status is 0 and no cell is
  // created.
  ASSERT_EQ(Call(1117, {neither.array}), 0);
  EXPECT_EQ(GetCell(ctx_, 5, 0, 0), 0u);
}

TEST_F(CellFillTest, BadRangeListIsRefusedWithItsText) {
  FillArgs a;
  a.Text(0, "not a range!").Number(1, 1.0).Number(2, 1.0);
  MoxData error = 0;
  const int32_t status = Call(1117, {a.array}, &error);
  EXPECT_GE(status, 20575);
  EXPECT_NE(status, 0);
  EXPECT_EQ(ErrorArgument(error), "not a range!");
  WqFreeData(error);
}

TEST_F(CellFillTest, ArrayFormulaChecksItsPlaceThenFillsTheRange) {
  MoxData bad = WqMakeArray(0);
  bad = WqAddStrToArray(bad, 0, "no place");
  bad = WqAddStrToArray(bad, 1, "+A1..A3*2");
  MoxData error = 0;
  EXPECT_EQ(Call(1223, {bad}, &error), kMsgBadRange);
  EXPECT_EQ(ErrorArgument(error), "no place");
  WqFreeData(error);

  for (int r = 0; r < 3; ++r) {
    // The row comes first in SSCoord, unlike GetCell, which takes the column first. The loop puts
    // 1, 2 and 3 into A1 to A3, so the formula must give 2, 4 and 6.
    const SSCoord a{r, 0, 0};
    PutCell(ctx_, kPutCheckLimit, &a, 200, r + 1.0, 0, 0, 0);
  }
  ctx_->docGlobals->calcMode = 0;
  MoxData good = WqMakeArray(0);
  good = WqAddStrToArray(good, 0, "B1..B3");
  good = WqAddStrToArray(good, 1, "+A1..A3*2");
  EXPECT_EQ(Call(1223, {good}), 0);
  for (int r = 0; r < 3; ++r) {
    const uint32_t id = GetCell(ctx_, 1, r, 0);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(CellPtr(ctx_, id)->value, 2.0 * (r + 1)) << r;
    // Every cell of the range carries the index of its array entry, 1 for the first one; the
    // consistency check below relies on it.
    EXPECT_EQ(CellPtr(ctx_, id)->arrayForm, 1);
  }
  // The consistency check answers [1], and names a cell that carries
  // another entry's index.
  MoxData checked = 0;
  ASSERT_EQ(Call(1074, {}, &checked), 0);
  EXPECT_EQ(WqArraySize(checked), 1);
  EXPECT_EQ(WqIntFromArray(checked, 0), 1);
  WqFreeData(checked);
  // Gives B3 a foreign index on purpose, so the check must name B1 and B3 as the pair that
  // differs.
  CellPtr(ctx_, GetCell(ctx_, 1, 2, 0))->arrayForm = 7;
  EXPECT_EQ(Call(1074, {}, &error), kMsgMacroFailed);
  EXPECT_NE(ErrorText(error).find("Array formula index differs at A:B1 A:B3"), std::string::npos)
      << ErrorText(error);
  WqFreeData(error);
  // Puts the index back, so that the refusal below comes from the overlap and not from the altered
  // cell.
  CellPtr(ctx_, GetCell(ctx_, 1, 2, 0))->arrayForm = 1;

  // The same range again over a part of it is refused, deferred as 4135.
  good = WqAddStrToArray(good, 0, "B2..B3");
  EXPECT_EQ(Call(1223, {good}, &error), kMsgMacroFailed);
  EXPECT_NE(ErrorText(error).find("part of an array"), std::string::npos);
  for (MoxData v : {error, bad, good}) WqFreeData(v);
}

TEST_F(CellFillTest, PutDataByNameUsesTheNamesStartAndTheColumnOffset) {
  SSRelRange r{};
  // Counted from 0, this is C5..D7. All six coordinates are marked absolute below, so they name
  // fixed positions.
  r.firstColumn = 2, r.firstRow = 4, r.secondColumn = 3, r.secondRow = 6;
  r.firstColumnAbs = r.firstRowAbs = r.firstSheetAbs = 1;
  r.secondColumnAbs = r.secondRowAbs = r.secondSheetAbs = 1;
  RedefName(ctx_, NameLookup(ctx_, "prices"), &r);

  MoxData items = WqMakeArray(0);
  MoxData known = WqMakeArray(0);
  known = WqAddStrToArray(known, 0, "prices");
  known = WqAddFloatToArray(known, 1, 42.0);
  // An item holds a name, a value and a column offset; offset 1 moves the value from C5 to D5.
  known = WqAddIntToArray(known, 2, 1);
  MoxData unknown = WqMakeArray(0);
  // This name is not defined here, yet the call still returns 0 and the known item is stored.
  unknown = WqAddStrToArray(unknown, 0, "costs");
  unknown = WqAddFloatToArray(unknown, 1, 7.0);
  unknown = WqAddIntToArray(unknown, 2, 0);
  items = WqAddArrayToArray(items, 0, known);
  items = WqAddArrayToArray(items, 1, unknown);
  MoxData mode = WqMakeIntData(2);
  ASSERT_EQ(Call(1216, {mode, items}), 0);
  EXPECT_EQ(ValueAt(ctx_, 3, 4), 42.0);  // D5: start column C plus 1
  // The name's own start cell stays empty, which shows that the value was moved and not written
  // twice.
  EXPECT_EQ(GetCell(ctx_, 2, 4, 0), 0u);
  // The inner arrays are freed as well as the outer one, since adding them to items did not hand
  // them over.
  for (MoxData v : {mode, items, known, unknown}) WqFreeData(v);
}

}  // namespace
}  // namespace gridwork::testing
