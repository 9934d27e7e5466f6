// The chart side of the graphics inset: charts made and changed through the
// builtins, the engine records the sheet reads, group records taken in,
// the failure answers, and a chart saved with its document and read back.
#include "chart_engine_fixture.h"

namespace wqtest {
namespace {

using Extract = int (*)(void*, MoxData, void**, void**);
using GroupIndex = int (*)(void*, void*, const char*, int32_t*);

// Works through pointers looked up by name as well as through the builtins. The steps build on
// each other: the record is read while the chart is still a pie with its one group, then the group
// is deleted, and last the type changes.
TEST_F(ChartEngineTest, TheSheetReadsAChartsKindAndItsGroupsPlotTypes) {
  const int32_t uid = NewGraphic();
  const std::string chart = NewChart(uid, "Sales", "pie");
  EXPECT_EQ(chart, "Sales");
  void* doc = Bound<void* (*)(int32_t)>("WqGetGFXfromUID")(uid);
  ASSERT_NE(doc, nullptr);
  void* record = nullptr;
  const MoxData name = WqMakeStrData(-1, "Sales");
  // On success this points record at the engine's chart record, which the test only reads and does
  // not free.
  ASSERT_EQ(Bound<Extract>("extractChartIndexFromMOX")(doc, name, &record, nullptr), 0);
  const auto* r = static_cast<const chartrec::EngineChartRecord*>(record);
  EXPECT_EQ(chartrec::ChartKind(*r), 1);
  // Must hold before groups[0] is touched, hence an assertion that ends the test.
  ASSERT_EQ(r->groupCount, 1);
  // NewChart names no plot type for the group, so the 8 is what the engine itself gave it in a pie
  // chart.
  EXPECT_EQ(chartrec::PlotType(r->groups[0]), 8);
  // Starts at -1 so that the 0 expected below can only have been written by the call.
  int32_t index = -1;
  EXPECT_EQ(Bound<GroupIndex>("getGroupIndex")(doc, record, "Data", &index), 0);
  EXPECT_EQ(index, 0);
  EXPECT_NE(Bound<GroupIndex>("getGroupIndex")(doc, record, "Nope", &index), 0);
  EXPECT_EQ(Bound<int (*)(int32_t, const char*)>("GEIsPieChart")(uid, "Sales"), 1);
  // A chart of another name is not there.
  void* none = nullptr;
  const MoxData other = WqMakeStrData(-1, "Costs");
  EXPECT_NE(Bound<Extract>("extractChartIndexFromMOX")(doc, other, &none, nullptr), 0);
  EXPECT_EQ(none, nullptr);
  // Both names went straight to engine functions, not through Call, which frees its argument list,
  // so the test frees them.
  WqFreeData(name);
  WqFreeData(other);
  // The pie drops a group it was asked to.
  EXPECT_EQ(
      Bound<int (*)(int32_t, const char*, const char*)>("GEDeletePieGroup")(uid, "Sales", "Data"),
      0);
  MoxData groups = 0;
  ASSERT_EQ(
      Call("GFX_CHART_SET_TYPE@",
           {WqMakeIntData(uid), WqMakeStrData(-1, "Sales"), WqMakeStrData(-1, "X-Y")}, &groups),
      0);
  // The builtin answers the type the chart had before the change.
  EXPECT_STREQ(WqStrPtrFromDataPtr(groups), "pie");
  WqFreeData(groups);
  EXPECT_EQ(Bound<int (*)(int32_t, const char*)>("GEIsPieChart")(uid, "Sales"), 0);
}

TEST_F(ChartEngineTest, BuiltinsNameChartsAndKeepExtentsInTheirUnits) {
  const int32_t uid = NewGraphic();
  // An empty name makes the engine number the chart: Chart1, then Chart2.
  NewChart(uid, "", "bar");
  NewChart(uid, "", "line");
  MoxData r = 0;
  ASSERT_EQ(Call("GFX_CHART_GET_CHARTS@", {WqMakeIntData(uid)}, &r), 0);
  EXPECT_EQ(hosttest::DescribeValue(r), "[\"Chart1\", \"Chart2\"]");
  WqFreeData(r);
  ASSERT_EQ(Call("GFX_CHART_RENAME@",
                 {WqMakeIntData(uid), WqMakeStrData(-1, "Chart1"), WqMakeStrData(-1, "Sales")}),
            0);
  // A name already in use is refused, and the chart stays "Sales", as the extent calls below rely
  // on.
  EXPECT_EQ(Call("GFX_CHART_RENAME@",
                 {WqMakeIntData(uid), WqMakeStrData(-1, "Sales"), WqMakeStrData(-1, "Chart2")}),
            4135);
  ASSERT_EQ(Call("GFX_SET_UNITS@", {WqMakeIntData(uid), WqMakeStrData(-1, "in.")}), 0);
  MoxData extent = WqMakeArray(0);
  // Gives [0, 0, 4, 5]: zeros for i = 0 and 1, then 2 + 2 and 2 + 3.
  for (int i = 0; i < 4; ++i) extent = WqAddFloatToArray(extent, i, i < 2 ? 0.0 : 2.0 + i);
  ASSERT_EQ(
      Call("GFX_CHART_SET_EXTENT@", {WqMakeIntData(uid), WqMakeStrData(-1, "Sales"), extent}, &r),
      0);
  // Setting answers the extent it replaced, here the default 4 x 3 inches; the new one shows only
  // in the get that follows.
  EXPECT_EQ(hosttest::DescribeValue(r), "[0.0, 0.0, 4.0, 3.0]");
  // Call overwrites r without freeing it, so each result is released before the next call.
  WqFreeData(r);
  ASSERT_EQ(Call("GR_CHART_GET_EXTENT@", {WqMakeIntData(uid), WqMakeStrData(-1, "Sales")}, &r), 0);
  EXPECT_EQ(hosttest::DescribeValue(r), "[0.0, 0.0, 4.0, 5.0]");
  WqFreeData(r);
  // Builtins this engine does not give answer naming themselves.
  ASSERT_EQ(Call("GFX_CHART_SET_LEGEND@", {WqMakeIntData(uid)}, &r), 4135);
  EXPECT_STREQ(WqStrPtrFromArray(r, 1), "GFX_CHART_SET_LEGEND@");
  WqFreeData(r);
  EXPECT_EQ(Call("GFX_CHART_DRAW@", {WqMakeIntData(uid), WqMakeStrData(-1, "Nope")}), 4135);
}

TEST_F(ChartEngineTest, AGroupRecordIsTakenAndTheChartSavesWithItsDocument) {
  const int32_t uid = NewGraphic();
  const std::string chart = NewChart(uid, "Sales", "bar");
  ASSERT_EQ(Send(uid, chart, {1, 2, 3, 4}), 0);
  // An unknown chart refuses the record (and frees it: nothing leaks).
  EXPECT_EQ(Send(uid, "Costs", {1}), 23584);
  MoxData text = 0;
  ASSERT_EQ(Call("WRITE_GRAPHIC_FILE@", {WqMakeIntData(uid)}, &text), 0);
  // Built from the stored length, so a zero byte would not cut the text short.
  const std::string saved(WqStrPtrFromDataPtr(text), static_cast<size_t>(WqDataLength(text)));
  EXPECT_NE(saved.find("CHART \"Sales\""), std::string::npos) << saved.substr(0, 400);
  EXPECT_NE(saved.find("DATGROUP"), std::string::npos);
  const int32_t again = NewGraphic();
  // Binary data is read as the document itself, where a string would name a file.
  ASSERT_EQ(
      Call("READ_GRAPHIC_FILE@",
           {WqMakeIntData(again), WqMakeBinaryData(WqDataLength(text), WqStrPtrFromDataPtr(text))}),
      0);
  WqFreeData(text);
  MoxData r = 0;
  ASSERT_EQ(Call("GFX_CHART_GET_CHARTS@", {WqMakeIntData(again)}, &r), 0);
  EXPECT_EQ(hosttest::DescribeValue(r), "[\"Sales\"]");
  WqFreeData(r);
  EXPECT_EQ(Measure(again), Measure(uid));
}

}  // namespace
}  // namespace wqtest
