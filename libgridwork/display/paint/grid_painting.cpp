// The whole-window repaint, the display pass over changed rows, block
// repaints and the small services of grid painting (grid_painting.h).
#include "display/paint/grid_painting.h"

#include <algorithm>

#include "display/borders/range_borders.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/display_pass.h"
#include "display/paint/grid_headers.h"
#include "display/paint/painter_services.h"
#include "display/paint/selection_highlight.h"
#include "display/paint/shade_blocks.h"
#include "display/screen_arrays.h"
#include "display/scroll_bars.h"
#include "display/window_fit.h"
#include "display/window_regions.h"
#include "display/window_sizing.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_lists.h"

namespace gridwork {

// Id 0 stands for no cell, and also for a row without an array.
uint32_t ssRowCell(SSContext* ctx, uint32_t rowArrayId, int column) {
  if (rowArrayId == 0 || column < 0) return 0;
  const auto* a = static_cast<zArray*>(ObjPtr(ctx, rowArrayId));
  // A row's array may be shorter than the sheet is wide; columns past its end count as empty.
  if (column >= a->count) return 0;
  return reinterpret_cast<const uint32_t*>(zElements(const_cast<zArray*>(a)))[column];
}

// Needs a current window and a valid screen row, as neither is tested. A screen row without a
// sheet row gives 0, which ssRowCell accepts.
uint32_t ssScreenRowArray(SSContext* ctx, int scrRow) {
  const SSWindowRec* w = ctx->curWin;
  const int row = w->scrRowSheetRow[scrRow];
  return row >= 0 ? ssGetRowTable(ctx, w->currentCell.sheet, row) : 0;
}

int PaintAll(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return -1;
  SSTmInq(ctx, &w->desc);
  // A failure is returned unchanged before any flag is set, so no repaint is requested.
  if (const int failed = GorchWindow(ctx); failed != 0) return failed;
  SetFlag(ctx, ctxflag::kDisplayWanted);
  VfyWindow(ctx);
  SetWinFlag(w, SSWinFlag::kFullRepaint);
  return 0;
}

int ssRowHasObsCells(SSContext* ctx, uint32_t rowArrayId, const int16_t* columns, int count) {
  if (rowArrayId == 0) return 0;
  for (int c = 0; c < count; ++c) {
    const uint32_t id = ssRowCell(ctx, rowArrayId, columns[c]);
    if (id != 0 && (CellPtr(ctx, id)->flags & cellflag::kObsolete) != 0) return 1;
  }
  return 0;
}

// Paints the rows that changed or, if the pass asks for it, hold obsolete cells. Returns 0 when
// input interrupted it, leaving resumeRow for the next interruptible pass, and 1 when it finished
// or the window is not ready.
int RedispAll(SSContext* ctx, SSPaintPass* pass) {
  SSWindowRec* w = ctx->curWin;
  SSDocGlobals* g = ctx->docGlobals;
  if (!w || !g || !w->scrRowSheetRow || !w->scrCellId) return 1;
  if (g->recalcBeforeDisplay && g->calcMode == 1) {
    if (g->calcOrder == 1)
      RowCalc(ctx);
    else if (g->calcOrder == 2)
      ColCalc(ctx);
  }
  // Cleared even when the calculation mode or order led to no recalculation, so one request is
  // looked at once.
  g->recalcBeforeDisplay = 0;
  const int sheet = w->currentCell.sheet;
  const bool regionClip = ssGetNumObjs(ctx, sheet) > 0 && ssSetRgnClip(ctx, ctx->screen.dspGC) == 1;
  int redoBelow = -1;
  // Cells above the stopping point became obsolete after an interruption, so the pass starts again
  // at row 0. With resumeRow 12, rows 0 to 11 already hold a picture and are painted with
  // areaCleared 0, while rows from 12 on follow the kAreaCleared flag.
  if (TestFlag(ctx, ctxflag::kCellsChanged) && WinFlag(w, SSWinFlag::kInterrupted) &&
      w->resumeRow > 0 && ssHasObsoleteCellsOnScreen(ctx, w, 0, w->resumeRow - 1)) {
    SetWinFlag(w, SSWinFlag::kInterrupted, false);
    redoBelow = w->resumeRow;
  }
  // An uninterruptible pass starts at the top even if an earlier one stopped halfway.
  const int start = pass->interruptible && WinFlag(w, SSWinFlag::kInterrupted) ? w->resumeRow : 0;
  SetWinFlag(w, SSWinFlag::kInterrupted, false);
  w->resumeRow = 0;
  SSView* view = static_cast<SSView*>(ObjPtr(ctx, static_cast<uint32_t>(w->view)));
  int32_t y = ScrRowY(ctx, start);
  for (int r = start; r < w->numScrRows; ++r) {
    const int row = w->scrRowSheetRow[r];
    const uint32_t rowArray = ssScreenRowArray(ctx, r);
    const bool changed = row >= 0 && GetRowChanged(ctx, sheet, row, ctx->curWinNum) != 0;
    if (row >= 0 &&
        (changed || (pass->calcObsolete &&
                     ssRowHasObsCells(ctx, rowArray, w->scrColSheetCol, w->numScrCols)))) {
      // If the open cell's stored position is near this row's top, for y 100 from 98 to 101, it is
      // undrawn before the row is painted. DrawOpen below puts it back at the current cell's row.
      if (w->openCellY >= y - 2 && w->openCellY <= y + 1) UnDrawOpen(ctx, 0);
      pass->areaCleared = r < redoBelow ? 0 : TestFlag(ctx, ctxflag::kAreaCleared) ? 1 : 0;
      DisplayLine(ctx, view, r, rowArray, r * w->numScrCols, 0, w->numScrCols, 0, y, pass);
      // Cleared after painting and for this window only, so other windows on the sheet still see
      // the row as changed.
      SetRowChanged(ctx, sheet, row, ctx->curWinNum, 0);
    }
    if (row >= 0 && row == w->currentCell.row) DrawOpen(ctx);
    // Input is not checked after the last row, when nothing is left to save. The stored resumeRow
    // is thus at least 1 and below numScrRows.
    if (pass->interruptible && r != w->numScrRows - 1 && ssHasXInput(ctx)) {
      SetWinFlag(w, SSWinFlag::kInterrupted);
      w->resumeRow = static_cast<uint16_t>(r + 1);
      // From here on the flag reports only changes made after the stop, which is what the restart
      // test above needs.
      SetFlag(ctx, ctxflag::kCellsChanged, false);
      break;
    }
    y += ScrRowPixels(ctx, w, r);
  }
  ctx->screen.appClipRect = SSRect{0, 0, 32000, 32000};
  SSSetAppClip(w->hostWindow, &ctx->screen.appClipRect, 1);
  SSResetGCClip(ctx, ctx->screen.dspGC);
  if (regionClip) ssResetRgnClip(ctx, ctx->screen.dspGC);
  // kAreaCleared and the marks flag stay set, so the pass that finishes the window still acts on
  // them.
  if (WinFlag(w, SSWinFlag::kInterrupted)) return 0;
  NewThumbs(ctx);
  if (WinFlag(w, SSWinFlag::kMarksRedisplay)) DspMarked(ctx);
  SetFlag(ctx, ctxflag::kAreaCleared, false);
  return 1;
}

// Paints each row of the block without looking at changed flags. Headers come first: all columns
// if they are stale, then row numbers not drawn yet.
int RedispPartScreen(SSContext* ctx, int firstRow, int rowCount, int firstCol, int colCount) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrCellId) return 1;
  SSPaintPass pass{1, 0, TestFlag(ctx, ctxflag::kAreaCleared) ? 1 : 0};
  if (TestFlag(ctx, ctxflag::kColHdrStale)) {
    NewColDesc(ctx, 0, w->numScrCols);
    SetFlag(ctx, ctxflag::kColHdrStale, false);
  }
  firstRow = std::max(firstRow, 0);
  NewRowDesc(ctx, firstRow, rowCount, 0);
  SSView* view = static_cast<SSView*>(ObjPtr(ctx, static_cast<uint32_t>(w->view)));
  const int end = std::min(firstRow + rowCount, w->numScrRows);
  int32_t y = ScrRowY(ctx, firstRow);
  for (int r = firstRow; r < end; ++r) {
    // The fourth argument is where the row starts in a row-by-row screen array: with 10 screen
    // columns, row 3 starts at 30.
    DisplayLine(ctx, view, r, ssScreenRowArray(ctx, r), r * w->numScrCols, firstCol, colCount, 1, y,
                &pass);
    y += ScrRowPixels(ctx, w, r);
  }
  NewThumbs(ctx);
  SSSetGCClip(ctx, ctx->screen.dspGC, &ctx->screen.restrictRect, 0);
  DspMarked(ctx);
  return 1;
}

// A cell can be on screen twice, in the titles and in the scrolled part. With 2 title rows and
// sheet row 1 also at screen row 5, the call for the title copy returns early and the call for row
// 5 resets the flag. Resetting at the first copy would lose the change for the second.
int ResetChangedFlag(SSContext* ctx, int scrRow, int scrCol, uint32_t cellId, SSView*,
                     int changed) {
  if (!changed) return 0;
  const SSWindowRec* w = ctx->curWin;
  if (scrRow < w->titleRowsOnScr) {
    const int row = w->scrRowSheetRow[scrRow];
    for (int r = w->titleRowsOnScr; r < w->numScrRows; ++r)
      if (w->scrRowSheetRow[r] == row) return 0;
  }
  if (scrCol < w->titleColsOnScr) {
    const int column = w->scrColSheetCol[scrCol];
    for (int c = w->titleColsOnScr; c < w->numScrCols; ++c)
      if (w->scrColSheetCol[c] == column) return 0;
  }
  ResetChanged(ctx, cellId, ctx->curWinNum);
  return 0;
}

void SSResetClipRect(SSContext*, SSRect* rect) { *rect = SSRect{0, 0, 32000, 32000}; }

void ShadeCell(SSContext* ctx, int scrRow, int scrCol, int x, int y, uint32_t cellId, int inset) {
  // No shades means the cell has nothing to fill.
  const uint8_t* shades = getShades(ctx, cellId);
  if (!shades) return;
  int16_t area[4];
  get_cell_area(ctx, scrRow, scrCol, x, y, area, 1);
  // An inset takes one pixel off the far end in both directions.
  const int less = inset ? 1 : 0;
  shade_block(ctx, area[0], area[2] - less, area[1], area[3] - less, shades[0], shades[1],
              shades[2]);
}

}  // namespace gridwork
