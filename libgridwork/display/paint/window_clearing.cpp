// Clearing the current window (window_clearing.h).
#include "display/paint/window_clearing.h"

#include <cstring>

#include "display/paint/cell_cursor.h"
#include "display/paint/display_pass.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/paint/partial_repaint.h"
#include "display/window_fit.h"
#include "display/window_sizing.h"
#include "host/x11.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/object_screen.h"

namespace gridwork {
namespace {

// Blanks the current window or its grid and resets the records of what is drawn there, so that the
// records match the empty screen. ClearGrid does this for the cells alone; ClearGridAndDraw adds
// the headers where needed and repaints through RedrawGrid. ClearScreen covers the grid and
// headers and marks the rows changed, but draws no cells itself. The two Redisp functions add or
// remove the header windows, refit the window and then take the ClearGridAndDraw path. All of them
// work on ctx->curWin.
void ForgetCells(SSWindowRec* w) {
  const size_t n = static_cast<size_t>(w->numScrRows) * static_cast<size_t>(w->numScrCols);
  if (w->scrCellId) std::memset(w->scrCellId, 0, n * sizeof *w->scrCellId);
  if (w->scrCellBorderDex) std::memset(w->scrCellBorderDex, 0, n * sizeof *w->scrCellBorderDex);
}

void ClearHeaders(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (WinFlag(w, SSWinFlag::kHeadersHidden)) return;
  ClearBlock(ctx, w->rowHdr.window, ctx->screen.dspGC, 0, 0, w->gridLeft, w->rowHdr.height);
  ClearBlock(ctx, w->colHdr.window, ctx->screen.dspGC, 0, 0, w->colHdr.width, w->colHdr.height);
}

}  // namespace

void ClearGrid(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  clear_block(ctx, w->gridLeft, w->gridTop, w->gridWidthPx, w->gridHeightPx);
  ForgetCells(w);
  ResetGridTopLeft(ctx);
  // Row 0 and column 0 of the region table are the headers, which keep their state because their
  // buttons were not cleared. With 5 screen columns a table row has 6 entries, so the first cell
  // is entry 7. A byte left set would claim an inversion that is gone, and the next XOR would draw
  // it where it meant to remove it.
  if (w->rgnHilite)
    for (int r = 0; r < w->numScrRows; ++r)
      for (int c = 0; c < w->numScrCols; ++c)
        w->rgnHilite[(r + 1) * (w->numScrCols + 1) + c + 1] = 0;
  // The inverted pieces went with the pixels, so the selection has to be drawn again even though
  // the marks did not change.
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
  w->cursorRgn = -1;
}

void ClearGridAndDraw(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  ClearGrid(ctx);
  const bool headers = !WinFlag(w, SSWinFlag::kHeadersHidden);
  if (headers && ctx->screen.bottomRowWhole)
    ClearBlock(ctx, w->rowHdr.window, ctx->screen.dspGC, 0, 0, w->gridLeft, w->rowHdr.height);
  if (headers && ctx->screen.rightRoom) {
    ClearBlock(ctx, w->colHdr.window, ctx->screen.dspGC, 0, 0, w->colHdr.width, w->colHdr.height);
    NewColDesc(ctx, 0, w->numScrCols);
  }
  RedrawGrid(ctx);
}

void RedrawGrid(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  NewGridLines(ctx, 0, w->numScrRows, 0, w->numScrCols);
  // The range names its last row and column, unlike the counts given to NewGridLines: 20 screen
  // rows give 0 to 19.
  SSRange all{0,
              w->numScrRows - 1,
              0,
              w->currentCell.sheet,
              static_cast<int16_t>(w->numScrCols - 1),
              w->currentCell.sheet};
  HandlePartialDisplay(ctx, &all, 0, 0);
  DrawOpen(ctx);
}

void ClearScreen(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  w->lastHThumbValue = w->lastVThumbValue = 0;
  // Here the header entries are zeroed as well, since ClearHeaders below blanks the buttons too.
  if (w->rgnHilite && w->regionCount > 0)
    std::memset(w->rgnHilite, 0, static_cast<size_t>(w->regionCount));
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
  ssForgetObjectsOnScreen(ctx, 1);
  for (int r = 0; r < w->numScrRows; ++r) {
    if (w->rowHdrDrawn) w->rowHdrDrawn[r] = 0;
    // A negative entry means that no sheet row is shown at this screen row, so there is none to
    // mark.
    if (w->scrRowSheetRow[r] >= 0)
      SetRowChanged(ctx, w->currentCell.sheet, w->scrRowSheetRow[r], ctx->curWinNum, 1);
  }
  ForgetCells(w);
  SetWinFlag(w, SSWinFlag::kEditLineRefresh, !TestFlag(ctx, ctxflag::kEditLineActive));
  // The area starts at the column headers, so what lies above them stays on the screen.
  clear_block(ctx, 0, w->colHdrTop, SSxmiltopix(ctx, w->desc.width),
              SSymiltopix(ctx, w->desc.height));
  w->cursorRgn = -1;
  ClearHeaders(ctx);
}

void ClearScreenAndDraw(SSContext* ctx) {
  ssPageRedraw(ctx, 1);
  SetFlag(ctx, ctxflag::kAreaCleared);
}

void RedispWithGridAddr(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  FrontCreateRowColWin(ctx, w->xWindow, 0, w->lineEditor.lineHeight);
  GorchWindow(ctx);
  VfyWindow(ctx);
  // Drawing has to stay last: it takes the row and column counts and the pixel sizes from the
  // window record after the refitting.
  ClearGridAndDraw(ctx);
}

void RedispWithNoGridAddr(SSContext* ctx) {
  destroyRowColWin(ctx);
  GorchWindow(ctx);
  VfyWindow(ctx);
  ClearGridAndDraw(ctx);
}

void ClrRect(SSContext* ctx, int x1, int y1, int x2, int y2) {
  const SSWindowRec* w = ctx->curWin;
  if (!w) return;
  // Both corners belong to the rectangle: x1 10 and x2 19 give a width of 10.
  const int16_t request[13] = {w->hostWindow,
                               0,
                               static_cast<int16_t>(x1),
                               static_cast<int16_t>(y1),
                               static_cast<int16_t>(x2 - x1 + 1),
                               static_cast<int16_t>(y2 - y1 + 1),
                               0,
                               0,
                               32767,
                               32767,
                               static_cast<int16_t>(x1),
                               static_cast<int16_t>(y1),
                               0};
  TmBblt(request);
}

// The flag works in opposite directions in the two setters: with n 12 and flag 1 the vertical
// origin grows by 12, while SetGridLeft lowers the horizontal one by 12.
void SetGridTop(SSContext* ctx, int n, int flag) {
  if (ctx->curWin) ctx->curWin->patOrgY += flag ? n : -n;
}

void SetGridLeft(SSContext* ctx, int n, int flag) {
  if (ctx->curWin) ctx->curWin->patOrgX += flag ? -n : n;
}

// ClearGrid calls this, so the shifts made by the setters add up only until the grid is next
// cleared.
void ResetGridTopLeft(SSContext* ctx) {
  if (ctx->curWin) ctx->curWin->patOrgX = ctx->curWin->patOrgY = 0;
}

}  // namespace gridwork
