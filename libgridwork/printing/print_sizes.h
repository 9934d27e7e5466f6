// Sizes in thousandths of an inch of the current window's rows and columns,
// as wrapping text on the screen measures them: no pad is added.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The row's height in its view, in mils.
int32_t getMilRowPrtHeight(SSContext* ctx, int32_t row);
// The column's width in characters times the width of "0" in the
// document's default font at the zoom, in mils.
int32_t getMilColPrtWidth(SSContext* ctx, int32_t column);

}  // namespace gridwork
