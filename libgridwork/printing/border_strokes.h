// The strokes of cell borders on a printed or previewed page, in page mils:
// one border line in its kind and colour, where a line starts to join the
// line it meets, and a double line built from two strokes around an erased
// centre. A line value is the 16-bit SSBorderWord (kind in the low byte,
// colour index in the high byte; 253 the default line colour).
#pragma once

#include <cstdint>

#include "display/borders/border_painting.h"

namespace gridwork {

struct SSContext;

// The pen of a line of thickness t is 10 x t mils, scaled by scaleY across
// a horizontal line (scaleX across a vertical one), never thinner than
// gridLineWidth. width is the unscaled pen in mils. With no clip set, the
// line is clipped to its own box grown by half the pen.
void SSDrawHorzBorder(SSContext* ctx, int32_t x1, int32_t x2, int32_t y, int32_t width,
                      SSBorderWord line);
void SSDrawVertBorder(SSContext* ctx, int32_t x, int32_t y1, int32_t y2, int32_t width,
                      SSBorderWord line);
// Where a line starts that meets a perpendicular line of that thickness:
// 1 the position, 2 17 mils before it, 3 13 mils before it; any other
// thickness leaves *out as the caller preset it.
void SSAdjStartPos(SSContext* ctx, int32_t position, int thickness, int32_t* out);

// A double line along the vertical edge at x of page row rowIndex (from y,
// the row's height down). above and below continue the edge; leftTop and
// leftBottom are the horizontal lines of the cell left of the edge,
// rightTop and rightBottom those of the cell right of it.
void SSDrawVSplBorders(SSContext* ctx, SSBorderWord line, SSBorderWord above, SSBorderWord leftTop,
                       SSBorderWord leftBottom, SSBorderWord rightTop, SSBorderWord rightBottom,
                       SSBorderWord below, int32_t x, int32_t y, int rowIndex, int columnIndex);
// A double line along the horizontal edge at y of page column columnIndex
// (from x, the column's printed width across): the vertical lines above and
// below its left end, the edge's line in the cells left and right of it, and
// the vertical lines above and below its right end.
void SSDrawHSplBorders(SSContext* ctx, SSBorderWord line, SSBorderWord upperLeft,
                       SSBorderWord leftSame, SSBorderWord lowerLeft, SSBorderWord upperRight,
                       SSBorderWord rightSame, SSBorderWord lowerRight, int32_t x, int32_t y,
                       int rowIndex, int columnIndex);
// Erases a double line's centre in the background (draw mode 0).
void SSDrawSplLine(SSContext* ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int horizontal);

// The same for coordinates already in mils (page coordinates are mils).
void SSDrawHorzBorder_mil(SSContext* ctx, int32_t x1, int32_t x2, int32_t y, int32_t width,
                          SSBorderWord line);
void SSDrawVertBorder_mil(SSContext* ctx, int32_t x, int32_t y1, int32_t y2, int32_t width,
                          SSBorderWord line);
void SSAdjStartPos_mil(SSContext* ctx, int32_t position, int thickness, int32_t* out);

}  // namespace gridwork
