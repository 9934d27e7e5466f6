// The selection operations that work on one position of the current
// window: toggling a cell (or a whole row or column) in the selection marks,
// starting or extending a mark from the current cell, and selecting the
// array formula output range that holds a cell.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSWindowRec;

// Removes the last mark whose rows and columns hold the position (sheets
// not compared), or adds the position as a mark: one cell, whole rows for
// column -1, whole columns for row -1. The marks are noted first.
void PickCell(SSContext* ctx, int column, int row, int sheet);
// What the selection's clearing takes with it above the model (the hook of
// model/selection_marks.h): the edit lines' text marks (while ctx->edit names
// no window) and the row and column formats gathered over the old selection.
void ssClearWithMarks(SSContext* ctx, SSWindowRec* w);
// PickCell for what the region shows, on the current cell's sheet.
void PickMgr(SSContext* ctx, int region);
// extend 0: the current cell becomes the anchor and its cell is added as a
// mark. extend 1: the last mark becomes the block from the anchor to the
// current cell (added when there is no mark).
void MarkMgr(SSContext* ctx, int extend);
// Marks the first output range holding the address, makes its anchor the
// current cell, redraws the marks and tells the open dialogs the range's
// text: 1, or 0 when no range holds it.
int SelectArrayOutPutRange(SSContext* ctx, const SSCoord* addr);

}  // namespace gridwork
