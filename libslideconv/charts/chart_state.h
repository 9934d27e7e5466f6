// The state the chart record handlers keep between the records of an embedded chart's workbook
// stream: the window block of the last Window1 record, the chart's format flags, and the series
// or axis in progress. The import state (pptInfo) owns one of each at a time.
#pragma once

#include <cstdint>

namespace slideconv {

// The Window1 record: its position, and its size divided by 0.792.
struct pptChartWindow {
  std::int32_t left, top, width, height;
};

// The chart's format flags, zero when made.
struct pptChartFormat {
  std::int32_t orientation;  // 0: series in columns
  std::int32_t pie;
  std::int32_t column;
  std::int32_t horizontal_bar;
  std::int32_t line;
  std::int32_t marker;
};

inline constexpr std::int32_t kGroupSeries = 2, kGroupAxis = 3, kGroupDropped = -1;
inline constexpr std::int32_t kOwnLevel = -1, kNested = 1;

// The series or axis in progress, zero when made.
struct pptChartGroupInfo {
  std::int32_t kind;     // kGroupSeries, kGroupAxis or kGroupDropped
  std::int32_t nesting;  // kOwnLevel or kNested
  std::int32_t series;   // the series' column or row in the data sheet, from 0
  std::int32_t fill_seen;
  std::int32_t line_seen;
  std::int32_t axis_kind;  // 0 x axis, 1 y axis, 3 x axis of an XY chart
};

struct pptChartTick {
  std::int32_t major, minor;
  std::uint32_t colour;
};

struct pptChartRange {
  std::int32_t minimum, maximum;
  std::uint32_t flags;  // bit 0 automatic minimum, bit 1 automatic maximum
};

}  // namespace slideconv

namespace slideconv {

// Chart kinds (TYPE 1st value), which the chart type word of the conversion record also uses.
enum ChartKind : int { kPieChart = 0, kBarChart = 1, kXyChart = 2, kStrataChart = 5 };
// Data group types (DATATYPE 1st value).
enum GroupType : int {
  kLineGroup = 0,  // line or XY
  kBarGroup = 2,
  kStrataGroup7 = 7,
  kPieGroup = 8,
  kStrataGroup = 12,
};

// The graphics model's marker styles for the record marker types 1 to 9.
inline constexpr int MarkerMap[9] = {1, 6, 7, 5, 3, 8, 10, 4, 13};

}  // namespace slideconv
