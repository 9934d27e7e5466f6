// Chart records and their hidden formulas: the formula a group stores, its
// number and the cells no two groups share, the limit of 702 groups, failed
// definitions, release, the cache, and the road from an edited cell to
// "ss_update_chart$" (counted by a recording double).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "../commands/command_fixture.h"
#include "formula/compiler/formula_print.h"
#include "formula/recalc/formula_cells.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "objects/chart_cache.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/chart_updates.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_screen.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"

namespace gridwork::testing {
namespace {

// Drives the chart record calls on a live sheet context and reads the outcome back from the record
// and from the cells of kChartPlate. A group's number is the column and its chart's row the row of
// its cell, so GroupCell and Formula get from a chart and a number to the stored text. Calls to
// the host land in two file-wide vectors, which SetUp empties so that a test counts its own calls
// alone. Tests define groups first, then edit, delete, cache, release or copy, and compare cells
// and record afterwards.
std::vector<std::tuple<int32_t, std::string, int32_t>> updateCalls;
std::vector<std::string> renameCalls;

// A call with another argument count leaves no entry, so it shows up in a test as a missing
// update. The name is copied into a std::string, since the arguments belong to the caller.
MoxData RecordUpdate(int32_t count, const MoxData* args) {
  if (count == 3)
    updateCalls.emplace_back(WqIntFromDataPtr(args[0]), WqStrPtrFromDataPtr(args[1]),
                             WqIntFromDataPtr(args[2]));
  return 0;
}
// Joins the second and third arguments as "old>new"; the first one is not looked at.
MoxData RecordRename(int32_t count, const MoxData* args) {
  if (count == 3)
    renameCalls.push_back(std::string(WqStrPtrFromDataPtr(args[1])) + ">" +
                          WqStrPtrFromDataPtr(args[2]));
  return 0;
}

class ChartRecordTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    updateCalls.clear();
    renameCalls.clear();
    MoxRegisterFunction("ss_update_chart$", &RecordUpdate);
    MoxRegisterFunction("ss_rename_chart$", &RecordRename);
  }
  void TearDown() override {
    MoxRegisterFunction("ss_update_chart$", nullptr);
    MoxRegisterFunction("ss_rename_chart$", nullptr);
    CommandTest::TearDown();
  }

  // A chart object on the first sheet with its chart record.
  uint32_t Chart(const char* name, int32_t task = 7) {
    // Object and record are tied by name: tests reach the object with GetNamedObj and the record
    // with SSGetChartId, so both must get the same one. The return value is the record's id, not
    // the object's.
    SSObject* o = SSAllocObj(ctx_, 0);
    std::strcpy(o->name, name);
    o->type = objtype::kChart;
    o->childTaskId = task;
    o->openState = 2;
    return SSInitBG(ctx_, name, "", "Bar", nullptr);
  }
  // The add call returns the array to go on with, so its result has to be assigned back at each
  // step.
  static MoxData Texts(std::initializer_list<const char*> texts) {
    MoxData a = WqMakeArray(0);
    int32_t i = 0;
    for (const char* t : texts) a = WqAddStrToArray(a, i++, t);
    return a;
  }
  // GrphDef leaves the text array to its caller, so it is freed here whatever the result. 0 means
  // defined, 1 means refused.
  int Define(uint32_t chart, const char* name, int type, std::initializer_list<const char*> texts) {
    MoxData a = Texts(texts);
    const int result = GrphDef(ctx_, chart, name, type, a);
    WqFreeData(a);
    return result;
  }
  // Looks the record up anew at each use and gives null once the chart is released.
  SSChart* Rec(uint32_t id) { return ChartRec(ctx_, id); }
  // Needs a live chart because it reads the row from the record. The release test therefore saves
  // the row beforehand and calls GetCell itself.
  uint32_t GroupCell(uint32_t chart, int number) {
    return GetCell(ctx_, number, Rec(chart)->row, kChartPlate);
  }
  std::string Formula(uint32_t chart, int number) {
    const uint32_t id = GroupCell(chart, number);
    if (id == 0 || CellPtr(ctx_, id)->kind != 100) return "<none>";
    return GetDspForm(ctx_, static_cast<uint32_t>(CellPtr(ctx_, id)->objId),
                      static_cast<int16_t>(number), Rec(chart)->row, kChartPlate);
  }
  // Keeps the record's own order, so a comparison checks the order of the groups together with
  // their numbers.
  std::vector<int> Numbers(uint32_t chart) {
    std::vector<int> out;
    for (int32_t i = 0; i < Rec(chart)->groupCount; ++i)
      out.push_back(Rec(chart)->groups[i].number);
    return out;
  }
};

TEST_F(ChartRecordTest, AGroupIsAHiddenFormulaWithItsChartAsDependent) {
  const uint32_t a = Chart("Sales"), b = Chart("Costs");
  EXPECT_EQ(Rec(a)->obsolete, 1);
  EXPECT_EQ(Rec(a)->taskId, 1);
  EXPECT_STREQ(Rec(a)->chartType, "Bar");
  // Charts differ by row and groups by column, so two charts can both have a group 0 without
  // sharing a cell.
  EXPECT_EQ(Rec(b)->row, Rec(a)->row + 1);
  ASSERT_EQ(Define(a, "Data", kGroupData, {"A:A1..A:A5", "A:B1,A:B3"}), 0);
  // The areas of both series run on in one flat argument list: one from the first text, two from
  // the second. Where a series ends is known only from the record, hence the counts checked below.
  const std::string expected = "+MRV_GRAPH(" + std::to_string(a) + ",0,A:A1..A:A5,A:B1,A:B3)";
  EXPECT_EQ(Formula(a, 0), expected);
  // This back pointer is what carries an edit of A:A1 on to the chart: cell, hidden formula,
  // chart.
  EXPECT_EQ(check_for_bkptr(ctx_, GroupCell(a, 0), a), 1);
  ASSERT_EQ(Rec(a)->groupCount, 1);
  EXPECT_EQ(Rec(a)->groups[0].seriesCount, 2);
  EXPECT_EQ(Rec(a)->groups[0].series[1].rangeCount, 2);

  // Empty range texts keep their series and store the number 0.
  ASSERT_EQ(Define(b, "Empty", kGroupData, {"", ""}), 0);
  // The cell exists even with nothing to refer to, so the group's column still counts as taken.
  const uint32_t zero = GroupCell(b, 0);
  ASSERT_NE(zero, 0u);
  EXPECT_EQ(CellPtr(ctx_, zero)->kind, 200);
  EXPECT_EQ(CellPtr(ctx_, zero)->value, 0.0);
  EXPECT_EQ(Rec(b)->groups[0].seriesCount, 2);

  // A text of many ranges is not cut.
  std::string many;
  for (int row = 1; row <= 200; ++row)
    many += (many.empty() ? "" : ",") + ("A:C" + std::to_string(row));
  // 200 areas make a text of 1291 characters, commas included, which a short fixed buffer would
  // cut.
  ASSERT_EQ(Define(b, "Long", kGroupData, {many.c_str()}), 0);
  EXPECT_EQ(Rec(b)->groups[1].series[0].rangeCount, 200);
  EXPECT_EQ(CellPtr(ctx_, GroupCell(b, 1))->kind, 100);
}

TEST_F(ChartRecordTest, NumbersAreNeverSharedAndTitlesAreOneGroupByType) {
  const uint32_t c = Chart("Sales");
  ASSERT_EQ(Define(c, "One", kGroupData, {"A:A1"}), 0);
  ASSERT_EQ(Define(c, "Two", kGroupData, {"A:A2"}), 0);
  ASSERT_EQ(Define(c, "Three", kGroupData, {"A:A3"}), 0);
  ASSERT_EQ(Define(c, "Two", kGroupData, {"A:B2"}), 0);
  // One, Two and Three got 0, 1 and 2. Redefining Two moves it to the end of the list but leaves
  // it number 1, which gives 0, 2, 1.
  EXPECT_EQ(Numbers(c), (std::vector<int>{0, 2, 1})) << "a redefinition keeps its number";
  ASSERT_EQ(SSChartDeleteGroup(ctx_, c, kGroupData, "One"), 1);
  EXPECT_EQ(SSChartDeleteGroup(ctx_, c, kGroupData, "One"), 0);
  ASSERT_EQ(Define(c, "Four", kGroupData, {"A:A4"}), 0);
  // Two groups are left, numbered 2 and 1. Taking the count, 2, as the next number would write
  // over the cell of Three, so Four gets the free 0.
  EXPECT_EQ(Numbers(c), (std::vector<int>{2, 1, 0})) << "the freed column, not the count";
  EXPECT_NE(Formula(c, 0).find("A:A4"), std::string::npos);

  ASSERT_EQ(Define(c, "title", 0, {"A:D1"}), 0);
  // The names differ, yet type 0 allows one group, so this replaces "title". Numbers 0 to 2 are in
  // use by data groups, so the title had 3 and its successor keeps it.
  ASSERT_EQ(Define(c, "Other", 0, {"A:D2"}), 0);
  int titles = 0;
  for (int32_t i = 0; i < Rec(c)->groupCount; ++i) titles += Rec(c)->groups[i].type == 0;
  EXPECT_EQ(titles, 1);
  EXPECT_NE(Formula(c, 3).find("A:D2"), std::string::npos);
}

TEST_F(ChartRecordTest, TheSevenHundredThirdGroupAndAFormulaThatCannotBeMadeFail) {
  const uint32_t c = Chart("Sales");
  // Empty texts fill the numbers with plain zero cells, so the limit is reached without compiling
  // 702 formulas.
  for (int i = 0; i < kChartGroupMax; ++i)
    ASSERT_EQ(Define(c, ("G" + std::to_string(i)).c_str(), kGroupData, {""}), 0) << i;
  // A refused group must leave the count as it was. G5 below passes because it reuses its own
  // number and needs no new column.
  EXPECT_EQ(Define(c, "More", kGroupData, {"A:A1"}), 1);
  EXPECT_EQ(Rec(c)->groupCount, kChartGroupMax);
  EXPECT_EQ(Define(c, "G5", kGroupData, {"A:A1"}), 0) << "a redefinition still has room";

  // Too many references for one formula: the group does not stay without it.
  const uint32_t d = Chart("Costs");
  std::string huge;
  for (int row = 1; row <= 3000; ++row)
    huge += (huge.empty() ? "" : ",") + ("A:E" + std::to_string(row));
  // 200 areas went through in the first test and 3000 do not, so the limit lies in between.
  EXPECT_EQ(Define(d, "Huge", kGroupData, {huge.c_str()}), 1);
  EXPECT_EQ(Rec(d)->groupCount, 0);
}

TEST_F(ChartRecordTest, TypeNamesReadBothWays) {
  EXPECT_EQ(getGroupTypeFromStr(ctx_, "Main Titlte"), 0);
  EXPECT_EQ(getGroupTypeFromStr(ctx_, "Data Group"), 7);
  // Names match by exact case, and an unknown one gives -1. In the other direction a type past the
  // last, 7, gives an empty string.
  EXPECT_EQ(getGroupTypeFromStr(ctx_, "Data group"), -1);
  EXPECT_STREQ(getSSGroupTypeStr(ctx_, 0), "Main Title");
  EXPECT_STREQ(getSSGroupTypeStr(ctx_, 8), "");
}

TEST_F(ChartRecordTest, AfterReleaseNoCellNamesTheFreedChart) {
  const uint32_t c = Chart("Sales");
  ASSERT_EQ(Define(c, "One", kGroupData, {"A:A1"}), 0);
  ASSERT_EQ(Define(c, "Two", kGroupData, {"A:A2"}), 0);
  ASSERT_EQ(Define(c, "Three", kGroupData, {"A:A3"}), 0);
  // Frees column 0 before the release, so that the release meets a row with a gap in it.
  ASSERT_EQ(SSChartDeleteGroup(ctx_, c, kGroupData, "One"), 1);
  const int32_t row = Rec(c)->row;
  GraphObjRelease(ctx_, static_cast<int>(c));
  EXPECT_EQ(ChartRec(ctx_, c), nullptr);
  EXPECT_EQ(SSGetChartId(ctx_, "Sales"), 0u);
  for (int column = 0; column < 3; ++column) {
    const uint32_t id = GetCell(ctx_, column, row, kChartPlate);
    // A missing cell is fine. One that remains must hold a number and have no back pointer, or a
    // later edit would follow it to a freed id.
    if (id == 0) continue;
    EXPECT_EQ(CellPtr(ctx_, id)->kind, 200) << column;
    EXPECT_EQ(check_for_bkptr(ctx_, id, c), 0) << column;
  }
}

TEST_F(ChartRecordTest, ACachedChartTakesDefinitionsAndGivesThemBack) {
  const uint32_t c = Chart("Sales");
  ASSERT_EQ(Define(c, "One", kGroupData, {"A:A1"}), 0);
  ASSERT_EQ(Define(c, "Two", kGroupData, {"A:A2"}), 0);
  SSObject* o = GetNamedObj(ctx_, "Sales");
  o->chartCacheId = static_cast<int32_t>(SSCacheCopyGraphs(ctx_, "Sales"));
  ASSERT_NE(o->chartCacheId, 0);
  // The copy's id is set before the flag, because from here on a definition for the chart goes to
  // the copy that id names.
  o->flags |= objflag::kChartCached;
  ASSERT_EQ(Define(c, "One", kGroupData, {"A:C1"}), 0);
  EXPECT_NE(Formula(c, 0).find("A:A1"), std::string::npos) << "the formulas stay";
  const auto cache = static_cast<uint32_t>(o->chartCacheId);
  ASSERT_EQ(SSChartDeleteGroup(ctx_, cache, kGroupData, "Two"), 1);
  EXPECT_NE(Formula(c, 1), "<none>") << "a cached deletion writes no cell";

  // The flag goes first: while it is set, definitions for the chart end up in the copy instead of
  // the cells.
  o->flags &= ~objflag::kChartCached;
  SSCacheUpdateFromCache(ctx_, c, cache);
  // One comes back with the range it was given while cached, and Two, missing from the copy, loses
  // its cell. The chart turns obsolete, since its data changed.
  EXPECT_NE(Formula(c, 0).find("A:C1"), std::string::npos);
  EXPECT_EQ(Formula(c, 1), "<none>") << "the dropped group's cell is emptied";
  EXPECT_EQ(Rec(c)->obsolete, 1);
  o->chartCacheId = SSCacheDestroyGid(ctx_, o->chartCacheId);
}

// The host's events about a chart's document opened in another task: the
// chart is cached from the opening, and the save takes the cache back.
TEST_F(ChartRecordTest, AChartOpenedElsewhereGetsItsDefinitionsBackWhenThatTaskSaves) {
  const uint32_t c = Chart("Sales");
  ASSERT_EQ(Define(c, "One", kGroupData, {"A:A1"}), 0);
  SSObject* o = GetNamedObj(ctx_, "Sales");
  const char* path = "/tmp/gridwork-chart-events.gfx";
  std::snprintf(o->path, sizeof o->path, "%s", path);

  o->flags |= objflag::kIncomplete;
  SSHandleACOpen(ctx_, path);
  EXPECT_EQ(o->flags & objflag::kChartCached, 0u) << "an incomplete object hears no event";
  EXPECT_EQ(o->openState, 2);
  o->flags &= ~objflag::kIncomplete;

  SSHandleACOpen(ctx_, path);
  ASSERT_NE(o->flags & objflag::kChartCached, 0u);
  ASSERT_NE(o->chartCacheId, 0);
  SSHandleACOpen(ctx_, path);  // a second opening replaces the copy (LSan sees a lost one)
  ASSERT_NE(o->chartCacheId, 0);
  ASSERT_EQ(Define(c, "One", kGroupData, {"A:C1"}), 0);
  EXPECT_NE(Formula(c, 0).find("A:A1"), std::string::npos) << "the open copy takes it";

  // Does in one event what the test above does by hand: clears the flag, writes the copy back and
  // destroys it.
  SSHandleACDocMod(ctx_, path);
  EXPECT_NE(Formula(c, 0).find("A:C1"), std::string::npos) << "the save gives it back";
  EXPECT_EQ(o->flags & objflag::kChartCached, 0u);
  EXPECT_EQ(o->chartCacheId, 0) << "the copy went with it";
  o->path[0] = '\0';
}

TEST_F(ChartRecordTest, AnEditRedrawsAVisibleChartOnceAndDefersAnotherUntilItIsUsed) {
  const uint32_t c = Chart("Sales", 7);
  ASSERT_EQ(Define(c, "Data", kGroupData, {"A:A1..A:A3"}), 0);
  // This option updates a chart even when it is on no screen, and one pass uses it up.
  ctx_->docGlobals->options |= docopt::kRedrawAllCharts;
  DrawGraphs(ctx_);
  ASSERT_EQ(updateCalls.size(), 1u);
  EXPECT_EQ(updateCalls[0], std::make_tuple(7, std::string("Sales"), 2));
  EXPECT_EQ(ctx_->docGlobals->options & docopt::kRedrawAllCharts, 0u);
  EXPECT_EQ(Rec(c)->obsolete, 0);

  // The edit makes the chart obsolete through its hidden formula; a chart
  // on no screen waits.
  updateCalls.clear();
  // A:A2 lies inside A:A1..A:A3, so the hidden formula depends on it although the group never
  // names the cell itself.
  Type("A:A2", "5");
  EXPECT_EQ(Rec(c)->obsolete, 1);
  ctx_->docGlobals->options |= docopt::kAutoChartUpdate;
  DrawGraphs(ctx_);
  SSObject* o = GetNamedObj(ctx_, "Sales");
  EXPECT_TRUE(updateCalls.empty());
  EXPECT_NE(o->flags & objflag::kChartUpdateDeferred, 0u);
  // Sends the update that was put off, clears the mark and flags the object for redrawing.
  ssVfyChartUpdate(ctx_, o);
  ASSERT_EQ(updateCalls.size(), 1u);
  EXPECT_EQ(o->flags & objflag::kChartUpdateDeferred, 0u);
  EXPECT_NE(o->flags & objflag::kRedraw, 0u);

  // Task id 0: nothing is sent, nothing redrawn.
  updateCalls.clear();
  ASSERT_EQ(SSSetChartTaskId(ctx_, "Sales", 0), 1);
  EXPECT_EQ(SSSetChartTaskId(ctx_, "Nothing", 0), 0);
  ctx_->docGlobals->options |= docopt::kRedrawAllCharts;
  DrawGraphs(ctx_);
  // The 1 says that the chart was found, not that a call went out; an unknown name gives 0.
  EXPECT_EQ(SSUpdateChartObject(ctx_, "Sales"), 1);
  EXPECT_TRUE(updateCalls.empty());
}

TEST_F(ChartRecordTest, ACopiedChartGetsItsOwnRecordAndIsRenamed) {
  const uint32_t c = Chart("Sales");
  ASSERT_EQ(Define(c, "Data", kGroupData, {"A:A1..A:A3"}), 0);
  SSObject* copy = SSAllocObj(ctx_, 0);
  std::strcpy(copy->name, "Sales2");
  copy->type = objtype::kChart;
  // The new object has only a name and a type; the handler makes its record and defines the groups
  // again. The formula must carry the new id, or edits would still lead to the original.
  ssHandleChartCopy(ctx_, copy, GetNamedObj(ctx_, "Sales"));
  const uint32_t made = SSGetChartId(ctx_, "Sales2");
  ASSERT_NE(made, 0u);
  EXPECT_NE(Formula(made, 0).find("+MRV_GRAPH(" + std::to_string(made) + ",0,A:A1..A:A3"),
            std::string::npos);
  EXPECT_EQ(renameCalls, (std::vector<std::string>{"Sales>Sales2"}));
  EXPECT_EQ(SSUpdateChartObject(ctx_, "Nothing"), 0);
}

}  // namespace
}  // namespace gridwork::testing
