// Where the layout puts a chart's parts (chart_layout.cpp), in mils of the
// document: the plot area inside the extent and the value axis's range.
#pragma once

#include <cstdint>

#include "graphics/chart_record.h"

namespace wqchart {

inline constexpr int kMargin = 100;        // inside the frame
inline constexpr int kTopRoom = 300;       // above the plot, for the value axis's top label
inline constexpr int kLineHeight = 200;    // one title or legend line
inline constexpr int kAxisRoom = 500;      // left of the plot, at most
inline constexpr int kLabelRoom = 300;     // below the plot, at most
inline constexpr int kLegendWidth = 1200;  // at most
inline constexpr int kSwatch = 100;
inline constexpr int kThinLine = 10;
inline constexpr int kThickLine = 30;
inline constexpr double kBarShare = 0.8;  // of a category's slot

struct ChartGeometry {
  int x1, y1, x2, y2;  // the extent, corners in order
  int plotLeft, plotTop, plotRight, plotBottom;
  int legendWidth;
  int categories;    // the longest group's point count
  double low, high;  // min(0, least), max(0, greatest); high > low
  int yOf(double v) const;
};

// With an X axis title the plot ends a line higher, the title under the
// category labels.
ChartGeometry ChartGeometryOf(const slideconv::GEchart& c, bool xTitle);

}  // namespace wqchart
