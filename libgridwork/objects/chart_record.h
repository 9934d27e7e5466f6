// The chart record: which cell ranges feed a chart object, grouped by role
// (titles, legend, axes, data groups), and the chart's series list.
//
// A chart record is an object of the heap (type 5, made zeroed), listed by
// id in the document's chart list (handle slot 267) in order of creation.
// It owns its name and path texts, its group array and its series list, all
// task blocks of the context's owner; each group owns its name and its
// series, each series its range entries. freeGraph releases them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

// One range of a series. The flags are kept with the range in the file.
struct SSChartRangeRef {
  SSRange range;
  uint32_t flags;
};
static_assert(sizeof(SSChartRangeRef) == 20);

namespace chartref {
inline constexpr uint32_t kInvalid = 1u << 0;     // a reference error (or lay in deleted cells)
inline constexpr uint32_t kNotWritten = 1u << 1;  // left out of the series text
}  // namespace chartref

struct SSChartSeries {
  int32_t rangeCount;
  SSChartRangeRef* ranges;
};

struct SSChartGroup {
  int32_t type;    // 0-7, the group types of the chart dialogs
  int32_t number;  // column of the group's hidden formula on the chart plate
  char* name;      // or null
  int32_t invalid;
  int32_t seriesCount;
  SSChartSeries* series;
};

inline constexpr int kChartTypeText = 32;

struct SSChart {
  int16_t obsolete;  // 1 when the chart's data changed since it was drawn
  int32_t taskId;    // non-zero while the chart may be updated
  int32_t row;       // the chart's row on the chart plate
  SSRect createRect;
  int32_t invalid;
  char chartType[kChartTypeText];
  char* name;  // equal to its object's name
  char* path;
  int32_t groupCount;
  SSChartGroup* groups;
  int32_t seriesCount;
  SSChartSeries* series;
};
// The chart plate's formulas find their chart's row in the third word.
static_assert(offsetof(SSChart, row) == 8);

struct SSContext;

// The chart record of an id, null when the id names no chart record.
SSChart* ChartRec(SSContext* ctx, uint32_t id);
// The chart's row on plate 256; a fault and 0 for an id of no chart.
int32_t GraphRow(SSContext* ctx, uint32_t chartId);

}  // namespace gridwork
