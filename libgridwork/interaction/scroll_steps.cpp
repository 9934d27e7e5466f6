// Stepping over visible positions, the scroll commands and the page keys.
// The spans are the current window's own view's (never a command's
// override view): sorted, disjoint, at least one of each kind.
#include "interaction/scroll_steps.h"

#include <algorithm>

#include "display/paint/cell_cursor.h"
#include "display/window_fit.h"
#include "interaction/scroll_repaint.h"
#include "interaction/work_events.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Moves cells and window corners through visible rows and columns by walking a view's list of
// first/last pairs, and repaints the windows whose corner moved. ScrollGen does the stepping for
// the cursor moves, the scroll commands and the page keys. Scroll commands then repaint window by
// window through the scroll repaint, while page keys mark windows for a whole repaint. Both work
// through ctx->curWin, which their loops switch from window to window and must reset before going
// on.
bool syncScrolling(const SSContext* ctx) {
  return ctx->docGlobals && (ctx->docGlobals->options & docopt::kBit3) != 0;
}

// One step of v in the spans (count of them) forwards or backwards: the next
// visible position, or false at an end.
bool step(const int32_t* spans, int count, int32_t* v, int forward) {
  // The position must lie inside a span; a hidden one returns false and stays unchanged. With
  // spans 0-4 and 8-20, a step forward from 4 reads spans[2] and gives 8, and a step back from 8
  // reads spans[1] and gives 4.
  for (int s = 0; s < count; ++s) {
    const int32_t first = spans[2 * s], last = spans[2 * s + 1];
    if (*v < first || *v > last) continue;
    if (forward > 0) {
      if (*v < last) return ++*v, true;
      if (s + 1 < count) return *v = spans[2 * s + 2], true;
    } else {
      if (*v > first) return --*v, true;
      if (s > 0) return *v = spans[2 * s - 1], true;
    }
    return false;
  }
  return false;
}

}  // namespace

int ScrollGen(SSContext* ctx, SSCoord* p, int kind, int n, int follows) {
  SSWindowRec* w = ctx->curWin;
  SSView* view = ssWindowViewPtr(ctx);
  if (!w || !view) return 0;
  // The test is on the pointer, so moving a copy of the current cell does not set the flag. It is
  // set before any step, even if the cell then cannot move.
  if (p == &w->currentCell) SetWinFlag(w, SSWinFlag::kCurrentCellMoved);
  int16_t count = 0;
  int32_t* spans = nullptr;
  vpairs_info(ctx, view, kind, &count, &spans);
  if (count <= 0) return 0;
  int32_t v = kind == 0 ? p->row : p->column;
  int s = 0;
  while (s < count && v > spans[2 * s + 1]) ++s;
  // A hidden start is first put on a visible position, since step() refuses hidden ones. With
  // spans 0-4 and 8-20, row 6 moved by 3 lands on 8, which uses up one step, and ends at 10. Moved
  // by -1 it also lands on 8, but no step is used, so it ends at 4.
  if (s == count || v < spans[2 * s]) {  // hidden
    if (n == 0) return 0;
    if (s < count) {
      v = spans[2 * s];
      if (n > 0) --n;
    } else {
      v = spans[2 * count - 1];
      if (n < 0) ++n;
    }
  }
  const int forward = n > 0 ? 1 : -1;
  int done = 0;
  const int wanted = n > 0 ? n : -n;
  while (done < wanted && step(spans, count, &v, forward)) ++done;
  // The position reached is stored even when an end stopped the move early; only the return value
  // tells the difference.
  if (kind == 0)
    p->row = v;
  else
    p->column = static_cast<int16_t>(v);
  // Uses the steps really taken: if the corner stops after 2 of 5, the cell moves 2. Passing 0 for
  // follows ends the recursion.
  if (follows && done > 0) ScrollGen(ctx, &w->currentCell, kind, forward * done, 0);
  return done == wanted ? 1 : 0;
}

int HsOpen(SSContext* ctx, SSCoord* address, int count) {
  return ScrollGen(ctx, address, 1, count, 0);
}

int VtOpen(SSContext* ctx, SSCoord* address, SSCoord* corner, int count, int* onScreen) {
  *onScreen = 0;
  const int moved = ScrollGen(ctx, address, 0, count, 0);
  if (CellOnScreen(ctx, address)) {
    *onScreen = 1;
    return moved;
  }
  SSWindowRec* w = ctx->curWin;
  if (ctx->ui.rememberedScreenRows == 0) ctx->ui.rememberedScreenRows = w->numScrRows;
  // The division is done first, in integers: 25 rows now against 10 remembered gives 2, so a count
  // of 3 scrolls the corner by 6. Fewer rows than remembered gives 0, and the plain count is used
  // instead.
  int by =
      ctx->ui.rememberedScreenRows > 0 ? w->numScrRows / ctx->ui.rememberedScreenRows * count : 0;
  if (by == 0) by = count;
  return ScrollGen(ctx, corner, 0, by, 0);
}

namespace {

int scrollWindows(SSContext* ctx, int kind, int32_t count) {
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    if (i != ctx->curWinIndex && !syncScrolling(ctx)) continue;
    // The corner must move before the repaint call, which compares the old screen tables with a
    // fresh layout for the new corner.
    ScrollGen(ctx, &ctx->curWin->topLeft, kind, count, 0);
    if (kind == 0)
      FixUpDownScroll(ctx, count > 0 ? 1 : -1);
    else
      FixLeftRightScroll(ctx, count > 0 ? 1 : -1);
  }
  SSResetCurWin(ctx);
  return 0;
}

int page(SSContext* ctx, int kind, int32_t d) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  const int shown =
      kind == 0 ? w->numScrRows - w->titleRowsOnScr : w->numScrCols - w->titleColsOnScr;
  int n = d * shown;
  // Keeps one line of the old page in sight: 10 scrolling rows move by 9 either way. A page of a
  // single row still moves by 1, as otherwise the key would do nothing.
  if (n < -1 || n > 1) n -= d;
  const SSCoord before = w->topLeft;
  ScrollGen(ctx, &w->topLeft, kind, n, 0);
  // At the end of the sheet nothing moved, so the other windows stay put as well and no repaint is
  // asked for.
  if (w->topLeft.row == before.row && w->topLeft.column == before.column) return 0;
  if (syncScrolling(ctx)) {
    // The other windows move by the same count; each is repainted whole by
    // the next display pass.
    for (int i = 0; i < ctx->winCount; ++i) {
      if (i == ctx->curWinIndex) continue;
      SSSetCurWin(ctx, i);
      SSWindowRec* other = ctx->curWin;
      const SSCoord was = other->topLeft;
      ScrollGen(ctx, &other->topLeft, kind, n, 0);
      // Another window may already be at its own end, so only those whose corner changed are
      // marked.
      if (other->topLeft.row != was.row || other->topLeft.column != was.column)
        SetWinFlag(other, SSWinFlag::kFullRepaint);
    }
    SSResetCurWin(ctx);
  }
  w = ctx->curWin;
  // For a dispatched key with no edit window number set, the current cell jumps to the new corner.
  if (ctx->edit.winNumber == 0 && TestFlag(ctx, ctxflag::kKeyDispatch)) {
    w->currentCell.row = w->topLeft.row;
    w->currentCell.column = w->topLeft.column;
  }
  // The window is laid out for its new corner at once, so that the cell
  // cursor drawn before the next display pass lands on the new screen.
  UnDrawOpen(ctx, 1);
  ssVfyWindow(ctx, 1);
  SetWinFlag(w, SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  return 0;
}

}  // namespace

void SetTopLeft(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  SSView* view = ssWindowViewPtr(ctx);
  if (!w || !view) return;
  // Forward to the first visible one at or after the start, else back.
  const auto place = [&](int32_t start, int32_t limit, auto visible) {
    // The limit is exclusive, so 32767 makes 32766 the last row tried, and 702 makes 701 the last
    // column. A current cell in row 0 gives a start of -1, which is raised to 0.
    int32_t v = start < 0 ? 0 : start;
    while (v < limit && !visible(v)) ++v;
    if (v >= limit || !visible(v)) {
      v = std::min(start, limit - 1);
      while (v > 0 && !visible(v)) --v;
    }
    return v;
  };
  w->topLeft.row = place(w->currentCell.row - 1, 32767,
                         [&](int32_t r) { return RowVisible(ctx, r, view) != 0; });
  w->topLeft.column = static_cast<int16_t>(place(
      w->currentCell.column - 1, 702, [&](int32_t c) { return ColVisible(ctx, c, view) != 0; }));
}

int isCellReallyVisible(SSContext* ctx, const SSCoord* cell, const SSView* view) {
  // This first test does not receive the view; the argument matters only for the title tests
  // below.
  if (CellVisible(ctx, cell)) return 1;
  if (!view) view = ssWindowViewPtr(ctx);
  if (!view) return 0;
  return IsTitleRow(ctx, cell->row, view) || IsTitleCol(ctx, cell->column, view) ? 1 : 0;
}

int get_row_title_height(SSContext* ctx) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrRowHeight) return 0;
  int height = 0;
  // Each row is converted to pixels by itself and brings its own gap: two title rows of 20 pixels
  // with a gap of 1 give 42.
  for (int k = 0; k < w->titleRowsOnScr && k < w->numScrRows; ++k)
    height += SSypointtopix(ctx, w->scrRowHeight[k]) + ctx->units.rowGapPx;
  return height;
}

int get_col_title_width(SSContext* ctx) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrColWidth) return 0;
  int width = 0;
  // Widths count characters: columns of 8 and 10 at 7 pixels each with a gap of 2 give 58 + 72 =
  // 130.
  for (int k = 0; k < w->titleColsOnScr && k < w->numScrCols; ++k)
    width += w->scrColWidth[k] * ctx->units.charWidthPx + ctx->units.colGapPx;
  return width;
}

int ScrollRows(SSContext* ctx, int32_t count) { return scrollWindows(ctx, 0, count); }
int ScrollColumns(SSContext* ctx, int32_t count) { return scrollWindows(ctx, 1, count); }
int PageRows(SSContext* ctx, int32_t direction) { return page(ctx, 0, direction); }
int PageColumns(SSContext* ctx, int32_t direction) { return page(ctx, 1, direction); }

}  // namespace gridwork
