// The chart commands over chart objects through MoxbSSCall: making a chart
// from the pending rectangle (1084) and completing it (1266), with the
// checks that come before anything is made; finding charts and their groups
// (1007, 1185, 1186), redrawing (1222, 1197), the graphics binding (1272)
// and the new chart's size (1234).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../command_fixture.h"
#include "../mox_values.h"
#include "commands/objects/inset_commands.h"
#include "host/tasks.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/plate_record.h"
#include "model/units.h"
#include "model/window_record.h"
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

// Charts come into being here in two ways. Pending sets the rectangle that Init then turns into an
// object and a chart record through 1084, and the object stays incomplete until 1266 is run on it.
// Chart builds both directly for tests that need an existing chart and not the steps of its
// making. Replies are compared as text, while flags, rectangles and chart ids are read from the
// document itself.
class ChartObjectCommandTest : public CommandTest {
 protected:
  // The result as text, or "error N text|argument"; the arguments are freed.
  std::string Run(int32_t code, std::initializer_list<MoxData> args) {
    MoxData result = 0;
    const int32_t status = Call(code, args, &result);
    std::string out = status == 0 ? Show(result)
                                  : "error " + std::to_string(status) + " " + ErrorText(result) +
                                        "|" + ErrorArgument(result);
    WqFreeData(result);
    for (MoxData a : args) WqFreeData(a);
    return out;
  }
  // 1084 with the name, the path as element 7 and the type.
  std::string Init(const std::string& name, const char* type = "Bar") {
    return Run(1084, {A({S(name.c_str()), 0, 0, 0, 0, 0, 0, S("chart.gx")}), S(type)});
  }
  // Must come before Init, because 1084 has no rectangle among its arguments and takes it from the
  // pending object.
  void Pending(SSRect rect) { ssPendingObject(ctx_)->rect = rect; }
  // Whether a listed walk would show the object: the incomplete flag.
  bool Incomplete(const char* name) {
    // A missing object also gives false, so a false result alone does not show that the chart
    // exists.
    const SSObject* o = GetNamedObj(ctx_, name);
    return o != nullptr && (o->flags & objflag::kIncomplete) != 0;
  }
  // Sets no incomplete flag and needs no pending rectangle. The name must fit the field it is
  // copied to; childTask is what 1272 later reads.
  SSObject* Chart(const char* name, int32_t childTask = -1) {
    SSObject* o = SSAllocObj(ctx_, 0);
    std::strcpy(o->name, name);
    o->type = objtype::kChart;
    o->childTaskId = childTask;
    SSInitBG(ctx_, name, "", "Bar", nullptr);
    return o;
  }
};

TEST_F(ChartObjectCommandTest, ChartIsMadeFromThePendingRectangleAndCompletedLater) {
  ssPendingObject(ctx_);
  // Gives the pending object a name, so that the check after 1084 can see it cleared.
  std::strcpy(ssPendingObject(ctx_)->name, "Chart 1");
  Pending(SSRect{40, 30, 200, 120});
  // Sixty characters are the longest name accepted; the creation checks below refuse 61.
  const std::string sixty(60, 'c');
  ASSERT_EQ(Init(sixty, "A chart type text longer than the record keeps"), "-");
  const SSObject* o = GetNamedObj(ctx_, sixty.c_str());
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->type, objtype::kChart);
  EXPECT_EQ(o->rect.x, 40);
  EXPECT_EQ(o->rect.width, 200);
  EXPECT_TRUE(Incomplete(sixty.c_str()));
  EXPECT_EQ(ssPendingObject(ctx_)->name[0], '\0') << "the pending name is cleared";
  const SSChart* chart = ChartRec(ctx_, SSGetChartId(ctx_, sixty.c_str()));
  ASSERT_NE(chart, nullptr);
  // The first 31 characters of the type text are kept.
  EXPECT_EQ(std::string(chart->chartType), std::string("A chart type text longer than t"))
      << "cut to the record's field";
  EXPECT_EQ(chart->createRect.height, 120);

  EXPECT_EQ(Run(1266, {S(sixty.c_str())}), "-");
  EXPECT_FALSE(Incomplete(sixty.c_str()));
  // Completion also fills in the display size, from the pixel width 200 converted to mils.
  EXPECT_EQ(o->displaySize[0], SSxpixtomil(ctx_, 200));
  // A number is no name, so the error has nothing to quote after the bar.
  EXPECT_EQ(Run(1266, {I(3)}), "error 4135 Unknown Object|");
  EXPECT_EQ(Run(1266, {S("nothing")}), "error 4135 Unknown Object|nothing");
}

TEST_F(ChartObjectCommandTest, ABeingMadeChartIsListedOnlyOnceCompletedButFoundByName) {
  Pending(SSRect{40, 30, 200, 120});
  ASSERT_EQ(Init("Sales"), "-");
  // Selected by hand, so that the incomplete flag is the only thing that can keep the chart out of
  // the selection lists.
  GetNamedObj(ctx_, "Sales")->flags |= objflag::kSelected;
  // The names listed, the first listed object's name (1096), the selected
  // names and the selection lookup's name or error.
  const auto lists = [&] {
    MoxData objects = 0, mask = I(0xffff), pending = I(0);
    EXPECT_EQ(Call(1096, {mask, pending}, &objects), 0);
    WqFreeData(mask);
    WqFreeData(pending);
    const std::string first =
        WqArraySize(objects) > 0 ? Show(WqArrayElement(WqArrayElement(objects, 0), 0)) : "none";
    WqFreeData(objects);
    MoxData info = 0;
    // Without an argument 1086 reports the selected object; with a name, as further below, it
    // finds the object whether it is complete or not.
    const int32_t status = Call(1086, {}, &info);
    const std::string selected = status == 0 ? Show(WqArrayElement(info, 0)) : ErrorText(info);
    WqFreeData(info);
    // The reply joins four lookups in this order: 1240, 1096, 1191 and 1086.
    return Run(1240, {}) + " " + first + " " + Run(1191, {A({I(0xffff)})}) + " " + selected;
  };
  // Each lookup has its own way to say that there is nothing: an empty array, no first element, no
  // value and an error.
  EXPECT_EQ(lists(), "[] none - No Object Selected");
  MoxData info = 0, name = S("Sales");
  ASSERT_EQ(Call(1086, {name}, &info), 0);
  WqFreeData(name);
  EXPECT_EQ(Show(WqArrayElement(info, 0)), "'Sales'");
  WqFreeData(info);
  ASSERT_EQ(Run(1266, {S("Sales")}), "-");
  EXPECT_EQ(lists(), "['Sales'] 'Sales' ['Sales'] 'Sales'");
  GetNamedObj(ctx_, "Sales")->flags &= ~objflag::kSelected;
  EXPECT_EQ(Run(1191, {A({I(0xffff)})}), "-") << "nothing selected: no value, not []";
}

TEST_F(ChartObjectCommandTest, ChartCreationChecksComeFirstAndAFailedObjectLeavesNoChart) {
  Pending(SSRect{10, 10, 100, 100});
  const std::string sixtyOne(61, 'c');
  // The refusal must leave neither an object nor a chart id, so both are looked up after each
  // failure in this test.
  EXPECT_EQ(Init(sixtyOne), "error 4135 Illegal name for chart|" + sixtyOne);
  EXPECT_EQ(GetNamedObj(ctx_, sixtyOne.c_str()), nullptr);
  EXPECT_EQ(SSGetChartId(ctx_, sixtyOne.c_str()), 0u);

  ctx_->docGlobals->sheets[0].flags |= kPlateLocked;
  const std::string locked = Init("Locked");
  // Checks only that the reply begins with status 1 and mentions the lock, not the whole message.
  EXPECT_EQ(locked.rfind("error 1 ", 0), 0u) << locked;
  EXPECT_NE(locked.find("locked"), std::string::npos) << locked;
  EXPECT_EQ(GetNamedObj(ctx_, "Locked"), nullptr);
  EXPECT_EQ(SSGetChartId(ctx_, "Locked"), 0u);
  // The lock is taken off so that it cannot be the reason for the next refusal.
  ctx_->docGlobals->sheets[0].flags &= ~kPlateLocked;

  // A current cell on a sheet that does not exist: the object cannot be
  // made, and no chart record is left for the file to keep.
  const SSCoord cell = ctx_->curWin->currentCell;
  ctx_->curWin->currentCell.sheet = 200;
  EXPECT_EQ(Init("Orphan"), "error 4135 Failed to create object|Orphan");
  // Put back at once, so that the lookups below run with a valid current cell.
  ctx_->curWin->currentCell = cell;
  EXPECT_EQ(GetNamedObj(ctx_, "Orphan"), nullptr);
  EXPECT_EQ(SSGetChartId(ctx_, "Orphan"), 0u);
}

TEST_F(ChartObjectCommandTest, ChartsAndGroupsAreFoundByName) {
  Chart("Sales");
  MoxData ranges = A({S("A:B2..A:B5"), S("A:C2..A:C5")});
  ASSERT_EQ(GrphDef(ctx_, SSGetChartId(ctx_, "Sales"), "Q1", kGroupData, ranges), 0);
  // The ranges can be freed here: the group has its own record of them, which the table reads back
  // as text.
  WqFreeData(ranges);
  // The entries depend on their order: 1186 deletes Q1 near the end, and the 1185 after it must no
  // longer find the group. A fourth element of 1 turns a missing group into no value, but a
  // missing chart stays an error.
  const struct {
    int32_t code;
    MoxData args;
    std::string expected;
  } cases[] = {
      {1007, A({S("Sales")}), "-"},
      {1007, A({S("Costs")}), "error 4135 Can't find Chart|Costs"},
      {1185, A({S("Sales"), I(7), S("Q1")}), "['' ['A:B2..A:B5' 'A:C2..A:C5']]"},
      {1185, A({S("Sales"), I(7), S("Q2")}), "error 4135 Group not found|Q2"},
      {1185, A({S("Sales"), I(7), S("Q2"), I(1)}), "-"},
      {1185, A({S("Costs"), I(7), S("Q1"), I(1)}), "error 4135 Can't find Chart %s|Costs"},
      {1186, A({S("Costs"), I(7), S("Q1")}), "error 4135 Can't find Chart Costs|Costs"},
      {1186, A({S("Sales"), I(7), S("Q2")}), "-"},
      {1186, A({S("Sales"), I(7), S("Q1")}), "-"},
      {1185, A({S("Sales"), I(7), S("Q1"), I(1)}), "-"},
      {1195, A({A({}), S("A:C5")}), "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.code, {c.args}), c.expected) << c.code;
}

TEST_F(ChartObjectCommandTest, RedrawGraphicsAndSizeOfANamedChart) {
  // 77 stands for the chart's child task and is expected back from the graphics binding at the
  // end.
  SSObject* o = Chart("Pie", 77);
  o->rect = SSRect{0, 0, 150, 90};
  // Raised by hand, so that the redraw has a request to clear.
  o->flags |= objflag::kUpdateRequested;
  EXPECT_EQ(Run(1222, {A({S("Pie")})}), "-");
  EXPECT_EQ(o->flags & (objflag::kReformat | objflag::kUpdateRequested), 0u);
  EXPECT_EQ(Run(1222, {I(1)}), "error 4135 Unknown Object|");
  EXPECT_EQ(Run(1222, {S("Bar")}), "error 4135 Unknown Object|Bar");

  // The size is that of the rectangle, 150 by 90 pixels, converted to mils separately for each
  // direction.
  EXPECT_EQ(Run(1234, {S("Pie")}), "[" + std::to_string(SSxpixtomil(ctx_, 150)) + " " +
                                       std::to_string(SSypixtomil(ctx_, 90)) + "]");
  EXPECT_EQ(Run(1234, {S("Bar")}), "error 4135 Unknown Object|");

  EXPECT_EQ(Run(1272, {I(5)}), "error 4135 Invalid chart name|");
  EXPECT_EQ(Run(1272, {S("Bar")}), "error 4135 Unknown Object|Bar");
  // The binding shows in the data of the calling task, which becomes the child task id of the
  // chart.
  EXPECT_EQ(Run(1272, {S("Pie")}), "-");
  EXPECT_EQ(WqGetTaskData(task_), 77);
  // Resets the task data, so that the binding does not outlast the test.
  WqSetTaskData(task_, 0, nullptr, nullptr);
}

TEST_F(ChartObjectCommandTest, UpdatingChartsRecalculatesOnlyInAutomaticMode) {
  Type("A:A1", "1");
  Type("A:A2", "=A1+1");
  // Looks at A2, column 0 and row 1, the formula that depends on A1.
  const auto obsolete = [&] {
    return (CellPtr(ctx_, GetCell(ctx_, 0, 1, 0))->flags & cellflag::kObsolete) != 0;
  };
  // Set before A1 changes, so that the edit leaves A2 marked as obsolete and 1 + 1 = 2 as its old
  // result.
  ctx_->docGlobals->calcMode = 0;
  Type("A:A1", "5");
  ASSERT_TRUE(obsolete());
  EXPECT_EQ(Run(1197, {}), "-");
  EXPECT_TRUE(obsolete()) << "calculation on command: redrawn, not recalculated";
  ctx_->docGlobals->calcMode = 1;
  // With automatic calculation, updating through 1207 brings A2 up to date as well, which takes
  // the mark away.
  EXPECT_EQ(Run(1207, {}), "-");
  EXPECT_FALSE(obsolete());
}

}  // namespace
}  // namespace gridwork::testing
