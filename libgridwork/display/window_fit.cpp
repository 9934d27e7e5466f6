// Fitting the current window to its view (window_fit.h). Rows and columns
// are laid out as long as they reach into the grid, growing the screen
// arrays as they go, so the arrays hold every row and column a layout
// places even where rows lower than the default or columns of width 0 fit
// more than the sizing counted.
#include "display/window_fit.h"

#include <cstring>

#include "display/ref_dep_lists.h"
#include "display/screen_arrays.h"
#include "formula/recalc/dependency_grid.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/object_screen.h"
#include "views/doc_position_cache.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Null when the window names no view or the id is not valid. The pointer is not held for long: the
// layouts call this again after growing arrays or revealing titles, and added code should do the
// same.
SSView* View(SSContext* ctx) {
  const auto id = static_cast<uint32_t>(ctx->curWin->view);
  return id && IsValidObj(ctx, id) ? static_cast<SSView*>(ObjPtr(ctx, id)) : nullptr;
}

bool ShowsPageBreaks(SSContext* ctx) {
  return ctx->docGlobals && (ctx->docGlobals->options & docopt::kShowPageBreaks) != 0;
}

// A row is showable when visible or a title; past the limit none is.
bool Showable(SSContext* ctx, const SSView* v, int32_t n, bool columns) {
  return columns ? ColVisible(ctx, n, v) || IsTitleCol(ctx, n, v)
                 : RowVisible(ctx, n, v) || IsTitleRow(ctx, n, v);
}

// Gives n itself if it can be shown, else the first showable index after it, else the nearest
// before it. With rows 5 to 7 hidden and 8 visible, 5 gives 8; with everything from 5 on hidden
// and 4 visible, it gives 4. When nothing can be shown the answer falls to 0.
int32_t Showing(SSContext* ctx, const SSView* v, int32_t n, bool columns) {
  const int32_t limit = columns ? 702 : 32767;
  if (Showable(ctx, v, n, columns)) return n;
  int32_t m = n;
  while (m < limit && !Showable(ctx, v, m, columns)) ++m;
  if (m < limit && Showable(ctx, v, m, columns)) return m;
  m = n < limit ? n : limit;
  do --m;
  while (m > 0 && !Showable(ctx, v, m, columns));
  return m < 0 ? 0 : m;
}

// One screen row: its sheet row and zoomed height, the changed flags.
void PlaceRow(SSContext* ctx, SSWindowRec* w, int k, int32_t r, int32_t h, int* firstChanged) {
  // The comparisons need the slot's old contents, so they come before the writes below. Slots are
  // filled in rising order and firstChanged is set only while it is -1, which leaves it at the
  // topmost slot whose height changed. A new row number with the same height raises a flag but
  // leaves firstChanged alone.
  if (w->scrRowSheetRow[k] != r) SetFlag(ctx, ctxflag::kRowNumbersChanged);
  if (w->scrRowHeight[k] != h) {
    SetFlag(ctx, ctxflag::kRowNumbersChanged);
    SetFlag(ctx, ctxflag::kRowHeightsChanged);
    if (*firstChanged == -1) *firstChanged = k;
  }
  w->scrRowHeight[k] = static_cast<uint16_t>(h);
  w->rowHdrDrawn[k] = 0;
  w->scrRowSheetRow[k] = static_cast<int16_t>(r);
  w->scrRowPageBrk[k] = 0;
}

// A window with no screen behind it (a windowless instance's, a grid of no
// size) has no room that title rows or columns could fail to fit: it keeps
// them.
bool NoScreen(const SSContext* ctx, const SSWindowRec* w, bool columns) {
  return TestFlag(ctx, ctxflag::kWindowless) || (columns ? w->gridWidthPx : w->gridHeightPx) <= 0;
}

// Lays the rows out; the count, or -1 when the arrays could not grow.
int LayRows(SSContext* ctx, SSWindowRec* w, int* firstChanged) {
  // One turn is one try at the whole layout. A title that does not fit cuts the view's titles to
  // those before it and starts over, so each new turn has fewer titles, and one with none left
  // cannot fail this way.
  for (;;) {
    SSView* v = View(ctx);
    w->titleRowsOnScr = v->titleRowCount;
    int k = 0;
    int32_t ypix = 0;
    bool restart = false;
    for (int i = 0; i < v->titleRowCount && i < 10; ++i) {
      if (!ssGrowRowArrays(ctx, k + 1)) return -1;
      const int32_t h = ssZoomedPoints(ctx, getRowHeight(ctx, v, v->titleRows[i]));
      PlaceRow(ctx, w, k, v->titleRows[i], h, firstChanged);
      ypix += SSypointtopix(ctx, h) + ctx->units.rowGapPx;
      // Titles must leave at least two pixels. In a grid of 100, rows of 41 pixels with their gap
      // sum to 41, 82 and 123; the third passes 98, so k = 2 titles are kept and the next turn
      // places just those.
      if (ypix > w->gridHeightPx - 2 && !NoScreen(ctx, w, false)) {
        bellmsg(ctx, kMsgTitleRowsDoNotFit);
        ssRemoveRevealTitles(ctx, static_cast<uint32_t>(w->view), k, 0);
        *firstChanged = -1;
        restart = true;
        break;
      }
      ++k;
    }
    if (restart) continue;
    v = View(ctx);
    const bool breaks = ShowsPageBreaks(ctx);
    int16_t spanCount = 0;
    int32_t* spans = nullptr;
    vpairs_info(ctx, v, 0, &spanCount, &spans);
    bool full = false;
    for (int s = 0; s < spanCount && !full; ++s) {
      // Spans come as pairs of first and last index, and only the part from topLeft.row on is laid
      // out. With spans 0-4 and 8-20 and topLeft.row 10, the first gives an empty loop and the
      // second starts at 10.
      int32_t first = spans[2 * s] > w->topLeft.row ? spans[2 * s] : w->topLeft.row;
      if (first < 0) first = 0;
      for (int32_t r = first; r <= spans[2 * s + 1] && r <= 32766; ++r) {
        if (!ssGrowRowArrays(ctx, k + 1)) return -1;
        v = View(ctx);
        const int32_t h = ssZoomedPoints(ctx, getRowHeight(ctx, v, r));
        PlaceRow(ctx, w, k, r, h, firstChanged);
        if (breaks) w->scrRowPageBrk[k] = static_cast<uint8_t>(IsPageBrk(ctx, v, r, 0));
        ypix += SSypointtopix(ctx, h) + ctx->units.rowGapPx;
        ++k;
        // Rows are added until one reaches the bottom edge, and that row is kept. In a grid of
        // 100, rows of 21 pixels give 21, 42, 63, 84, 105: five rows, the last marked as not
        // whole.
        if (ypix >= w->gridHeightPx) {
          ctx->screen.bottomRowWhole = 0;
          full = true;
          break;
        }
        vpairs_info(ctx, v, 0, &spanCount, &spans);
      }
    }
    // topLeft may name a hidden row, so it is moved to the first scrolling row placed. With rows
    // 10 to 12 hidden and topLeft.row 10, it becomes 13. If only titles were placed it stays as it
    // was.
    if (k > w->titleRowsOnScr) w->topLeft.row = w->scrRowSheetRow[w->titleRowsOnScr];
    if (ypix < w->gridHeightPx) ctx->screen.bottomRowWhole = 1;
    return k;
  }
}

// Lays the columns out; the count, or -1 when the arrays could not grow.
int LayColumns(SSContext* ctx, SSWindowRec* w) {
  const int32_t cw = ctx->units.charWidthPx, gap = ctx->units.colGapPx;
  int passes = 0;
  for (;;) {
    SSView* v = View(ctx);
    w->titleColsOnScr = v->titleColCount;
    if (++passes > 21)
      return ssGrowColArrays(ctx, v->titleColCount + 1) ? v->titleColCount + 1 : -1;
    if (++passes > 20) w->topLeft.column = w->currentCell.column;
    int n = 0;
    int32_t xpix = 0;
    bool restart = false;
    for (int i = 0; i < v->titleColCount && i < 10; ++i) {
      if (!ssGrowColArrays(ctx, n + 1)) return -1;
      const int32_t c = v->titleCols[i];
      if (w->scrColSheetCol[n] != c) SetFlag(ctx, ctxflag::kColHdrStale);
      const int32_t width = getColWidth(ctx, v, c);
      w->scrColWidth[n] = static_cast<uint8_t>(width);
      xpix += width * cw + gap;
      w->scrColSheetCol[n] = static_cast<int16_t>(c);
      w->scrColPageBrk[n] = 0;
      ++n;
      if (xpix >= w->gridWidthPx - 2 && !NoScreen(ctx, w, true)) {
        bellmsg(ctx, kMsgTitleColsDoNotFit);
        ssRemoveRevealTitles(ctx, static_cast<uint32_t>(w->view), i, 1);
        restart = true;
        break;
      }
    }
    if (restart) continue;
    v = View(ctx);
    const bool breaks = ShowsPageBreaks(ctx);
    int16_t spanCount = 0;
    int32_t* spans = nullptr;
    vpairs_info(ctx, v, 1, &spanCount, &spans);
    bool full = false;
    for (int s = 0; s < spanCount && !full; ++s) {
      int32_t first = spans[2 * s] > w->topLeft.column ? spans[2 * s] : w->topLeft.column;
      if (first < 0) first = 0;
      for (int32_t c = first; c <= spans[2 * s + 1] && c <= 701; ++c) {
        if (!ssGrowColArrays(ctx, n + 1)) return -1;
        const int32_t width = getColWidth(ctx, v, c);
        if (w->scrColSheetCol[n] != c || w->scrColWidth[n] != width)
          SetFlag(ctx, ctxflag::kColHdrStale);
        w->scrColWidth[n] = static_cast<uint8_t>(width);
        w->scrColSheetCol[n] = static_cast<int16_t>(c);
        // Widths count characters, so a column of 9 at 7 pixels a character with a gap of 1 adds
        // 64 pixels. A column of width 0 still adds the gap and takes a slot.
        xpix += width * cw + gap;
        w->scrColPageBrk[n] = breaks ? static_cast<uint8_t>(IsPageBrk(ctx, v, c, 1)) : 0;
        ++n;
        // When the columns reach the right edge, rightRoom keeps the 0 that ssVfyWindow gave it,
        // which CellOnScreen reads as a last column that may be cut.
        if (xpix >= w->gridWidthPx) {
          full = true;
          break;
        }
      }
    }
    if (n > w->titleColsOnScr) w->topLeft.column = w->scrColSheetCol[w->titleColsOnScr];
    // The room left is a sum of pixels, never pixels less characters.
    if (xpix < w->gridWidthPx) ctx->screen.rightRoom = w->gridWidthPx - xpix;
    return n;
  }
}

void SetBit(uint8_t* bits, int32_t n, int32_t limit) {
  // Index 10 is bit 2 of byte 1. A null bitmap, or an index of -1 from an unused slot, is passed
  // over.
  if (bits && n >= 0 && n < limit) bits[n / 8] |= static_cast<uint8_t>(1u << (n % 8));
}

}  // namespace

int VfyWindow(SSContext* ctx) { return ssVfyWindow(ctx, 0); }

int ssVfyWindow(SSContext* ctx, int forced) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !View(ctx)) return -1;
  const int32_t oldRows = w->numScrRows, oldCols = w->numScrCols;
  if (w->visRowBits) std::memset(w->visRowBits, 0, kVisRowBytes);
  if (w->visColBits) std::memset(w->visColBits, 0, kVisColBytes);
  int firstChanged = -1;
  SSView* v = View(ctx);
  w->currentCell.row = Showing(ctx, v, w->currentCell.row, false);
  w->currentCell.column = static_cast<int16_t>(Showing(ctx, v, w->currentCell.column, true));
  ctx->screen.bottomRowWhole = 1;
  ctx->screen.rightRoom = 0;
  ssReallocSome(ctx, oldRows, oldCols, w->scrRowCap, w->scrColCap);

  const int rows = LayRows(ctx, w, &firstChanged);
  if (rows < 0) return firstChanged;
  w->numScrRows = rows;
  // Slots past the count lose their row number, so a row that comes back there later differs from
  // -1 and PlaceRow raises the changed flag.
  for (int32_t k = rows; k < w->allocRows; ++k) {
    w->rowHdrDrawn[k] = 0;
    w->scrRowSheetRow[k] = -1;
  }
  const int cols = LayColumns(ctx, w);
  if (cols < 0) return firstChanged;
  // LayColumns compares only the slots it fills. When the window narrows and the columns left are
  // the same ones, the count alone shows that the header is stale.
  if (w->numScrCols != cols) SetFlag(ctx, ctxflag::kColHdrStale);
  w->numScrCols = cols;
  for (int32_t c = cols; c < w->allocCols; ++c) w->scrColSheetCol[c] = -1;
  // Runs once both counts are final, since the per-cell arrays depend on rows and columns
  // together; the view is fetched again after it.
  ssReallocWinArrays(ctx, oldRows, oldCols, w->numScrRows, w->numScrCols, forced);
  w->sheetShown = w->currentCell.sheet;
  w->topLeft.sheet = w->currentCell.sheet;

  v = View(ctx);
  ssUpdateRowColDocPosition(ctx, v);
  SSUpdateViewWinDocLoc(ctx, v);
  ssReFormatGrObjs(ctx, v);
  ssSetGraphicObjsRgn(ctx);
  for (int32_t k = 0; k < w->numScrRows; ++k) SetBit(w->visRowBits, w->scrRowSheetRow[k], 32768);
  for (int32_t c = 0; c < w->numScrCols; ++c) SetBit(w->visColBits, w->scrColSheetCol[c], 704);
  ssRebuildScreenCalcList(ctx, &ctx->queues.onScreen);
  FrontResetInCellEdit(ctx, w);
  // A resume row left by interrupted painting counts in the old layout, so it goes back to 0 and a
  // new display is asked for.
  if (WinFlag(w, SSWinFlag::kInterrupted)) {
    SetWinFlag(w, SSWinFlag::kInterrupted, false);
    w->resumeRow = 0;
    SetFlag(ctx, ctxflag::kDisplayWanted);
  }
  for (int32_t k = 0; k < w->numScrRows; ++k)
    SetRowChanged(ctx, w->currentCell.sheet, w->scrRowSheetRow[k], ctx->curWinNum, 1);
  for (const int dependents : {0, 1}) {
    const SSRefDepLists& lists = ctx->refDepLists;
    if ((dependents ? lists.dependents : lists.precedents).count == 0) continue;
    ssResetOnScreenRefDepCellList(ctx, dependents);
    ssUpdtOnScreenRefDepCellList(ctx, dependents);
  }
  return firstChanged;
}

void ssRemoveRevealTitles(SSContext* ctx, uint32_t viewId, int keep, int isColumns) {
  if (!IsValidObj(ctx, viewId)) return;
  auto count = [&] {
    const auto* v = static_cast<SSView*>(ObjPtr(ctx, viewId));
    return static_cast<int>(isColumns ? v->titleColCount : v->titleRowCount);
  };
  // Works from the last title down to keep, reading the view afresh each turn because a reveal
  // runs in between. With five titles and keep 2, entries 4, 3 and 2 are revealed, then the count
  // becomes 2.
  for (int i = count() - 1; i >= keep && i >= 0; --i) {
    const auto* v = static_cast<SSView*>(ObjPtr(ctx, viewId));
    const int32_t n = isColumns ? v->titleCols[i] : v->titleRows[i];
    if (isColumns)
      RvlCols(ctx, n, n);
    else
      RvlRows(ctx, n, n);
  }
  // The count is set to keep without comparing the two, so keep must not exceed the present count;
  // the layouts pass the position of an existing title. A negative keep leaves no titles.
  auto* v = static_cast<SSView*>(ObjPtr(ctx, viewId));
  (isColumns ? v->titleColCount : v->titleRowCount) = static_cast<uint16_t>(keep < 0 ? 0 : keep);
}

namespace {

// Whether the screen position p of n shows grid index want, searching the
// scrolling positions: 1 shown, 0 not, -1 passed without a match.
int shownAt(const int16_t* table, int from, int n, int32_t want, int* at) {
  // Scrolling slots rise in sheet order, so the first larger entry ends the search. Title slots
  // lie before from and are not searched. The position is written only on a match.
  for (int i = from; i < n; ++i) {
    if (table[i] == want) {
      *at = i;
      return 1;
    }
    if (table[i] > want) return 0;
  }
  return 0;
}

// Whether the index ends the view's last span of the kind (nothing of the
// sheet lies beyond it).
bool endsLastSpan(SSContext* ctx, int kind, int32_t index) {
  SSView* view = ssWindowViewPtr(ctx);
  if (!view) return false;
  int16_t count = 0;
  int32_t* spans = nullptr;
  vpairs_info(ctx, view, kind, &count, &spans);
  return count > 0 && spans[2 * count - 1] == index;
}

}  // namespace

int CellOnScreen(SSContext* ctx, const SSCoord* cell) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrRowSheetRow || !w->scrColSheetCol || cell->sheet != w->sheetShown) return 0;
  int row = -1, column = -1;
  if (!shownAt(w->scrRowSheetRow, w->titleRowsOnScr, w->numScrRows, cell->row, &row)) return 0;
  if (!shownAt(w->scrColSheetCol, w->titleColsOnScr, w->numScrCols, cell->column, &column))
    return 0;
  // A row or column the window's edge cuts counts as off screen.
  if (row == w->numScrRows - 1 && !ctx->screen.bottomRowWhole && !endsLastSpan(ctx, 0, cell->row))
    return 0;
  // rightRoom is 0 or less when the last column reached or passed the edge. The view's final
  // column is excepted: otherwise it would count as off screen although no further column can be
  // scrolled in.
  if (column == w->numScrCols - 1 && ctx->screen.rightRoom <= 0 &&
      !endsLastSpan(ctx, 1, cell->column))
    return 0;
  return 1;
}

}  // namespace gridwork
