// Sizing the current window: the pixel size of its cell area, how many
// characters and unit rows fit, and the allocation of its screen arrays;
// and taking the row and column header windows away.
#pragma once

#include "model/window_record.h"

namespace gridwork {

struct SSContext;

// Recomputes the current window's sizes: row pitch, gridLeft, the editors'
// layout (colHdrTop, gridTop), charsAcross, gridWidthPx, rowsDown and
// gridHeightPx.
void NoteSizes(SSContext* ctx);
// Sizes and allocates the screen arrays (at least one row and one column);
// 0, or -1 when an array could not be had (those obtained stay).
int GorchWindow(SSContext* ctx);
// Destroys the header windows, tells the host and sets gridLeft to 0.
int destroyRowColWin(SSContext* ctx);

// The current window's geometry from the host into desc (position and size
// in mils, thumb values); the host's status. Nothing, and 0, in Java mode.
int SSTmInq(SSContext* ctx, SSHostWinDesc* desc);
// Hands the description to the host for the current window; 0.
int SSTmModify(SSContext* ctx, const SSHostWinDesc* desc, int mode);
// Measures the default font at the zoom; with relayout every window is laid
// out again (the last one stays current).
void ssUpdateMilPixelHtWidth(SSContext* ctx, int relayout);

}  // namespace gridwork
