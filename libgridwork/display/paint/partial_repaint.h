// Repainting a block of screen cells with everything around it: the
// background, grid lines, shading and borders of the block grown by one
// position, the cells, objects and the cell cursor; and finding the block
// of positions whose borders changed since they were drawn.
//
// Screen ranges have the layout of SSRange with screen indexes: first row,
// last row, first column, sheet, last column, sheet.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// With clear the block's rectangle is cleared first; with keepRestriction
// the context's restrictRect is left as it is.
void HandlePartialDisplay(SSContext* ctx, const SSRange* range, int clear, int keepRestriction);
// Takes the selection down and puts it back around HandlePartialDisplay.
void RedrawPartScreen(SSContext* ctx, const SSRange* range);
// The number of positions whose border index differs from the one drawn,
// with their bounding block in range (numScrRows, -1, numScrCols, -1 when
// none).
int getDamagedBordersRng(SSContext* ctx, SSRange* range);

}  // namespace gridwork
