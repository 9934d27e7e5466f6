// Building FontMetrics records of target metrics (thousandths of an em): the
// character table and its ranges, minima and maxima, shared by the AFM and
// tagged metric readers and the cell metrics.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "runtime/font_metrics.h"

namespace wqrt::fonts {

// A zeroed FontMetrics with a zeroed XFontStruct, or null without memory.
FontMetrics* NewTargetMetrics();

// A signed 16-bit XCharStruct value, clamped.
short Clamp16(long value);

// One character read from a metric file.
struct CharMetrics {
  uint32_t code;  // 16 bits: high byte row, low byte column
  XCharStruct box;
};

// Lays the characters out in the font (ranges, per_char, min_bounds and
// max_bounds, the smallest starting at 32767 and the largest at 0). False when
// there is no character or no memory.
bool BuildCharTable(XFontStruct& font, const std::vector<CharMetrics>& chars);

// Code 160 takes the metrics of code 32 in a one-row font that runs from 32 to
// at least 160 and has width 0 at 160.
void FillNoBreakSpace(XFontStruct& font);

}  // namespace wqrt::fonts
