// Screen regions of the current window: one id per position of the grid and
// its header strips, id = (screen row + 1) x (numScrCols + 1) + (screen
// column + 1), where screen row -1 is the column-header strip and screen
// column -1 the row-header strip (id 0 is the corner). The conversions
// between ids, screen coordinates and pixel boxes, and the region under a
// pointer position.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

int ScreenCordToRgnId(SSContext* ctx, int column, int row);
void RgnToCoord(SSContext* ctx, int region, int* column, int* row);
// The pixel box of a position (grid gap on its right and bottom included).
void CoordToXY(SSContext* ctx, int row, int column, int32_t* x, int32_t* width, int32_t* y,
               int32_t* height);
void RgnToXY(SSContext* ctx, int region, int32_t* x, int32_t* width, int32_t* y, int32_t* height);
// The region under a pixel; -1 outside the grid and, for XYtoRgn, over the
// view's title rows and columns. A point on a column's right edge counts for
// that column in the grid and for the next in the header strip.
int XYtoRgn(SSContext* ctx, int32_t x, int32_t y);
int XYtoRgnWithTitle(SSContext* ctx, int32_t x, int32_t y);

}  // namespace gridwork
