// Area regeneration and exposure repaint (area_regen.h).
#include "display/paint/area_regen.h"

#include <algorithm>

#include "display/borders/border_painting.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/paint/grid_painting.h"
#include "display/paint/header_highlight.h"
#include "display/paint/painter_services.h"
#include "display/paint/screen_shading.h"
#include "display/screen_regions.h"
#include "display/window_regions.h"
#include "model/current_window.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"

namespace gridwork {
namespace {

// Turns pixel rectangles into ranges of screen cells and repaints those cells in the current
// window. RegenKey widens a rectangle to whole cells, RegenAnArea clears it and sets the
// restriction held in the context, and DoRegenKey paints the layers in order: grid lines, shades,
// borders, text, cursor, objects. Before painting it wipes the window's records of what is on
// screen, because the painters compare against them. The two expose handlers do the same for
// header windows, with the chosen window made current for the length of the call.
struct Cell {
  int16_t row, col;
};

// The result can be negative for a point before the first cell, so callers clamp the starting
// corner to 0 before using it as an index.
Cell Under(SSContext* ctx, int32_t x, int32_t y) {
  Cell c{};
  XYtoCoordinate(ctx, x, y, &c.row, &c.col);
  return c;
}

// Makes window index current for one operation (only the context's
// pointer, not the rest of the window switch); the document's current
// window is current again afterwards.
struct ForWindow {
  SSContext* ctx;
  // An index out of range leaves the current window as it is, so the operation then works on that
  // one.
  ForWindow(SSContext* c, int index) : ctx(c) {
    if (index >= 0 && index < c->winCount) {
      c->curWin = &c->windows[index];
      c->curWinNum = static_cast<uint8_t>(index);
    }
  }
  // Goes back to the window named by curWinIndex, not to the one that was current at construction.
  // If the windows are gone or the index is out of range, the pointer is left alone.
  ~ForWindow() {
    if (!ctx->windows || ctx->curWinIndex < 0 || ctx->curWinIndex >= ctx->winCount) return;
    ctx->curWin = &ctx->windows[ctx->curWinIndex];
    ctx->curWinNum = static_cast<uint8_t>(ctx->curWinIndex);
  }
  ForWindow(const ForWindow&) = delete;
  ForWindow& operator=(const ForWindow&) = delete;
};

}  // namespace

int RegenKey(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || w->numScrRows <= 0 || w->numScrCols <= 0) return 0;
  const Cell a = Under(ctx, x, y), b = Under(ctx, x + width, y + height);
  int32_t ax, aw, ay, ah, bx, bw, by, bh;
  CoordToXY(ctx, std::max<int>(a.row, 0), std::max<int>(a.col, 0), &ax, &aw, &ay, &ah);
  CoordToXY(ctx, std::max<int>(b.row, 0), std::max<int>(b.col, 0), &bx, &bw, &by, &bh);
  // The extents are one pixel short so that the far corner stays inside the last cell. With ax 50,
  // bx 120 and bw 70 the width is 139, and x + width is 189, still in b's column, which ends
  // before 190.
  RegenAnArea(ctx, ax, ay, bx + bw - ax - 1, by + bh - ay - 1);
  return 0;
}

void RegenAnArea(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height) {
  clear_block(ctx, x, y, width, height);
  ctx->screen.restrictRect = SSRect{x, y, width, height};
  // Both flags hold only while DoRegenKey runs. They are cleared afterwards, not put back to an
  // earlier value, so a nested call would also end the restriction of the outer one.
  SetFlag(ctx, ctxflag::kRestrict);
  SetFlag(ctx, ctxflag::kAreaCleared);
  const SSRect clip = ctx->screen.restrictRect;
  DoRegenKey(ctx, x, y, x + width, y + height, &clip);
  SetFlag(ctx, ctxflag::kRestrict, false);
  SetFlag(ctx, ctxflag::kAreaCleared, false);
}

void DoRegenKey(SSContext* ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                const SSRect* clip) {
  SSWindowRec* w = ctx->curWin;
  if (!w || w->numScrRows <= 0 || w->numScrCols <= 0) return;
  Cell a = Under(ctx, x1, y1);
  const Cell b = Under(ctx, x2, y2);
  a.row = std::max<int16_t>(a.row, 0);
  a.col = std::max<int16_t>(a.col, 0);
  const int r0 = a.row, c0 = a.col;
  const int nRows = b.row - r0 + 1, nCols = b.col - c0 + 1;
  // The far corner is not clamped, so a rectangle wholly before the cells ends here: b.row of -1
  // with r0 of 0 gives 0 rows.
  if (nRows <= 0 || nCols <= 0) return;
  if (y1 < w->colHdrTop && x1 < w->lineEditor.textXOffset)
    SetWinFlag(w, SSWinFlag::kEditLineRefresh);
  w->statusMemory = -1;
  // Only the positions repainted here lose their highlight: the marks'
  // redisplay highlights them again and must find the others as drawn (the
  // highlight is exclusive-or, so a position it took as plain would go off).
  const int rEnd = std::min(r0 + nRows, w->numScrRows), cEnd = std::min(c0 + nCols, w->numScrCols);
  for (int r = r0; w->rgnHilite && r < rEnd; ++r)
    for (int c = c0; c < cEnd; ++c) {
      // Region ids number a grid one row and one column larger than the screen's cells. With 10
      // screen columns, row 2 and column 3 have id 3 * 11 + 4 = 37.
      const int id = (r + 1) * (w->numScrCols + 1) + c + 1;
      if (id < w->regionCount) w->rgnHilite[id] = 0;
    }
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
  ssForgetObjectsOnScreen(ctx, 0);
  bool cursorHit = false;
  if (w->cursorRgn != -1) {
    const int32_t* o = w->cursorOutline;
    // The outline holds corner points: o[0] is the left edge, o[1] the top, o[2] the right and
    // o[5] the bottom. A cursor touching the clip counts as erased, so its region is forgotten;
    // otherwise DrawOpen would find it unchanged and draw nothing.
    if (o[2] >= clip->x && o[0] <= clip->x + clip->width - 1 && o[5] >= clip->y &&
        o[1] <= clip->y + clip->height - 1) {
      w->cursorRgn = -1;
      cursorHit = true;
    }
  }
  const SSRect kept = *clip;
  SSRect clipped = *clip;
  SSSetClip(ctx, &clipped);
  // Starts one position early and asks for one line more than there are cells, since n cells have
  // n + 1 edges. The limits let the last line close the grid behind the final row or column.
  const int gr = std::max(r0 - 1, 0), gc = std::max(c0 - 1, 0);
  NewGridLines(ctx, gr, std::min(nRows + 1, w->numScrRows - gr + 1), gc,
               std::min(nCols + 1, w->numScrCols - gc + 1));
  for (int r = r0; r < rEnd; ++r)
    for (int c = c0; c < cEnd; ++c) {
      // With the recorded ids and borders at 0, the text pass cannot take a position for one that
      // already shows its cell.
      w->scrCellId[r * w->numScrCols + c] = 0;
      w->scrCellBorderDex[r * w->numScrCols + c] = 0;
    }
  DrawCellShades(ctx, r0, c0, nRows, nCols, w->scrColWidth, w->scrRowHeight);
  // Neighbours share their edges with the repainted cells, so one more row and column is taken on
  // each side where there is one: r0 3 with 2 rows gives rows 2 to 5.
  const int br = r0 > 0 ? r0 - 1 : r0, bc = c0 > 0 ? c0 - 1 : c0;
  const int brEnd = std::min(r0 + nRows + 1, w->numScrRows),
            bcEnd = std::min(c0 + nCols + 1, w->numScrCols);
  DspCellBorders(ctx, br, bc, brEnd - br, bcEnd - bc, w->scrColWidth, w->scrRowHeight, 1);
  RedispPartScreen(ctx, r0, nRows, c0, nCols);
  // A cursor that was not on screen before stays off; one that was missed by the clip makes
  // DrawOpen return early unless it has to move.
  if (w->cursorRgn != -1 || cursorHit) DrawOpen(ctx);
  ssRedispObjectsInRect(ctx, &kept);
  SSMarkAllObjs(ctx, w->currentCell.sheet);
  // The closing clips come from restrictRect, not from clip, so the caller decides through it what
  // stays clipped.
  SSResetClipRect(ctx, &ctx->screen.restrictRect);
  SSResetGCClip(ctx, ctx->screen.dspGC);
  SSSetAppClip(w->hostWindow, &ctx->screen.restrictRect, 1);
  FrontPostFrd(ctx, 1);
}

void HandleColExpose(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                     int windowIndex) {
  ForWindow one(ctx, windowIndex);
  SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrColSheetCol) return;
  const SSRect area{x, y, width, height};
  SSSetGCClip(ctx, ctx->screen.dspGC, &area, 0);
  // The clip above uses the header window's own coordinates, while Under expects those of the work
  // window, so the offset is added only after the clip is set. With the header at x 40, an
  // exposure at 10 is looked up at 50.
  x += w->colHdr.x;
  y += w->colHdr.y;
  Cell a = Under(ctx, x, y);
  const Cell b = Under(ctx, x + width, y + height);
  a.col = std::max<int16_t>(a.col, 0);
  NewColDesc(ctx, a.col, b.col - a.col + 1);
  SSResetGCClip(ctx, ctx->screen.dspGC);
  for (int c = a.col; c <= b.col && c < w->numScrCols; ++c)
    if (w->scrColSheetCol[c] == w->currentCell.column) {
      // The headings have just been drawn plain, so the flag is set before the current cell's
      // heading is highlighted again.
      SetWinFlag(w, SSWinFlag::kColHeaderPlain);
      ssHighlightCellDesc(ctx, &w->currentCell, 0, 0);
      break;
    }
}

void HandleRowExpose(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height,
                     int windowIndex) {
  ForWindow one(ctx, windowIndex);
  SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrRowSheetRow) return;
  const SSRect area{x, y, width, height};
  SSSetGCClip(ctx, ctx->screen.dspGC, &area, 0);
  x += w->rowHdr.x;
  y += w->rowHdr.y;
  Cell a = Under(ctx, x, y);
  const Cell b = Under(ctx, x + width, y + height);
  a.row = std::max<int16_t>(a.row, 0);
  // The drawn marks must go before NewRowDesc runs, so that these headings count as not yet drawn.
  for (int r = a.row; r <= b.row && r < w->numScrRows; ++r) w->rowHdrDrawn[r] = 0;
  NewRowDesc(ctx, a.row, b.row - a.row + 1, 1);
  SSResetGCClip(ctx, ctx->screen.dspGC);
  for (int r = a.row; r <= b.row && r < w->numScrRows; ++r)
    if (w->scrRowSheetRow[r] == w->currentCell.row) {
      SetWinFlag(w, SSWinFlag::kRowHeaderPlain);
      ssHighlightCellDesc(ctx, &w->currentCell, 0, 1);
      break;
    }
}

}  // namespace gridwork
