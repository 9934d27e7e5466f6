// Wiping the current window before the painters fill it: the grid only,
// the grid with its headers, the whole window, and showing or hiding the
// row and column headers. Everything drawn without XOR is forgotten in the
// screen caches (what was painted, the borders drawn, the highlight state),
// so the next painting draws it again from nothing.
#pragma once

namespace gridwork {

struct SSContext;

// Clears the cell area and forgets what was painted there; the header
// regions keep their highlight state.
void ClearGrid(SSContext* ctx);
// ClearGrid, the parts of the header windows the grid no longer covers,
// then RedrawGrid.
void ClearGridAndDraw(SSContext* ctx);
// Grid lines, every cell repainted, the cell cursor.
void RedrawGrid(SSContext* ctx);
// Clears the whole window and its header windows and marks every screen row
// changed.
void ClearScreen(SSContext* ctx);
// The page redrawn empty after a re-fit; the next line painting draws the
// cells without clearing their boxes.
void ClearScreenAndDraw(SSContext* ctx);
// Shows (creates) or hides (destroys) the row and column headers and lays
// the window out again.
void RedispWithGridAddr(SSContext* ctx);
void RedispWithNoGridAddr(SSContext* ctx);
// Asks the host to fill the rectangle between two corners.
void ClrRect(SSContext* ctx, int x1, int y1, int x2, int y2);
// The pattern origin of a window scrolled by pixels.
void SetGridTop(SSContext* ctx, int n, int flag);
void SetGridLeft(SSContext* ctx, int n, int flag);
void ResetGridTopLeft(SSContext* ctx);

}  // namespace gridwork
