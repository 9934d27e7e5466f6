// The in-cell editor: the second editor record of a window, a borderless
// child window laid over the open cell in the cell's font, size (scaled by
// the zoom), colour and underline. It always holds the edit line's text and
// cursor, grows right over whole columns as the text gets longer and down
// by lines past the grid's right edge, and is hidden while the open cell is
// off the screen.
#pragma once

#include "state/cell.h"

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
// Takes the cell's font, size (scaled by the zoom) and colour; 0 when the
// font is not available.
int ssSetInCellEditFont(SSContext* ctx, SSEditLineRec* r, const SSCoord* cell);
// Pixels of the first count characters in the record's font.
int ssReqWidthForChars(SSContext* ctx, SSEditLineRec* r, const char* text, int count);
// Width of whole screen columns from the first one covering the wanted width.
int ssEditLineGetMaxPixWidth(SSContext* ctx, SSEditLineRec* r, int wanted, int firstColumn);
// The screen column showing the sheet column, 0 when none.
int ssEditLineColIndxFromCol(SSContext* ctx, int column);
// The pixel offset of a column (columns 1) or row of the grid, and its size.
int ssGetOpenCellLocInPix(SSContext* ctx, int view, int number, int* size, int columns);
// While a cell is edited in the window, marks whether the open cell is off
// the screen.
void ssResetInCellEdit(SSContext* ctx, SSWindowRec* window);

}  // namespace gridwork
