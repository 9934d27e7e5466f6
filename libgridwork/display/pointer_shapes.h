// The pointer shapes of the sheet windows and the pressed state of the zoom
// button in a window's corner. The status line of every window is the
// windows' own (SSStatusMessage, model/current_window.h, included here for
// the callers that show pointer and status together).
//
// Cursors are bound by name through the host on first use and kept for the
// process; those of shapes 1 to 4, 7 and 15 belong to this code and go with
// SSFreeCursors, the others are the host's shared cursors.
#pragma once

#include "model/current_window.h"

namespace gridwork {

struct SSContext;

// Shape codes: 1 top side, 2 bottom side, 3 right side, 4 left side, 5 cross
// hair, 6 fleur, 7 cross, 8 top left, 9 bottom left, 10 top right, 11 left
// right, 12 bottom right, 13 up down, 14 the host's chart pointer, 15 left
// ptr; any other code the window's default pointer. The target is the
// print preview's window while it is open, else the current window.
void SSChangePointer(SSContext* ctx, int shape);
// The default pointer on the current window (when it has a host window); 1.
int SSResetPointer(SSContext* ctx);
// The chart pointer while a chart is being placed (stroke mode 4, kind 2).
void SSSetPointer(SSContext* ctx);
void SSFreeCursors();

// Presses (1) or raises (0) the zoom button of the current window.
void ssSetZoomButtonState(SSContext* ctx, int state);

}  // namespace gridwork
