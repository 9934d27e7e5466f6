// The scroll repaint: after the window's top row (left column) changed, the
// pixels still valid are moved by the scrolled distance, the per-screen-cell
// tables follow them in place, and only the band that came into view is
// painted. When nothing on the screen can be reused the window is repainted
// whole. Rows and columns share one routine over an axis record.
#include "interaction/scroll_repaint.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/borders/border_painting.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/paint/grid_painting.h"
#include "display/paint/header_highlight.h"
#include "display/paint/painter_services.h"
#include "display/paint/screen_shading.h"
#include "display/screen_arrays.h"
#include "display/window_fit.h"
#include "display/window_regions.h"
#include "interaction/edit_line/edit_strip.h"
#include "interaction/edit_line/edit_text.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "state/display_context.h"

namespace gridwork {
namespace {

// One direction of the screen: rows (vertical scrolling) or columns.
struct Axis {
  bool rows;
  int count(const SSWindowRec* w) const { return rows ? w->numScrRows : w->numScrCols; }
  int titles(const SSWindowRec* w) const { return rows ? w->titleRowsOnScr : w->titleColsOnScr; }
  const int16_t* table(const SSWindowRec* w) const {
    return rows ? w->scrRowSheetRow : w->scrColSheetCol;
  }
  int32_t pixels(SSContext* ctx, const SSWindowRec* w, int k) const {
    return rows ? ScrRowPixels(ctx, w, k) : ScrColPixels(ctx, w, k);
  }
  int32_t start(SSContext* ctx, int k) const { return rows ? ScrRowY(ctx, k) : ScrColX(ctx, k); }
};

struct OldLayout {
  std::vector<int16_t> table;
  std::vector<int32_t> pixels;
  int titles = 0;
  std::vector<int16_t> changedRows;  // sheet rows shown with their change mark set
};

OldLayout Remember(SSContext* ctx, const Axis& axis) {
  const SSWindowRec* w = ctx->curWin;
  OldLayout old;
  old.titles = axis.titles(w);
  const int n = axis.count(w);
  old.table.assign(axis.table(w), axis.table(w) + n);
  for (int k = 0; k < n; ++k) old.pixels.push_back(axis.pixels(ctx, w, k));
  for (int k = 0; k < w->numScrRows; ++k) {
    const int16_t row = w->scrRowSheetRow[k];
    if (row >= 0 && GetRowChanged(ctx, w->currentCell.sheet, row, ctx->curWinNum))
      old.changedRows.push_back(row);
  }
  return old;
}

// Nothing on the screen can be reused: the next display pass repaints the
// window whole, exactly as a forced repaint does.
void FullRepaint(SSContext* ctx) {
  SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
  ++ctx->ui.scrollRepaint.full;
  ctx->ui.scrollRepaint.lastBand = -1;
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

// Moves the scrolling part of a table of `lines` lines of `stride` entries
// by `by` lines (positive: towards the start), zeroing what became free.
template <typename T>
void ShiftLines(T* table, int first, int lines, int stride, int by) {
  if (!table || lines <= first) return;
  const int span = lines - first;
  const int moved = std::min(std::abs(by), span);
  const auto bytes = [&](int n) { return sizeof(T) * static_cast<size_t>(n) * stride; };
  T* base = table + static_cast<size_t>(first) * stride;
  if (by > 0) {
    std::memmove(base, base + static_cast<size_t>(moved) * stride, bytes(span - moved));
    std::memset(base + static_cast<size_t>(span - moved) * stride, 0, bytes(moved));
  } else {
    std::memmove(base + static_cast<size_t>(moved) * stride, base, bytes(span - moved));
    std::memset(base, 0, bytes(moved));
  }
}

// The same for the entries of each line (a column shift of a row-major table).
template <typename T>
void ShiftInLines(T* table, int lines, int stride, int first, int by) {
  if (!table) return;
  for (int r = 0; r < lines; ++r)
    ShiftLines(table + static_cast<size_t>(r) * stride, first, stride, 1, by);
}

// The per-screen-cell tables follow the pixels: by > 0 moves them towards
// the first screen row (column).
void ShiftTables(SSContext* ctx, const Axis& axis, int by) {
  SSWindowRec* w = ctx->curWin;
  const int rows = w->numScrRows, cols = w->numScrCols;
  const int cells = std::min(rows * cols, w->allocCells);
  const int cellRows = cols > 0 ? cells / cols : 0;
  const int regionRows = std::min(rows + 1, w->regionCount / (cols + 1));
  if (axis.rows) {
    const int titles = w->titleRowsOnScr;
    ShiftLines(w->scrCellId, titles, cellRows, cols, by);
    ShiftLines(w->scrCellBorderDex, titles, cellRows, cols, by);
    ShiftLines(w->rgnHilite, titles + 1, regionRows, cols + 1, by);
    // Row numbers moved with the pixels of the header window.
    for (int k = titles; k < rows; ++k) w->rowHdrDrawn[k] = 1;
  } else {
    const int titles = w->titleColsOnScr;
    ShiftInLines(w->scrCellId, cellRows, cols, titles, by);
    ShiftInLines(w->scrCellBorderDex, cellRows, cols, titles, by);
    ShiftInLines(w->rgnHilite, regionRows, cols + 1, titles + 1, by);
  }
}

// Paints the screen rows (columns) first..last over the whole other axis,
// inside the rectangle, after clearing it.
void PaintBand(SSContext* ctx, const Axis& axis, int first, int last, const SSRect& rect) {
  SSWindowRec* w = ctx->curWin;
  const int rows = w->numScrRows, cols = w->numScrCols;
  const int n = axis.count(w);
  const int titles = axis.titles(w);
  SetFlag(ctx, ctxflag::kBandDrawing);
  clear_block(ctx, rect.x, rect.y, rect.width, rect.height);
  for (int k = first; k <= last; ++k) {
    for (int j = 0; j < (axis.rows ? cols : rows); ++j) {
      const int r = axis.rows ? k : j, c = axis.rows ? j : k;
      w->scrCellId[r * cols + c] = 0;
      w->scrCellBorderDex[r * cols + c] = 0;
      w->rgnHilite[(r + 1) * (cols + 1) + c + 1] = 0;
    }
    if (axis.rows) w->rowHdrDrawn[k] = 0;
  }
  // Borders of the line before the band reach into it, unless it is a title.
  const int g0 = first - 1 >= titles ? first - 1 : first;
  const int g1 = std::min(last + 1, n - 1);
  ctx->screen.restrictRect = rect;
  SetFlag(ctx, ctxflag::kAreaCleared);
  SSSetGCClip(ctx, ctx->screen.dspGC, &rect, 0);
  if (axis.rows) {
    NewGridLines(ctx, g0, g1 - g0 + 1, 0, cols);
    DrawCellShades(ctx, g0, 0, g1 - g0 + 1, cols, w->scrColWidth, w->scrRowHeight);
    DspCellBorders(ctx, g0, 0, g1 - g0 + 1, cols, w->scrColWidth, w->scrRowHeight, 1);
    RedispPartScreen(ctx, first, last - first + 1, 0, cols);
  } else {
    NewGridLines(ctx, 0, rows, g0, g1 - g0 + 1);
    DrawCellShades(ctx, 0, g0, rows, g1 - g0 + 1, w->scrColWidth, w->scrRowHeight);
    DspCellBorders(ctx, 0, g0, rows, g1 - g0 + 1, w->scrColWidth, w->scrRowHeight, 1);
    RedispPartScreen(ctx, 0, rows, first, last - first + 1);
    // Drawing a run of headers clears one pixel past it that the next
    // header covers: the letters are drawn from the band to the screen's end.
    NewColDesc(ctx, first, cols - first);
  }
  ssRedispObjectsInRect(ctx, &rect);
  SSResetGCClip(ctx, ctx->screen.dspGC);
  SSResetClipRect(ctx, &ctx->screen.restrictRect);
  SetFlag(ctx, ctxflag::kAreaCleared, false);
  SetFlag(ctx, ctxflag::kBandDrawing, false);
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
}

// The re-fit marked every row shown as changed; after a vertical scroll the
// rows whose pixels moved keep only the marks they had, so the display pass
// does not visit them.
void KeepChangeMarks(SSContext* ctx, const OldLayout& old) {
  SSWindowRec* w = ctx->curWin;
  for (int k = 0; k < w->numScrRows; ++k) {
    const int16_t row = w->scrRowSheetRow[k];
    if (row < 0 ||
        std::find(old.changedRows.begin(), old.changedRows.end(), row) != old.changedRows.end())
      continue;
    SetRowChanged(ctx, w->currentCell.sheet, row, ctx->curWinNum, 0);
  }
}

// Text that ran into the first scrolling column from a column that scrolled
// away under the title columns moved with the pixels; a whole repaint shows
// none there (the title column ends the run). Such screen rows are painted
// again whole.
void SettleSpillsAtTheTitles(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  const int cols = w->numScrCols, first = w->titleColsOnScr;
  if (first == 0 || first >= cols) return;
  for (int r = 0; r < w->numScrRows; ++r) {
    const int32_t id = w->scrCellId[r * cols + first];
    if (id != kSpillFromLeft && id != kSpillBoth) continue;
    const int32_t y = ScrRowY(ctx, r) - 1;
    PaintBand(ctx, Axis{true}, r, r,
              SSRect{w->gridLeft, y, w->gridWidthPx, ScrRowPixels(ctx, w, r) + 1});
  }
}

// Clears what lies past the last screen row (column) after the pixels moved.
void ClearPastEnd(SSContext* ctx, const Axis& axis) {
  SSWindowRec* w = ctx->curWin;
  const int n = axis.count(w);
  if (n <= 0) return;
  const int32_t end = axis.start(ctx, n - 1) + axis.pixels(ctx, w, n - 1) - 1;
  if (axis.rows) {
    const int32_t bottom = w->gridTop + w->gridHeightPx;
    if (end < bottom) clear_block(ctx, w->gridLeft, end, w->gridWidthPx, bottom - end);
  } else if (const int32_t right = w->gridLeft + w->gridWidthPx; end < right) {
    clear_block(ctx, end, w->gridTop, right - end, w->gridHeightPx);
  }
}

// The titles did not move, but the copy moved the pattern origin with the
// scrolled part: the titles are painted again in the new phase (their dotted
// lines would otherwise differ from a whole repaint), down to the line the
// copy started at. Without titles and headers only that line is cleared.
void RepaintTitles(SSContext* ctx, const Axis& axis) {
  SSWindowRec* w = ctx->curWin;
  const int titles = axis.titles(w);
  const int32_t edge = axis.start(ctx, titles) - 1;
  if (titles == 0) {
    if (!WinFlag(w, SSWinFlag::kHeadersHidden)) return;
    if (axis.rows)
      clear_block(ctx, w->gridLeft, edge, w->gridWidthPx, 1);
    else
      clear_block(ctx, edge, w->gridTop, 1, w->gridHeightPx);
    return;
  }
  const int32_t at = axis.start(ctx, 0) - 1;  // the grid's edge line too
  const SSRect rect = axis.rows ? SSRect{w->gridLeft, at, w->gridWidthPx, edge - at + 1}
                                : SSRect{at, w->gridTop, edge - at + 1, w->gridHeightPx};
  PaintBand(ctx, axis, 0, titles - 1, rect);
}

int Scroll(SSContext* ctx, const Axis& axis, int direction) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrCellId) return 0;
  const bool forward = direction == 1;
  if (!axis.rows) UnDrawOpen(ctx, 1);
  const OldLayout old = Remember(ctx, axis);
  const int32_t oldFirstRow = w->numScrRows > 0 ? w->scrRowSheetRow[0] : -1;
  SSClearAllObjMarks(ctx, w->currentCell.sheet);
  UnDrawOpen(ctx, 1);
  ssVfyWindow(ctx, 1);
  w = ctx->curWin;
  const int n = axis.count(w), titles = axis.titles(w);
  const int oldN = static_cast<int>(old.table.size());
  if (n <= titles || oldN <= old.titles) {
    FullRepaint(ctx);
    return 0;
  }
  const int16_t* table = axis.table(w);
  const int32_t newFirst = table[titles], oldFirst = old.table[old.titles];
  const int32_t oldLast = old.table[oldN - 1];
  const bool nothingKept = axis.rows ? newFirst > oldLast : w->scrRowSheetRow[0] != oldFirstRow;
  if (nothingKept) {
    FullRepaint(ctx);
    return 0;
  }
  const int limit = axis.rows ? std::max(n - titles, n - 1) : n - 1;
  int count = 0;
  int32_t pixels = 0;
  if (forward) {
    for (int k = old.titles; k < oldN && old.table[k] < newFirst && count < limit; ++k, ++count)
      pixels += old.pixels[k];
  } else {
    for (int k = titles; k < n && table[k] < oldFirst && count < limit; ++k, ++count)
      pixels += axis.pixels(ctx, w, k);
  }
  if (count == 0) {
    if (newFirst == oldFirst) return 0;
    FullRepaint(ctx);
    return 0;
  }
  if (count >= n - 1) {
    FullRepaint(ctx);
    return 0;
  }
  SetFlag(ctx, ctxflag::kScrollRepaint);
  if (axis.rows)
    SSUpDownScroll(ctx, pixels, forward ? 1 : -1);
  else
    SSLeftRightScroll(ctx, pixels, forward ? 1 : -1);
  ShiftTables(ctx, axis, forward ? count : -count);
  RepaintTitles(ctx, axis);
  int first = titles, last = titles + count - 1;
  SSRect rect{};
  if (forward) {
    // From the line that showed the old last one (it may have been cut).
    first = titles;
    while (first < n - 1 && table[first] < oldLast) ++first;
    last = n - 1;
    const int32_t at = axis.start(ctx, first) - 1;
    rect = axis.rows ? SSRect{w->gridLeft, at, w->gridWidthPx, w->gridTop + w->gridHeightPx - at}
                     : SSRect{at, w->gridTop, w->gridLeft + w->gridWidthPx - at, w->gridHeightPx};
  } else {
    const int32_t at = axis.start(ctx, first) - 1;
    rect = axis.rows ? SSRect{w->gridLeft, at, w->gridWidthPx, pixels + 1}
                     : SSRect{at, w->gridTop, pixels + 1, w->gridHeightPx};
  }
  PaintBand(ctx, axis, first, last, rect);
  if (!axis.rows && forward) SettleSpillsAtTheTitles(ctx);
  ++ctx->ui.scrollRepaint.bands;
  ctx->ui.scrollRepaint.lastBand = last - first + 1;
  // Text that ran over columns whose source scrolled away (or came in) is
  // settled by the display pass, which visits every row of a column scroll.
  if (axis.rows) KeepChangeMarks(ctx, old);
  if (!forward) ClearPastEnd(ctx, axis);
  DrawOpen(ctx);
  // The current cell's headers are drawn pressed again, as a whole repaint
  // draws them, whether or not its cursor is on the screen.
  for (const int rowForm : {1, 0}) {
    ssHighlightCellDesc(ctx, &w->currentCell, 1, rowForm);
    ssHighlightCellDesc(ctx, &w->currentCell, 0, rowForm);
  }
  SetFlag(ctx, ctxflag::kScrollRepaint, false);
  SSMarkAllObjs(ctx, w->currentCell.sheet);
  ssRepositionEditWindow(ctx, w);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  return 0;
}

}  // namespace

int FixUpDownScroll(SSContext* ctx, int direction) { return Scroll(ctx, Axis{true}, direction); }

int FixLeftRightScroll(SSContext* ctx, int direction) {
  return Scroll(ctx, Axis{false}, direction);
}

}  // namespace gridwork
