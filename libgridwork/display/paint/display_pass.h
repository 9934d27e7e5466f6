// The display pass: once per turn of the sheet task's loop, and directly
// after commands that need the screen at once, it settles what changed in
// the document (automatic row heights, view names, page breaks), then
// brings every window up to date with the cheapest repaint that covers what
// changed, redraws charts and objects and clears the flags. The pass itself
// draws nothing: it decides and calls the painters. A waiting key or button
// press interrupts line painting; the window resumes at its resumeRow in
// the next pass.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSView;

void SSUpdateDisplay(SSContext* ctx);
// Clears the pass's document and window flags once every window is painted.
void ssResetDisplayFlags(SSContext* ctx);
// The view of a sheet by name (the empty name: its unnamed view), null when none.
SSView* ssGetViewP(SSContext* ctx, const char* name, int sheet);
// Gives the rows of the range the heights their fonts and wrapped texts
// need; 1 when a height changed.
int ssComputeAutoResizeRowsHeight(SSContext* ctx, const SSRange* range);
// 1 when a window of the document stopped painting early.
int SSDisplayInterrupted(SSContext* ctx);
// 1 when a key press or a pointer button press waits for the task (in the
// display connection's queue or among its messages), which stays waiting;
// exposures, motion and releases do not count.
int ssHasXInput(SSContext* ctx);
// Redraws the current window's page without cell contents and flags
// everything for repaint; verify re-fits the window first.
void ssPageRedraw(SSContext* ctx, int verify);
// The empty grid of the current window: grid lines, shading and borders.
void RedrawGridWithoutData(SSContext* ctx);

}  // namespace gridwork
