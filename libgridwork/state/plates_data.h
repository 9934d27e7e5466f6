// The data of a window's sheet-tab strip (the window record's tabStripData):
// its buttons, its tabs and whether the next display pass rebuilds them.
#pragma once

#include <cstdint>

#include "host/widgets.h"

namespace gridwork {

inline constexpr int kMaxPlateTabs = 100;

struct SSPlateTab {
  char* text;
  WqWidget widget;  // its user value keeps the X time of its last press
};

struct SSPlatesData {
  WqWidget previous;  // "ssprev"
  WqWidget first;     // "sspglft"
  WqWidget next;      // "ssnext"
  WqWidget last;      // "sspgrgt"
  WqWidget newSheet;  // "ssflnew"
  int32_t stripWidth;
  int32_t tabCount;
  SSPlateTab* tabs;   // kMaxPlateTabs entries, tabCount of them shown
  int16_t outOfDate;  // the next display pass rebuilds tabs and buttons
};

}  // namespace gridwork
