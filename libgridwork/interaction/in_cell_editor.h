// The in-cell editor: the second editor record of a window, laid over the
// open cell. Its window is made with the edit line's; placing it over the
// cell, its font and its widening come with the in-cell editor's own work.
#pragma once

namespace gridwork {

struct SSContext;
struct SSEditLineRec;
struct SSWindowRec;

// Creates the in-cell window, unmapped, as a child of parent.
void SSCreateInCellEditWindow(SSContext* ctx, unsigned long parent);
// Places and shows the in-cell editor over the current cell.
void SSInCellEditUp(SSContext* ctx);
// Unmaps the in-cell window.
void SSInCellEditDown(SSContext* ctx);
// Copies text, cursor and marks from one editor to the other and redraws it.
void ssCopyEditStrToOther(SSContext* ctx, SSEditLineRec* from, SSEditLineRec* to);
// Widens the in-cell editor for a text; 1 when the width was recomputed.
int ssUpdateEditLineWidth(SSContext* ctx, SSEditLineRec* r, const char* text, int available,
                          int resize);
// The pixel offset of a column (columns 1) or row of the grid, and its size.
int ssGetOpenCellLocInPix(SSContext* ctx, int view, int number, int* size, int columns);
// While a cell is edited in the window, marks whether the open cell is off
// the screen.
void ssResetInCellEdit(SSContext* ctx, SSWindowRec* window);

}  // namespace gridwork
