// Window fitting: laying the current window out again from its view and its
// first scrolling row and column. The screen arrays then say which sheet
// rows and columns the screen rows and columns show, how tall and wide each
// is, which are frozen titles and where page breaks lie; every painter
// reads them. Also the bitmaps of what a window shows, shifting the
// scrolling rows, and the work region that keeps painting off objects.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSWindowRec;

// ssVfyWindow (ctx, 0).
int VfyWindow(SSContext* ctx);
// Re-fits the current window; the first screen row whose zoomed height
// differs from the previous layout, or -1 when none does. forced keeps the
// per-cell arrays' contents when their shape changes. Title rows or columns
// that do not fit are shown as ordinary ones (messages 20582, 20583).
int ssVfyWindow(SSContext* ctx, int forced);
// Keeps the first `keep` title rows (isColumns 0) or columns of the view;
// the others are revealed again.
void ssRemoveRevealTitles(SSContext* ctx, uint32_t viewId, int keep, int isColumns);

// Shifts the scrolling screen rows by n visible rows (-200..200): the rows
// taken in, 0 at either end.
int ShiftScreenRows(SSContext* ctx, int n);
// 1 when any window (cellOnScreen) or the given one shows the cell.
int cellOnScreen(SSContext* ctx, int sheet, int32_t row, int32_t column);
int ssCellVisibleInWindow(SSContext* ctx, const SSWindowRec* window, const SSCoord* cell);
// The row's (column's) bit in the current window's bitmap.
int ssRowIsOnScreen(SSContext* ctx, int32_t row);
int ssColIsOnScreen(SSContext* ctx, int32_t column);
// The work region: the window region less the objects on screen, or the
// whole window region again.
void ssSetGraphicObjsRgn(SSContext* ctx);
void ssResetWorkRgn(SSContext* ctx);

// 1 when the cell is shown whole in the scrolling part of the current
// window (on its sheet, not in the titles, not cut by the window's edge).
int CellOnScreen(SSContext* ctx, const SSCoord* cell);

}  // namespace gridwork
