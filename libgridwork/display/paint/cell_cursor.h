// The cell cursor of the current window's current cell, drawn in XOR on
// top of everything: an outline one pixel inside the cell's grid lines, or,
// on a highlighted cell, a filled box three pixels inside them; and the
// status line that goes with it (page, external link, dragged range, zoom).
// The window's cursor region is -1 while no cursor is drawn.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Draws the cursor at the current cell: 1 when drawn, 0 when the cell is
// off screen or the cursor is there already.
int DrawOpen(SSContext* ctx);
// Takes the cursor down; with unhighlight also the highlight of its row
// number and column letter.
void UnDrawOpen(SSContext* ctx, int unhighlight);
// 1 when the sheet has no objects (the caller draws), 2 when the cursor
// was drawn here around the objects or not at all (wholly under one).
int drawCellCursorWithObjects(SSContext* ctx, int split);
// Inverts the five-point outline, or the box from its first to its third
// point, both inclusive.
void SSDrawPolyCursor(SSContext* ctx, const int32_t* outline);
void SSDrawSplCursor(SSContext* ctx, const int32_t* outline);
// The status line for the cell.
void SSUpdateStatusLine(SSContext* ctx, const SSCoord* cell);

}  // namespace gridwork
