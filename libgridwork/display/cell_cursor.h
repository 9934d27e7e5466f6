// The cell cursor and the header highlight of the current cell in the
// current window.
#pragma once

namespace gridwork {

struct SSContext;

// Takes the open-cell cursor down (mode 0: the plain cursor).
void UnDrawOpen(SSContext* ctx, int mode);
// Draws the open-cell cursor at the current cell.
void DrawOpen(SSContext* ctx);
// Removes the highlight of the current cell's row and column headers.
void ssUnHighlightCursorDescs(SSContext* ctx);

}  // namespace gridwork
