// Small services of the painters (painter_services.h).
#include "display/paint/painter_services.h"

#include <algorithm>
#include <cstring>

#include "display/borders/border_painting.h"
#include "display/borders/range_borders.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/paint/grid_painting.h"
#include "display/paint/screen_shading.h"
#include "display/paint/selection_highlight.h"
#include "display/paint/shade_blocks.h"
#include "display/screen_arrays.h"
#include "display/window_regions.h"
#include "host/x11.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Stands for no clipping: SSSetAppClip falls back to it when rect is null, and it goes with mode 1
// when the host clip is lifted. Its extent fits the 16-bit values the host call takes.
constexpr SSRect kWholeClip{0, 0, 32000, 32000};

// Saturates rather than wraps, so an oversized coordinate keeps its sign: 40000 becomes 32767,
// where a plain cast would give -25536.
int16_t Narrow(int32_t v) {
  return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

// A side owns four entries of sides, and the first one decides its thickness. In get_cell_area
// side 0 is the top, 1 the bottom, 2 the left and 3 the right; a missing border record counts as
// thickness 0.
int SideThickness(SSContext* ctx, const SSBorderRec* b, int side) {
  return b ? getBorderThickness(ctx, b->sides[4 * side]) : 0;
}

}  // namespace

void SSSetAppClip(int hostWindow, const SSRect* rect, int mode) {
  const SSRect r = rect ? *rect : kWholeClip;
  const int16_t narrow[4] = {Narrow(r.x), Narrow(r.y), Narrow(r.width), Narrow(r.height)};
  if (hostWindow > 0) WqSetAppClip(static_cast<int16_t>(hostWindow), narrow, mode);
}

void SSSetClip(SSContext* ctx, SSRect* rect) {
  // The restriction wins over the caller's rectangle, so a painter cannot widen the area under
  // repaint. The context and the host then receive the same narrowed rectangle.
  if (TestFlag(ctx, ctxflag::kRestrict))
    SSGetIntSectRect(ctx, rect, &ctx->screen.restrictRect, rect);
  SSSetGCClip(ctx, ctx->screen.dspGC, rect, 0);
  if (ctx->curWin) SSSetAppClip(ctx->curWin->hostWindow, rect, 0);
}

void SSResetClip(SSContext* ctx) {
  const int host = ctx->curWin ? ctx->curWin->hostWindow : 0;
  if (TestFlag(ctx, ctxflag::kRestrict)) {
    SSSetGCClip(ctx, ctx->screen.dspGC, &ctx->screen.restrictRect, 0);
    SSSetAppClip(host, &ctx->screen.restrictRect, 0);
    return;
  }
  SSSetAppClip(host, &kWholeClip, 1);
  SSResetGCClip(ctx, ctx->screen.dspGC);
}

// Rectangles that do not meet keep the larger near edges as origin: x 0 width 10 against x 20
// width 5 gives x 20, width 0. The returned height says nothing about the width, so a caller
// asking whether there is any overlap has to look at both.
int32_t SSGetIntSectRect(SSContext*, const SSRect* a, const SSRect* b, SSRect* out) {
  const int32_t x = std::max(a->x, b->x);
  const int32_t y = std::max(a->y, b->y);
  const int32_t right = std::min(a->x + a->width, b->x + b->width);
  const int32_t bottom = std::min(a->y + a->height, b->y + b->height);
  *out = SSRect{x, y, std::max(right - x, 0), std::max(bottom - y, 0)};
  return out->height;
}

void SSSetDamRect(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height) {
  SSDamage& d = ctx->screen.damage;
  // The damage is kept as edges, not as a size, and an empty record is replaced outright because
  // its old edges must not enter the minimum and maximum. Adding {10, 5, 20, 10} and then {25, 0,
  // 10, 8} leaves left 10, top 0, right 35, bottom 15.
  if (d.empty) {
    d = SSDamage{x, y, x + width, y + height, 0};
    return;
  }
  d.left = std::min(d.left, x);
  d.top = std::min(d.top, y);
  d.right = std::max(d.right, x + width);
  d.bottom = std::max(d.bottom, y + height);
}

int getColor(SSContext* ctx, uint32_t cellId) {
  return cellId != 0 ? SS_GET_CELL_COLOR(ctx, cellId) : SS_GET_DEF_COLOR(ctx);
}

void clear_cell_area(SSContext* ctx, uint32_t cellId, int scrRow, int scrCol, int32_t x, int32_t y,
                     int32_t width, int32_t height) {
  SSWindowRec* w = ctx->curWin;
  const int index = scrRow * w->numScrCols + scrCol;
  const int16_t old = w->scrCellBorderDex[index];
  const auto fresh = static_cast<int16_t>(cellId ? SS_GET_CELL_BRDR_DEX_CID(ctx, cellId) : 0);
  const bool shaded = IsShaded(ctx, cellId) != 0;
  bool borders = false;
  // With the border record unchanged, the lines around the box are still right, so refilling the
  // box is enough and the costlier border pass is skipped.
  if (old == fresh && shaded) {
    const uint8_t* s = getShades(ctx, cellId);
    shade_block(ctx, x, width, y, height, s[0], s[1], s[2]);
  } else if (shaded) {
    ShadeCell(ctx, scrRow, scrCol, x, y, cellId, 0);
    borders = true;
  } else if (old != fresh) {
    // The old borders lie in the gaps around the box, so the clear starts one pixel up and left
    // and takes in the gaps. That also wipes the grid lines, which are drawn again next.
    clear_block(ctx, x - 1, y - 1, width + ctx->units.colGapPx, height + ctx->units.rowGapPx);
    NewGridLines(ctx, scrRow, 1, scrCol, 1);
    borders = true;
  } else {
    clear_block(ctx, x, y, width, height);
  }
  // Recorded whichever branch ran, so that getDamagedBordersRng no longer counts this position.
  w->scrCellBorderDex[index] = fresh;
  if (!borders) return;
  // Borders are shared with the neighbours above and to the left, so the block starts there when
  // they exist: row 3 gives rows 2 and 3, row 0 only itself.
  const int firstRow = scrRow > 0 ? scrRow - 1 : scrRow;
  const int firstCol = scrCol > 0 ? scrCol - 1 : scrCol;
  DspCellBorders(ctx, firstRow, firstCol, scrRow - firstRow + 1, scrCol - firstCol + 1,
                 w->scrColWidth, w->scrRowHeight, 1);
}

void clear_bleedover_cell(SSContext* ctx, const SSPaintCell* cell, int firstCol, int endCol) {
  SSWindowRec* w = ctx->curWin;
  const SSScreenUnits& u = ctx->units;
  const int r = cell->scrRow, c = cell->scrCol;
  const SSRect& app = ctx->screen.appClipRect;
  // Covers the column and the gap on both sides: 9 characters of 7 pixels with a gap of 1 make 65.
  // The rows come from appClipRect, which also bounds the result.
  SSRect rect{cell->x - u.colGapPx, app.y, w->scrColWidth[c] * u.charWidthPx + 2 * u.colGapPx,
              app.height};
  SSGetIntSectRect(ctx, &rect, &app, &rect);
  SSSetGCClip(ctx, ctx->screen.dspGC, &rect, 0);
  SSSetAppClip(w->hostWindow, &rect, 0);
  // The highlight has to come off before the pixels are cleared. Otherwise the region would still
  // be recorded as inverted over a plain background, and the next DspMarked would toggle it the
  // wrong way.
  if (w->rgnHilite[cell->region] != 0) highlight_it(ctx, c, r, 0);
  clear_block(ctx, rect.x, rect.y, rect.width, rect.height);
  SSSetDamRect(ctx, rect.x, rect.y, rect.width, rect.height);
  // Starts with the two column lines c - 1 and c and drops those that CanDrawBorder refuses. If
  // only side 1 is refused, line c alone remains; if both are, nothing is drawn.
  int start = c - 1, count = 2;
  if (!CanDrawBorder(ctx, r, c, 1)) ++start, --count;
  if (!CanDrawBorder(ctx, r, c, 0)) --count;
  if (count > 0) NewColGrids(ctx, start, count, r, 1);
  // The neighbours' shading and borders reach into the cleared gaps, so they are redrawn too, but
  // only inside the run. With firstCol 2 and endCol 6, column 5 redraws 4 and 5.
  const int from = c > firstCol ? c - 1 : c;
  const int to = c < endCol - 1 ? c + 1 : c;
  DrawCellShades(ctx, r, from, 1, to - from + 1, w->scrColWidth, w->scrRowHeight);
  DspCellBorders(ctx, r, from, 1, to - from + 1, w->scrColWidth, w->scrRowHeight, 1);
  w->scrCellBorderDex[cell->cacheIndex] =
      static_cast<int16_t>(cell->cellId ? SS_GET_CELL_BRDR_DEX_CID(ctx, cell->cellId) : 0);
  // The one-column clip must not outlive this call, or the painting that follows would be cut to
  // this column.
  if (TestFlag(ctx, ctxflag::kRestrict)) {
    SSSetGCClip(ctx, ctx->screen.dspGC, &ctx->screen.restrictRect, 0);
    SSSetAppClip(w->hostWindow, &ctx->screen.restrictRect, 0);
  } else {
    SSSetAppClip(w->hostWindow, &kWholeClip, 1);
    SSResetGCClip(ctx, ctx->screen.dspGC);
  }
}

void get_cell_area(SSContext* ctx, int scrRow, int scrCol, int32_t x, int32_t y, int16_t out[4],
                   int grow) {
  SSWindowRec* w = ctx->curWin;
  const uint32_t id = ssRowCell(ctx, ssScreenRowArray(ctx, scrRow), w->scrColSheetCol[scrCol]);
  const SSBorderRec* b = id ? SS_GET_CELL_BORDERS(ctx, id) : nullptr;
  // Without borders and without grow, x 100 and a column of 70 pixels give left 99, right 170 and
  // width 72. With grow the width is 73, and with a 2- or 3-pixel right border 71.
  const int32_t left = SideThickness(ctx, b, 2) == 3 ? x : x - 1;
  const int32_t top = SideThickness(ctx, b, 0) == 3 ? y : y - 1;
  int32_t right = x + w->scrColWidth[scrCol] * ctx->units.charWidthPx;
  const int rt = SideThickness(ctx, b, 3);
  right += rt == 2 || rt == 3 ? -1 : (grow ? 1 : 0);
  int32_t bottom = y + SSypointtopix(ctx, w->scrRowHeight[scrRow]);
  const int bt = SideThickness(ctx, b, 1);
  bottom += bt == 2 || bt == 3 ? -1 : (grow ? 1 : 0);
  out[0] = Narrow(left);
  out[1] = Narrow(top);
  out[2] = Narrow(right - left + 1);
  out[3] = Narrow(bottom - top + 1);
}

int SSReverseString(SSContext*, const char* text, char* out) {
  const size_t n = std::strlen(text);
  // Reads from the end while writing from the start, so out must not overlap text, and it needs
  // room for the terminator.
  for (size_t i = 0; i < n; ++i) out[i] = text[n - 1 - i];
  out[n] = '\0';
  return 0;
}

int SSReverseString16(SSContext* ctx, const char* text, char* out) {
  return SSReverseString(ctx, text, out);
}

int32_t GetNewClipRect(SSContext* ctx, const SSRect* rect, SSRect* a, SSRect* b) {
  const int32_t dy = GetDottedPatternOffset(ctx, rect->y, 1);
  const int32_t dx = GetDottedPatternOffset(ctx, rect->x, 0);
  const int32_t x = rect->x - dx, y = rect->y - dy;
  *a = SSRect{x, y, rect->width + dx, dy};
  *b = SSRect{x, rect->y, rect->height, dx};
  return y;
}

void XYtoCoordinate(SSContext* ctx, int32_t x, int32_t y, int16_t* row, int16_t* col) {
  const SSWindowRec* w = ctx->curWin;
  // The offset applies to y alone and comes first, so the header test below already sees the
  // shifted value.
  y += ctx->screen.pointerOffsetY;
  if (y < w->gridTop) {
    *row = -1;
  } else {
    // edge is the last pixel of row r. With gridTop 20 and rows of 17 pixels, y 36 is still in row
    // 0 and y 37 is in row 1.
    int32_t edge = w->gridTop - 1;
    int r = 0;
    for (; r < w->numScrRows; ++r) {
      edge += ScrRowPixels(ctx, w, r);
      if (edge >= y) break;
    }
    *row = static_cast<int16_t>(std::min(r, w->numScrRows - 1));
  }
  if (x <= w->gridLeft - 1) {
    *col = -1;
  } else {
    int32_t edge = w->gridLeft - 1;
    int c = 0;
    for (; c < w->numScrCols; ++c) {
      edge += ScrColPixels(ctx, w, c);
      if (edge >= x) break;
    }
    *col = static_cast<int16_t>(std::min(c, w->numScrCols - 1));
  }
}

int32_t ScrColX(SSContext* ctx, int c) {
  const SSWindowRec* w = ctx->curWin;
  int32_t x = w->gridLeft + 1;
  // An index past the last column stops at the far edge of the grid. With gridLeft 30 and columns
  // of 64 pixels, column 2 starts at 159.
  for (int k = 0; k < c && k < w->numScrCols; ++k) x += ScrColPixels(ctx, w, k);
  return x;
}

int32_t ScrRowY(SSContext* ctx, int r) {
  const SSWindowRec* w = ctx->curWin;
  int32_t y = w->gridTop + 1;
  for (int k = 0; k < r && k < w->numScrRows; ++k) y += ScrRowPixels(ctx, w, k);
  return y;
}

int32_t ScrRowPixelHeight(SSContext* ctx, int r) {
  return SSypointtopix(ctx, ctx->curWin->scrRowHeight[r]);
}

int32_t ScrColPixelWidth(SSContext* ctx, int c) {
  return ctx->curWin->scrColWidth[c] * ctx->units.charWidthPx;
}

}  // namespace gridwork
