// The chart commands through MoxbSSCall: defining groups (1208) and their
// errors, the sub-operations of 1282 that read and set titles, axes, data
// groups and series, the range strings (labels check, compaction,
// explosion, legend cells of 1195), the series layout (op 17), and the range
// evaluation for the graphics engine (1279).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "formula/names/named_ranges.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "mox_values.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork::testing {
namespace {

using mox::A;
using mox::I;
using mox::S;
using mox::Show;

// The tests set up charts directly in the document, run commands on them and compare the replies
// as text, with "-" for no value. Chart makes the sheet object and the chart record under one
// name, because some commands look up the object and others the chart. Op puts the number of a
// sub-operation and its operands into one array for 1282, and Run issues it and frees the array.
// Most sub-operations come in pairs, so what one sets is read back through the other.
class ChartCommandTest : public CommandTest {
 protected:
  // The name is copied without a length check, so it must fit the object's field. The object comes
  // first and the id of the chart is returned.
  uint32_t Chart(const char* name) {
    SSObject* o = SSAllocObj(ctx_, 0);
    std::strcpy(o->name, name);
    o->type = objtype::kChart;
    return SSInitBG(ctx_, name, "", "Bar", nullptr);
  }
  // The result of a command as text, or "error N text|argument".
  std::string Run(int32_t code, MoxData args) {
    MoxData result = 0;
    // The command gets one argument, the array itself, which is freed below; a table entry or list
    // can thus be run just once.
    const int32_t status = Call(code, {args}, &result);
    std::string out = status == 0 ? Show(result)
                                  : "error " + std::to_string(status) + " " + ErrorText(result) +
                                        "|" + ErrorArgument(result);
    if (result != 0) WqFreeData(result);
    WqFreeData(args);
    return out;
  }
  std::string Op(std::initializer_list<MoxData> items) { return Run(1282, A(items)); }
  // Uses up the group places of the chart, so that the next command that needs a new group must
  // fail. The current count makes the names differ, and ASSERT_EQ leaves the method on a refusal,
  // which ends the loop.
  void Fill(uint32_t chart) {
    MoxData none = WqAddStrToArray(WqMakeArray(0), 0, "");
    while (ChartRec(ctx_, chart)->groupCount < kChartGroupMax)
      ASSERT_EQ(GrphDef(ctx_, chart,
                        ("G" + std::to_string(ChartRec(ctx_, chart)->groupCount)).c_str(), 7, none),
                0);
    WqFreeData(none);
  }
};

TEST_F(ChartCommandTest, DefiningADataGroupChecksChartSeriesAndReferences) {
  Chart("Sales");
  struct Case {
    MoxData args;
    const char* expected;
  } cases[] = {
      {A({S("Nope"), S("Data"), I(7), A({S("A:A1")})}), "error 4135 Unknow chart name|Nope"},
      {A({S("Sales"), S("Data"), I(7), S("A:A1")}),
       "error 4135 Data series has to be an array|Data"},
      {A({S("Sales"), S("Data"), I(7), A({S("A:A1"), S("zz!!")})}),
       "error 4135 Invalid range specification|zz!!"},
      {A({S("Sales"), S("Data"), I(7), A({S("A:A1..A:A3"), S("A:B1..A:B3")})}), "-"},
  };
  // The entries run from the outside in: the chart name, then the list, then each reference in it.
  // The last entry passes and defines the group read back below.
  for (const Case& c : cases) EXPECT_EQ(Run(1208, c.args), c.expected);
  EXPECT_EQ(Op({I(7), S("Sales"), S("Data")}), "[['A:A1..A:A3' 'A:B1..A:B3'] '']");
  EXPECT_EQ(Run(1209, A({})), "-");
  EXPECT_EQ(Run(1210, A({})), "-");
}

TEST_F(ChartCommandTest, TitlesAreSetByPositionAndTheirFailuresNameTheChart) {
  const uint32_t c = Chart("Sales");
  // The three places are title, subtitle and footer. An empty text removes what stands in its
  // place or makes nothing there.
  ASSERT_EQ(Op({I(2), S("Sales"), A({S("A:A1"), S("A:A2"), S("")})}), "-");
  EXPECT_EQ(Op({I(1), S("Sales")}), "['A:A1' 'A:A2' '']");
  ASSERT_EQ(Op({I(2), S("Sales"), A({S("A:B1"), S(""), S("")})}), "-");
  EXPECT_EQ(Op({I(1), S("Sales")}), "['A:B1' '' '']") << "subtitle deleted, no footer made";
  EXPECT_EQ(Op({I(2), S("Sales"), A({S("nothing at all")})}), "error 20576 |nothing at all");

  // A title group exists at this point but no subtitle group. With the places used up, A:C1 can
  // still go into the first, while A:C2 would need a new group and fails.
  Fill(c);
  // In these failures the name comes before the bar and the message after it, the reverse of
  // "Unknow chart name|Nope".
  EXPECT_EQ(Op({I(2), S("Sales"), A({S("A:C1"), S("A:C2")})}),
            "error 4135 Sales|Failed to create title");
  EXPECT_EQ(Op({I(1), S("Sales")}), "['A:C1' '' '']") << "the title before it stays changed";
  // The position in the list decides the error: a failure in the second place names the axis, one
  // in the first place names the chart.
  EXPECT_EQ(Op({I(4), S("Sales"), S("x"), A({S(""), S("A:C3")})}),
            "error 4135 x|Failed to create title");
  EXPECT_EQ(Op({I(4), S("Sales"), S("x"), A({S("A:C3")})}),
            "error 4135 Sales|Failed to create axis title");
}

TEST_F(ChartCommandTest, GroupRangesReadAndSetWithTheirLegend) {
  Chart("Sales");
  // Reading a group that does not exist is no error: it gives one empty series and an empty
  // legend.
  EXPECT_EQ(Op({I(7), S("Sales"), S("Missing")}), "[[''] '']");
  // G is not there yet, so setting its ranges also creates it. The second operand after the series
  // list is the legend.
  ASSERT_EQ(Op({I(8), S("Sales"), S("G"), A({A({S("A:A1..A:A3"), S("")}), S("A:B1")})}), "-");
  EXPECT_EQ(Op({I(7), S("Sales"), S("G")}), "[['A:A1..A:A3'] 'A:B1']")
      << "an empty series at the end goes";
  EXPECT_EQ(Op({I(8), S("Sales"), S(""), A({S("A:C1")})}), "-");
  EXPECT_EQ(Op({I(7), S("Sales"), S("")}), "[[''] '']") << "an empty group name changes nothing";
  EXPECT_EQ(Op({I(8), S("Sales"), S("G"), A({S("A:A1,,??")})}), "error 20575 |A:A1,,??");
  // With nothing but empty texts, the group reads back the same as a missing one.
  ASSERT_EQ(Op({I(8), S("Sales"), S("G"), A({S(""), S("")})}), "-");
  EXPECT_EQ(Op({I(7), S("Sales"), S("G")}), "[[''] '']");
  ASSERT_EQ(Op({I(6), S("Sales"), A({S("A:D4")})}), "-");
  EXPECT_EQ(Op({I(5), S("Sales")}), "'A:D4'");
  ASSERT_EQ(Op({I(3), S("Sales"), S("y")}), "['' '']");
}

TEST_F(ChartCommandTest, UnknownObjectsSeriesAndSizes) {
  Chart("Sales");
  EXPECT_EQ(Op({I(9), S("Nope"), A({S("A:A1..A:B2"), S("Row"), I(1), I(1)})}),
            "error 4135 Unknown Object|Nope");
  EXPECT_EQ(Op({I(40), S("Nope")}), "error 4135 Unknown Object|Nope");
  EXPECT_EQ(Op({I(40), S("Sales")}), "-");
  EXPECT_NE(Op({I(10)}), "-");

  ASSERT_EQ(Op({I(16), S("Sales"), A({S("A:A1..A:A3"), S("A:B1")})}), "-");
  EXPECT_EQ(Op({I(15), S("Sales")}), "['A:A1..A:A3' 'A:B1']");
  // Texts that cannot be parsed raise no error here, but they still replace the two series set
  // before.
  ASSERT_EQ(Op({I(16), S("Sales"), A({S("zz!!"), S("??")})}), "-");
  EXPECT_EQ(Op({I(15), S("Sales")}), "-") << "every string failed: no series";

  // Run frees its arguments, so the location is built anew for each of the two calls.
  const auto location = [] {
    return A({A({I(1), I(1), I(0)}), A({I(3), I(4), I(0)}), WqMakeFloatData(0.5),
              WqMakeFloatData(0.0), WqMakeFloatData(0.25), WqMakeFloatData(1.0)});
  };
  const std::string actual = Op({I(12), location()});
  // Both calls get the same location, once at the initial zoom and once at 150, and the zoom goes
  // back to 100 afterwards.
  ctx_->docGlobals->zoom = 150;
  const std::string zoomed = Op({I(12), location()});
  ctx_->docGlobals->zoom = 100;
  // Cuts the text at its second space and so drops the first two numbers, which may change with
  // the zoom; the rest must be equal.
  const auto sizes = [](const std::string& s) { return s.substr(s.find(' ', s.find(' ') + 1)); };
  EXPECT_EQ(sizes(zoomed), sizes(actual)) << actual << " " << zoomed;
}

TEST_F(ChartCommandTest, LabelChecksLookAtTheFirstRowAndColumn) {
  Type("A:B1", "North");
  Type("A:C1", "South");
  Type("A:A2", "7");
  // The object is looked up before the range is checked, so the chart has to be made before the
  // checks below.
  EXPECT_EQ(Op({I(9), S("Sales"), A({S("A:A1..A:C3"), S("Row"), I(1), I(1)})}),
            "error 4135 Unknown Object|Sales");
  Chart("Sales");
  // Row and column say which labels are asked for; the reply says which of them the cells allow.
  // B1 and C1 hold text and A2 holds a number.
  const auto check = [&](const char* range, int row, int column) {
    return Op({I(9), S("Sales"), A({S(range), S("Column"), I(row), I(column)})});
  };
  EXPECT_EQ(check("A:A1..A:C3", 1, 1), "[1 1]") << "an empty corner";
  EXPECT_EQ(check("A:A1..A:C3", 1, 0), "[1 0]");
  EXPECT_EQ(check("A:A1..A:C3", 0, 1), "[0 0]") << "a number below the corner";
  EXPECT_EQ(check("A:A1..A:C1", 0, 1), "[0 0]") << "one row: nothing below the corner";
  EXPECT_EQ(check("not a range", 1, 1), "error 20576 |not a range");
}

TEST_F(ChartCommandTest, RangeListsCompactAndExplode) {
  const auto compact = [&](std::initializer_list<MoxData> texts) { return Op({I(13), A(texts)}); };
  // Two ranges join when the second carries on directly below or to the right of the first. A5 and
  // A6 touch, whereas a gap at A6 keeps two pieces.
  EXPECT_EQ(compact({S("A:A1..A:A5"), S("A:A6..A:A9")}), "'A:A1..A:A9'");
  EXPECT_EQ(compact({S("A:A1..A:A5"), S("A:A7..A:A9")}), "'A:A1..A:A5,A:A7..A:A9'");
  EXPECT_EQ(compact({S("A:A1..A:A5"), S("A:B1..A:B5")}), "'A:A1..A:B5'");
  // The same two columns as above in the other order stay apart, because the order of the list is
  // kept.
  EXPECT_EQ(compact({S("A:B1..A:B5"), S("A:A1..A:A5")}), "'A:B1..A:B5,A:A1..A:A5'");
  EXPECT_EQ(compact({S("A:A1"), S("??")}), "error 20576 |??");
  // The cells come row by row: A1 and B1 before A2 and B2.
  EXPECT_EQ(Op({I(14), S("A:A1..A:B2")}), "['A:A1' 'A:B1' 'A:A2' 'A:B2']");
  EXPECT_EQ(Op({I(14), I(3)}), "-");
}

TEST_F(ChartCommandTest, LegendCellsFollowTheChartTypes) {
  const auto legend = [&](std::initializer_list<MoxData> types, const char* range) {
    return Run(1195, A({A(types), S(range)}));
  };
  // The first cell, D11, is skipped and each series then takes the next one: D12, D13.
  EXPECT_EQ(legend({S("X-Y Line"), S("X-Y Line")}, "A:D11..A:D21"), "['A:D12' 'A:D13']");
  // Here each series spans three cells and the legend takes the second of them: 11 + 1 = 12, then
  // 12 + 3 = 15.
  EXPECT_EQ(legend({S("X-Y Paired Bubble"), S("X-Y Paired Bubble")}, "A:D11..A:D21"),
            "['A:D12' 'A:D15']");
  EXPECT_EQ(legend({S("HLCO1")}, "A:C5..A:F5"), "['A:C5']");
  // A type that is not known takes one cell from the start like Line does, and along a row the
  // walk goes to the right.
  EXPECT_EQ(legend({S("Unknown"), S("Line")}, "A:C5..A:F5"), "['A:C5' 'A:D5']");
  EXPECT_EQ(Run(1195, A({S("Line"), S("A:C5")})), "error 4135 Chart types must be an array|");
}

TEST_F(ChartCommandTest, SelectionsSplitIntoSeriesNamesAndLabels) {
  // A corner left empty, names along the top, labels down the side.
  for (const char* cell : {"A:B1", "A:C1", "A:A2", "A:A3", "A:A4", "A:E1", "A:E2", "A:E3"})
    Type(cell, "T");
  for (const char* cell : {"A:B2", "A:C2", "A:B3", "A:C3", "A:B4", "A:C4", "A:F1", "A:G1", "A:F2",
                           "A:G2", "A:F3", "A:G3"})
    Type(cell, "1");
  // The reply holds five flags and then labels, names and series. The first flag is 1 for series
  // in columns: without the top row and the side column, three rows by two columns of numbers are
  // left, so the columns become the series.
  EXPECT_EQ(Op({I(17), S("A:A1..A:C4")}),
            "[[1 1 0 0 1] ['A:A2..A:A4' ['A:B1' 'A:C1'] ['A:B2..A:B4' 'A:C2..A:C4']]]");
  EXPECT_EQ(Op({I(17), S("A:A1..A:C2")}), "[[0 0 1 1 0] ['A:B1..A:C1' ['A:A2'] ['A:B2..A:C2']]]")
      << "wider than high: series in rows";
  EXPECT_EQ(Op({I(17), S("A:E1..A:G3")}),
            "[[1 0 0 0 1] ['A:E1..A:E3' - ['A:F1..A:F3' 'A:G1..A:G3']]]")
      << "a text column over a number row: labels, no names";
  EXPECT_EQ(Op({I(17), S("A:B2..A:C2")}), "[[0 0 0 0 0] [- - ['A:B2..A:C2']]]")
      << "one row of numbers";
  // The pieces are given with the lower one first, yet each column is put together from the top:
  // B2..B3, then B4.
  EXPECT_EQ(Op({I(17), S("A:B4..A:C4,A:B2..A:C3")}),
            "[[1 0 0 0 0] [- - ['A:B2..A:B3,A:B4' 'A:C2..A:C3,A:C4']]]")
      << "stacked pieces";
  // Flags given by the caller replace the guess: row 2 holds numbers, but the second flag makes B2
  // and C2 the names, and the series begin in row 3.
  EXPECT_EQ(Op({I(17), S("A:B2..A:C4"), A({I(1), I(1), I(1), I(0), I(0)})}),
            "[[1 1 0 0 0] [- ['A:B2' 'A:C2'] ['A:B3..A:B4' 'A:C3..A:C4']]]");
  EXPECT_EQ(Op({I(17), S("??")}), "error 20576 |??");
}

TEST_F(ChartCommandTest, RangesAreEvaluatedForTheGraphicsEngine) {
  Type("A:B1", "Head");
  Type("A:A2", "Side");
  Type("A:B2", "0.1");
  Type("A:C2", "1234567.89");
  Type("A:B3", "=1/0");
  const auto eval = [&](const char* range, int orientation, int rows, int columns) {
    return Run(1279, A({S(range), I(orientation), I(rows), I(columns), I(0)}));
  };
  // Values come in single precision: 0.1 reads as 0.10000000149011612 and 1234567.89 as
  // 1234567.875. The failed division in B3 and the empty C3 both give 0.
  EXPECT_EQ(eval("A:B2..A:C3", 1, 0, 0),
            "['' '' 'A:B2..A:C3' - - [['A:B2..A:C2' [['A:B2' 0.10000000149011612] ['A:C2' "
            "1234567.875]]] ['A:B3..A:C3' [['A:B3' 0] ['A:C3' 0]]]]]");
  // Orientation 2 makes strips of columns. One header row and one header column split A1..B2 into
  // B1, A2 and the data in B2.
  EXPECT_EQ(eval("A:A1..A:B2", 2, 1, 1),
            "['A:B1' 'A:A2' 'A:B2' [['A:B1' [['A:B1' 'Head']]]] [['A:A2' [['A:A2' 'Side']]]] "
            "[['A:B2' [['A:B2' 0.10000000149011612]]]]]")
      << "the corner is in no list";
  // The 21 characters compared end with the "-" for the header strips; what follows is left open.
  EXPECT_EQ(eval("A:A1..A:B3", 1, 3, 0).substr(0, 21), "['' '' 'A:A1..A:B3' -")
      << "three header rows of three make no strip";
  EXPECT_EQ(eval("nothing", 1, 0, 0), "-");
  EXPECT_EQ(eval(std::string(300, 'A').c_str(), 1, 0, 0), "-");
}

TEST_F(ChartCommandTest, ARelativeNameIsEvaluatedFromTheCurrentCell) {
  const auto eval = [&](const char* range) {
    return Run(1279, A({S(range), I(1), I(0), I(0), I(0)}));
  };
  // "below": column B, one row under the current cell.
  Type("A:B2", "20");
  Type("A:B4", "40");
  SSRelRange rel{};
  rel.firstColumn = rel.secondColumn = 1;
  // Columns and sheets are marked absolute but the rows are not. Measured from row 0, row 1 is
  // stored as one row further down.
  rel.firstRow = rel.secondRow = 1;
  rel.firstColumnAbs = rel.secondColumnAbs = rel.firstSheetAbs = rel.secondSheetAbs = 1;
  makeRngRelative(ctx_, &rel, SSCoord{0, 0, 0});
  RedefName(ctx_, NameLookup(ctx_, "below"), &rel);
  ASSERT_NE(ctx_->curWin, nullptr);
  for (const auto& [row, expected] : std::vector<std::pair<int32_t, std::string>>{
           {0, "['' '' 'A:B2' - - [['A:B2' [['A:B2' 20]]]]]"},
           {2, "['' '' 'A:B4' - - [['A:B4' [['A:B4' 40]]]]]"}}) {
    // The current row is added to that offset: 0 + 1 is index 1, cell B2 with 20, and 2 + 1 is
    // index 3, cell B4 with 40.
    ctx_->curWin->currentCell = SSCoord{row, 0, 0};
    EXPECT_EQ(eval("below"), expected) << "current row " << row;
  }
  ctx_->curWin->currentCell = SSCoord{0, 0, 0};
  EXPECT_EQ(eval("A:B2"), "['' '' 'A:B2' - - [['A:B2' [['A:B2' 20]]]]]")
      << "a reference stays where it points";
}

}  // namespace
}  // namespace gridwork::testing
