// Events of the work area, the grid part of a sheet window: the X events
// the message loop does not route to an editor, a header, the tab strip or
// the print preview. Also the test whether a cell is shown in the scrolling
// part of the current window, and putting a picked cell's reference into
// the editors.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSStrokeState;

// Non-zero when the event changed the display (the loop then marks it
// stale). Key presses go through the host's key translation: logical keys
// to the key dispatch, typed text to the edit line, macro names to a new
// macro task. Exposures are collected into one repaint; entering or
// focusing a window makes it current.
int SSHandleWorkWindowEvent(SSContext* ctx, const void* xEvent, SSStrokeState* stroke);
// Puts the reference of the cell (types 0 and 1 screen indexes, 2 and 3
// grid coordinates; 1 and 3 append "..") into both editors.
void LoadPick(SSContext* ctx, int column, int row, int type);

}  // namespace gridwork
