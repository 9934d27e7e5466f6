// Sizing the current window: the pixel size of its cell area, how many
// characters and unit rows fit, and the allocation of its screen arrays;
// and taking the row and column header windows away.
#pragma once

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

}  // namespace gridwork
