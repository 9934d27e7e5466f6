// Chart ranges follow inserted and deleted rows: the group and series
// ranges move with their hidden formulas, undo brings them back, a delete
// that swallows ranges of two charts reports once, and a move that touches
// no range journals nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../commands/command_fixture.h"
#include "formula/compiler/formula_print.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_life.h"
#include "objects/sheet_object.h"
#include "restructure/object_moves.h"

namespace gridwork::testing {
namespace {

// Checks that a chart's data ranges stay in step with the sheet. Chart builds a chart whose first
// group and first series share one range text; Ranges prints both back from the chart record, and
// Formula prints the hidden cell that carries the range. The tests change rows through Call or
// pass a move straight to MvFixChartRanges, then compare these texts, the invalid flags or the
// fill level of the undo journal.
class ChartMovesTest : public CommandTest {
 protected:
  uint32_t Chart(const char* name, const char* range) {
    SSObject* o = SSAllocObj(ctx_, 0);
    std::strcpy(o->name, name);
    o->type = objtype::kChart;
    o->anchor = SSRange{20, 25, 5, 0, 8, 0};
    // The object has its name and type before SSInitBG makes the chart; the group and the series
    // are then defined from the same text array, which is freed once both have used it.
    const uint32_t id = SSInitBG(ctx_, name, "", "Bar", nullptr);
    MoxData texts = WqAddStrToArray(WqMakeArray(0), 0, range);
    EXPECT_EQ(GrphDef(ctx_, id, "Data", kGroupData, texts), 0);
    ssChartSetSeries(ctx_, name, texts);
    WqFreeData(texts);
    return id;
  }
  std::string Ranges(uint32_t id) {
    const SSChart* c = ChartRec(ctx_, id);
    char* group = ssSeriesRngStr(ctx_, &c->groups[0].series[0]);
    char* series = ssSeriesRngStr(ctx_, &c->series[0]);
    // The two strings are copied into out before they go back to the owner task that allocated
    // them.
    std::string out = std::string(group) + " " + series;
    TaskFree(OwnerTask(ctx_), group);
    TaskFree(OwnerTask(ctx_), series);
    return out;
  }
  std::string Formula(uint32_t id) {
    const SSChart* c = ChartRec(ctx_, id);
    // The hidden formula sits on the plate kChartPlate, in the row the chart record names, and is
    // found through that cell's object.
    const uint32_t cell = GetCell(ctx_, 0, c->row, kChartPlate);
    return GetDspForm(ctx_, static_cast<uint32_t>(CellPtr(ctx_, cell)->objId), 0, c->row,
                      kChartPlate);
  }
};

TEST_F(ChartMovesTest, RangesFollowAnInsertAndComeBackWithUndo) {
  const uint32_t c = Chart("Sales", "A:A2..A:A4");
  // One row goes in above row 1, so A2..A4 becomes A3..A5 in the group, the series and the hidden
  // formula alike.
  ASSERT_EQ(Call(1141, {WqMakeStrData(-1, "A1"), WqMakeIntData(1), WqMakeIntData(0)}), 0);
  EXPECT_EQ(Ranges(c), "A:A3..A:A5 A:A3..A:A5");
  EXPECT_NE(Formula(c).find("A:A3..A:A5"), std::string::npos) << Formula(c);
  ASSERT_EQ(Undo(ctx_), 1);
  EXPECT_EQ(Ranges(c), "A:A2..A:A4 A:A2..A:A4");
  EXPECT_NE(Formula(c).find("A:A2..A:A4"), std::string::npos) << Formula(c);
}

TEST_F(ChartMovesTest, ADeleteSwallowingTwoChartsReportsOnce) {
  // Rows 3 and 4 contain both A3..A4 and B3 whole, so the one delete hits both charts.
  const uint32_t a = Chart("Sales", "A:A3..A:A4"), b = Chart("Costs", "A:B3");
  MoxData error = 0;
  const int32_t status =
      Call(1142, {WqMakeStrData(-1, "A3..A4"), WqMakeIntData(2), WqMakeIntData(0)}, &error);
  EXPECT_EQ(status, 4135);
  EXPECT_EQ(ErrorText(error), "Some charts have become invalid");
  WqFreeData(error);
  for (uint32_t id : {a, b}) {
    EXPECT_EQ(ChartRec(ctx_, id)->invalid, 1);
    EXPECT_EQ(ChartRec(ctx_, id)->groups[0].invalid, 1);
    EXPECT_NE(ChartRec(ctx_, id)->groups[0].series[0].ranges[0].flags & chartref::kInvalid, 0u);
  }
  // Row 2 counted from 0 is row 3, where B3 was: the range is flagged invalid but its coordinates
  // stay.
  EXPECT_EQ(ChartRec(ctx_, b)->groups[0].series[0].ranges[0].range.firstRow, 2)
      << "a lost range keeps its place";
}

TEST_F(ChartMovesTest, AMoveTouchingNoRangeJournalsNothing) {
  Chart("Sales", "A:A3..A:A4");
  UndoStart(ctx_, 1);
  const int32_t before = ctx_->undo.undoFill;
  // The moved block E11..G21 overlaps a corner of the chart's own anchor, F21..I26, but none of
  // its data, so the journal must not grow.
  const SSRange away{10, 20, 4, 0, 6, 0}, there{12, 22, 4, 0, 6, 0};
  MvFixChartRanges(ctx_, &away, &there, nullptr);
  EXPECT_EQ(ctx_->undo.undoFill, before);
  // The counter-check: A3..A4 moved to A6..A7 carries the data range along and must add to the
  // journal, which shows that undoFill does react.
  const SSRange rows{2, 3, 0, 0, 0, 0}, down{5, 6, 0, 0, 0, 0};
  MvFixChartRanges(ctx_, &rows, &down, nullptr);
  EXPECT_GT(ctx_->undo.undoFill, before);
  UndoEnd(ctx_);
}

}  // namespace
}  // namespace gridwork::testing
