// Chart series texts and charts by name: reading a comma list of areas
// (blanks, empty pieces, the reference-error word, a piece that does not
// parse), writing it back with left-out entries, and a chart's series as
// texts. The fixture's tear-down frees the charts and checks no block stays.
#include "objects/chart_series.h"

#include <cstring>
#include <string>

#include "../model/sheet_fixture.h"
#include "formula/compiler/vocabulary.h"
#include "model/zarray.h"
#include "objects/chart_record.h"

namespace gridwork::testing {
namespace {

class ChartSeriesTest : public SheetTest {
 protected:
  std::string Text(const SSChartSeries* series) {
    char* text = ssSeriesRngStr(ctx(), series);
    std::string out = text != nullptr ? text : "<null>";
    TaskFree(OwnerTask(ctx()), text);
    return out;
  }
  // A chart record in the chart list, holding the series of the texts.
  uint32_t Chart(const char* name, std::initializer_list<const char*> series) {
    const uint32_t id = objAlloc(ctx(), sizeof(SSChart), 1);
    SetType(ctx(), id, int(OMType::kChart), 0);
    auto* chart = static_cast<SSChart*>(ObjPtr(ctx(), id));
    std::memset(chart, 0, sizeof *chart);
    chart->name = static_cast<char*>(TaskAlloc(OwnerTask(ctx()), std::strlen(name) + 1));
    std::strcpy(chart->name, name);
    chart->series = static_cast<SSChartSeries*>(
        TaskCalloc(OwnerTask(ctx()), series.size(), sizeof(SSChartSeries)));
    for (const char* text : series) {
      SSChartSeries* s = ssSeriesFromRngStr(ctx(), text);
      chart->series[chart->seriesCount++] = *s;
      TaskFree(OwnerTask(ctx()), s);
    }
    const int32_t entry = static_cast<int32_t>(id);
    zWriteArray(ctx(), static_cast<uint32_t>(g()->handles[handle::kCharts]), -1, &entry);
    return id;
  }
};

TEST_F(ChartSeriesTest, TextsReadIntoEntriesOrNothing) {
  SSChartSeries* two = ssSeriesFromRngStr(ctx(), " A:A1..A:B5 ,,  A:C3 ");
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->rangeCount, 2);
  EXPECT_EQ(two->ranges[0].range.lastRow, 4);
  EXPECT_EQ(two->ranges[0].range.lastColumn, 1);
  EXPECT_EQ(two->ranges[1].range.firstColumn, 2);
  EXPECT_EQ(two->ranges[1].flags, 0u);
  ssFreeSeries(ctx(), two);

  SSChartSeries* lost = ssSeriesFromRngStr(ctx(), RefErrStr);
  ASSERT_NE(lost, nullptr);
  ASSERT_EQ(lost->rangeCount, 1);
  EXPECT_EQ(lost->ranges[0].flags, chartref::kInvalid);
  EXPECT_EQ(Text(lost), RefErrStr);
  ssFreeSeries(ctx(), lost);

  for (const char* text : {"", ",, ,", "A:A1,A:B2..", "A:A1,Costs:??"})
    EXPECT_EQ(ssSeriesFromRngStr(ctx(), text), nullptr) << text;
}

TEST_F(ChartSeriesTest, EntriesLeftOutStillCloseTheEntryBeforeThem) {
  SSChartSeries* s = ssSeriesFromRngStr(ctx(), "A:A1..A:A5,A:C3,A:B2");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Text(s), "A:A1..A:A5,A:C3,A:B2");
  s->rangeCount = 2;
  s->ranges[1].flags = chartref::kNotWritten;
  EXPECT_EQ(Text(s), "A:A1..A:A5,");
  ssFreeSeries(ctx(), s);
  EXPECT_EQ(Text(nullptr), "");
}

TEST_F(ChartSeriesTest, ChartsAreFoundByExactNameWithTheirSeriesAsTexts) {
  Chart("Sales", {});
  const uint32_t costs = Chart("Costs", {"A:A1..A:A3", "A:B1,A:B7"});
  EXPECT_EQ(SSGetChartId(ctx(), "Costs"), costs);
  EXPECT_EQ(SSGetChartId(ctx(), "costs"), 0u);
  EXPECT_EQ(ssChartGetSeries(ctx(), "Sales"), 0u);
  EXPECT_EQ(ssChartGetSeries(ctx(), "None"), 0u);
  MoxData texts = ssChartGetSeries(ctx(), "Costs");
  ASSERT_EQ(WqArraySize(texts), 2);
  EXPECT_STREQ(WqStrPtrFromArray(texts, 0), "A:A1..A:A3");
  EXPECT_STREQ(WqStrPtrFromArray(texts, 1), "A:B1,A:B7");
  WqFreeData(texts);
}

}  // namespace
}  // namespace gridwork::testing
