// Calculation commands through MoxbSSCall: the settings array and its
// refusals, type conversion and the whole recalculation it needs, goal seek
// and data tables under their undo kinds, the obsolete mark of a cell, and
// the cell being calculated as a macro function sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "command_fixture.h"
#include "formula/recalc/recalc.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/macro_testing.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/shared_strings.h"

namespace gridwork::testing {
namespace {

// An options array with only the given elements present.
MoxData Options(std::initializer_list<std::pair<int32_t, int32_t>> elements) {
  MoxData a = WqMakeArray(16);
  // Each add hands back the array to go on with, so its result must replace the old handle.
  for (auto [index, value] : elements) a = WqAddIntToArray(a, index, value);
  return a;
}

MoxData Strs(std::initializer_list<const char*> texts) {
  MoxData a = WqMakeArray(0);
  int32_t i = 0;
  for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
  return a;
}

class CalcOptionsTest : public CommandTest {
 protected:
  // Column and row count from 0, so Cell(1, 0) is B1 on the first sheet. Id 0 means that no cell
  // is stored there, which gives a null pointer.
  SSCell* Cell(int column, int row) {
    const uint32_t id = GetCell(ctx_, column, row, 0);
    return id == 0 ? nullptr : CellPtr(ctx_, id);
  }
  // A missing cell reads as -1.0, which a stored cell may hold as well; use Cell where the two
  // must be told apart.
  double Value(int column, int row) {
    const SSCell* c = Cell(column, row);
    return c == nullptr ? -1.0 : c->value;
  }
  int32_t UndoKind() {
    MoxData r = 0;
    EXPECT_EQ(Call(1181, {}, &r), 0);
    const int32_t kind = WqIntFromDataPtr(r);
    WqFreeData(r);
    return kind;
  }
  // Sets the options; the status, the error's text and argument.
  int32_t Set(MoxData options, std::string* text = nullptr, std::string* argument = nullptr) {
    // Frees the options it is given, so a caller can pass a temporary array but must not use it
    // again. The error's texts are copied out before the error is freed, and both strings come
    // back empty on success.
    MoxData error = 0;
    const int32_t status = Call(1261, {options}, &error);
    if (text) *text = status != 0 ? ErrorText(error) : "";
    if (argument) *argument = status != 0 ? ErrorArgument(error) : "";
    WqFreeData(error);
    WqFreeData(options);
    return status;
  }
};

TEST_F(CalcOptionsTest, IterationsCountOnlyOutsideNaturalOrder) {
  SSDocGlobals* g = ctx_->docGlobals;
  // The count starts at 3, a value no call sends, so an ignored or refused count can be seen to
  // leave it alone.
  g->iterationCount = 3;
  EXPECT_EQ(Set(Options({{1, 0}, {2, 11}})), 0) << "natural order ignores the count";
  EXPECT_EQ(g->iterationCount, 3);
  std::string text, argument;
  // With element 1 at 1 the count in element 2 is checked: 11 is refused and named in the error,
  // and 10 below is the largest value shown to pass.
  EXPECT_EQ(Set(Options({{1, 1}, {2, 11}}), &text, &argument), 27711);
  EXPECT_EQ(argument, "11");
  EXPECT_EQ(g->iterationCount, 3);
  EXPECT_EQ(Set(Options({{1, 1}, {2, 10}})), 0);
  EXPECT_EQ(g->iterationCount, 10);
}

TEST_F(CalcOptionsTest, IntervalsNeedIntervalModeAndAFittingValue) {
  SSDocGlobals* g = ctx_->docGlobals;
  g->interval = 5000;
  EXPECT_EQ(Set(Options({{0, 0}, {3, 60}})), 0);
  EXPECT_EQ(g->interval, 5000) << "an interval sent while the mode is 0 is left";
  std::string text, argument;
  // 3601 is one past the accepted 3600. The refusal covers the interval only: mode 2 from the same
  // array is kept, which is why the next call can send an interval without a mode.
  EXPECT_EQ(Set(Options({{0, 2}, {3, 3601}}), &text, &argument), kMsgMacroFailed);
  EXPECT_EQ(text, "Invalid Calculation interval");
  EXPECT_EQ(argument, "3601");
  EXPECT_EQ(Set(Options({{3, 3600}})), 0);
  // Stored in thousandths of a second: 3600 seconds become 3,600,000, and reading divides back to
  // 3600.
  EXPECT_EQ(g->interval, 3600000);
  // Values out of range for elements 0 and 1 are passed over without an error; the reads below
  // still give 2 and 0.
  EXPECT_EQ(Set(Options({{0, 7}, {1, 5}})), 0);
  EXPECT_EQ(g->calcMode, 2) << "mode 7 leaves the mode";
  MoxData read = 0;
  ASSERT_EQ(Call(1262, {}, &read), 0);
  EXPECT_EQ(WqIntFromArray(read, 0), 2);
  EXPECT_EQ(WqIntFromArray(read, 1), 0);
  EXPECT_EQ(WqIntFromArray(read, 3), 3600) << "whole seconds";
  WqFreeData(read);
  // Switches take any nonzero value as on, so 1, -1 and 5 all read back as -1, while the 0 in
  // element 5 reads back as 0.
  EXPECT_EQ(Set(Options({{4, 1}, {8, -1}, {15, 5}, {5, 0}})), 0);
  ASSERT_EQ(Call(1262, {}, &read), 0);
  EXPECT_EQ(WqIntFromArray(read, 4), -1);
  EXPECT_EQ(WqIntFromArray(read, 8), -1);
  EXPECT_EQ(WqIntFromArray(read, 15), -1);
  EXPECT_EQ(WqIntFromArray(read, 5), 0);
  EXPECT_EQ(g->options & docopt::kBackCalc, 0u);
  EXPECT_NE(g->options & docopt::kMinimalRecalc, 0u);
  EXPECT_NE(g->options & docopt::kNoAutoStartRtInsert, 0u);
  WqFreeData(read);
}

TEST_F(CalcOptionsTest, TypeConversionRecalculatesWhenItChanges) {
  Type("A:A1", "5");
  Type("A:B1", "=\"n\"&A1");
  Type("A:C1", "=A1*2");
  ASSERT_NE(Cell(1, 0), nullptr);
  EXPECT_NE(Cell(1, 0)->kind, Kind(SSCellKind::kTextNormal)) << "no conversion: an error";
  // A stale value shows whether a recalculation ran.
  Cell(2, 0)->value = -1.0;
  EXPECT_EQ(Set(Options({{9, 0}})), 0);
  EXPECT_EQ(Value(2, 0), -1.0) << "setting the current value recalculates nothing";
  EXPECT_EQ(Set(Options({{9, 1}})), 0);
  // 5 * 2 replaces the stale -1.0, so changing element 9 from 0 to 1 did recalculate.
  EXPECT_EQ(Value(2, 0), 10.0);
  ASSERT_EQ(Cell(1, 0)->kind, Kind(SSCellKind::kTextNormal));
  // A text cell's value holds the id of its shared text, hence the cast before the lookup.
  EXPECT_STREQ(SharedText(ctx_, static_cast<uint32_t>(Cell(1, 0)->value)), "n5");
}

TEST_F(CalcOptionsTest, GoalSeekFindsTheValueUnderItsUndoKind) {
  Type("A:A1", "1");
  Type("A:B1", "=A1*A1");
  // The array names the formula cell, then the cell to change, then the target. From A1 = 1 the
  // search must reach 7, as 7 * 7 = 49.
  MoxData seek = Strs({"B1", "A1"});
  seek = WqAddFloatToArray(seek, 2, 49.0);
  seek = WqAddFloatToArray(seek, 3, 0.001);
  ASSERT_EQ(Call(1118, {seek}), 0);
  EXPECT_NEAR(Value(0, 0), 7.0, 0.0001);
  EXPECT_EQ(UndoKind(), 7);

  // B1 is now a constant that no value of A1 can bring to 49. A1 goes back to 1 so that a value
  // stored by the failed search would show.
  Type("A:B1", "3");
  Type("A:A1", "1");
  EXPECT_EQ(Call(1118, {seek}), 20633) << "the goal seek's own message";
  EXPECT_EQ(Value(0, 0), 1.0) << "a constant formula cell: nothing is stored";

  MoxData bad = Strs({"B1", "not a cell"});
  MoxData error = 0;
  EXPECT_NE(Call(1118, {bad}, &error), 0);
  EXPECT_EQ(ErrorArgument(error), "not a cell");
  for (MoxData v : {seek, bad, error}) WqFreeData(v);
}

TEST_F(CalcOptionsTest, DataTablesFillUnderTheirUndoKind) {
  Type("A:A1", "1");
  Type("A:B1", "=A1*10");
  for (const char* cell : {"A:D2", "A:D3", "A:D4"}) Type(cell, "2");
  // Element 0 is the kind of table, element 1 its range, and elements 2 and 3 the cells A1 and B1.
  MoxData table = WqAddIntToArray(WqMakeArray(0), 0, 28);
  table = WqAddStrToArray(table, 1, "D1..E4");
  table = WqAddStrToArray(table, 2, "A1");
  table = WqAddStrToArray(table, 3, "B1");
  ASSERT_EQ(Call(1119, {table}), 0);
  EXPECT_EQ(UndoKind(), 6);
  EXPECT_NE(Cell(4, 1), nullptr) << "the table's second column is filled";

  // Another kind names no table: refused, nothing journalled.
  Type("A:F1", "1");
  // Typing has moved the undo kind from 6 to 1, so a refused table that was journalled all the
  // same would show below.
  ASSERT_EQ(UndoKind(), 1);
  // Only element 0 of a copy is changed; the original stays intact and is freed on its own.
  MoxData other = WqWriteArray(WqCopyData(table), 0, WqMakeIntData(30));
  MoxData error = 0;
  EXPECT_EQ(Call(1119, {other}, &error), kMsgMacroFailed);
  EXPECT_EQ(UndoKind(), 1);
  for (MoxData v : {table, other, error}) WqFreeData(v);
}

TEST_F(CalcOptionsTest, MakeCellObsoleteChecksTheAddress) {
  Type("A:A1", "2");
  Type("A:B1", "=A1+1");
  ctx_->docGlobals->calcMode = 0;
  MoxData cell = WqMakeArray(0);
  // The current size is the next free index, so this appends column 1, row 0, sheet 0, which is
  // B1.
  for (int32_t v : {1, 0, 0}) cell = WqAddIntToArray(cell, WqArraySize(cell), v);
  ASSERT_EQ(Call(1287, {cell}), 0);
  EXPECT_NE(Cell(1, 0)->flags & cellflag::kObsolete, 0u);
  MoxData far = WqMakeArray(0);
  for (int32_t v : {3, 40000, 0}) far = WqAddIntToArray(far, WqArraySize(far), v);
  MoxData error = 0;
  // Row 40000 lies outside what the command accepts, so the address is refused before any cell is
  // marked.
  EXPECT_EQ(Call(1287, {far}, &error), kMsgMacroFailed);
  EXPECT_EQ(ErrorText(error), "Invalid cell specification");
  for (MoxData v : {cell, far, error}) WqFreeData(v);
}

TEST_F(CalcOptionsTest, TheCalculatedCellIsKnownOnlyDuringCalculation) {
  for (int32_t code : {1270, 1271}) {
    MoxData out = 0;
    ASSERT_EQ(Call(code, {}, &out), 0);
    EXPECT_EQ(out, 0u) << code << ": null outside a calculation";
  }
  std::string seen;
  // The macro function enters through MoxbSSCall itself, without the fixture's Call, so it has to
  // put the document's id into the call array.
  const int32_t uid = DezoUIDPid(task_);
  hosttest::RegisterMoxFunction("CALCRANGE", [&](std::span<const MoxData>) -> MoxData {
    MoxData call = WqMakeArray(0);
    call = WqWriteArray(call, 0, 0);
    call = WqAddIntToArray(call, 1, uid);
    call = WqAddIntToArray(call, 2, 1271);
    MoxData range = MoxbSSCall(call);
    // Only the first answer is kept, since the function may run for several cells and again in
    // ReCalc.
    if (seen.empty()) seen = hosttest::DescribeValue(range);
    WqFreeData(range);
    WqFreeData(call);
    return WqMakeIntData(1);
  });
  MoxData entry = Strs({"C1..C3", "+@CALCRANGE(1)"});
  MoxData error = 0;
  ASSERT_EQ(Call(1223, {entry}, &error), 0) << hosttest::DescribeValue(error);
  ReCalc(ctx_);
  // The lambda refers to locals of this test, so it must be gone from the interpreter before they
  // are.
  hosttest::UnregisterMoxFunction("CALCRANGE");
  // Columns and rows come in pairs, 2, 0 for C1 and 2, 2 for C3, followed by 0, 0 for the first
  // sheet. The function sees the whole entry range and not just one cell.
  EXPECT_EQ(seen, "[2, 0, 2, 2, 0, 0]");
  WqFreeData(entry);
}

}  // namespace
}  // namespace gridwork::testing
