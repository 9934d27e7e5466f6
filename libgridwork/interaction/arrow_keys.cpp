// The arrow moves. Moves stop at the sheet's edges inside the stepping
// routine; the left column never leaves 0-701. In point mode the picked
// reference moves instead of the cell cursor.
#include "interaction/arrow_keys.h"

#include <algorithm>

#include "display/paint/cell_cursor.h"
#include "display/paint/display_pass.h"
#include "display/paint/selection_highlight.h"
#include "display/window_fit.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/key_bindings.h"
#include "interaction/point_mode.h"
#include "interaction/scroll_repaint.h"
#include "interaction/scroll_steps.h"
#include "interaction/stroke_events.h"
#include "interaction/work_events.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/range_overlap.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// Turns an arrow key into a move of the current cell, of a point-mode reference or of a mark's
// corner. Row and column keys meet in arrow, which moves at once when no edit is open, and
// otherwise either has the entry accepted first or hands over to pointMove. Each move goes through
// step, which scrolls when the cell is no longer properly shown; moveOne then clamps a cell that
// is still off screen. The shift keys run the same move from the corner opposite the open cell and
// then rewrite the mark. The work is done on ctx->curWin, which arrow switches for a while when
// windows scroll together.
bool syncScrolling(const SSContext* ctx) {
  return ctx->docGlobals && (ctx->docGlobals->options & docopt::kBit3) != 0;
}

// The last screen row (column) that is shown whole.
int lastWhole(const SSContext* ctx, const SSWindowRec* w, bool rows) {
  const int n = rows ? w->numScrRows : w->numScrCols;
  const int titles = rows ? w->titleRowsOnScr : w->titleColsOnScr;
  const bool whole = rows ? ctx->screen.bottomRowWhole != 0 : ctx->screen.rightRoom > 0;
  // With 20 screen rows, 2 of them titles, a cut-off bottom row gives 18 and a whole one 19. With
  // 3 rows and 2 titles the only scrolling row, 2, is taken even when cut off, as 1 would be a
  // title.
  return n - 1 > titles && !whole ? n - 2 : n - 1;
}

// A cell the window still does not show after its scroll repaint is put on
// the first scrolling or the last whole row (column) of the screen.
void clamp(SSContext* ctx, bool rows, int direction) {
  SSWindowRec* w = ctx->curWin;
  const SSCoord& c = w->currentCell;
  if (cellOnScreen(ctx, c.sheet, c.row, c.column)) return;
  const int n = rows ? w->numScrRows : w->numScrCols;
  const int titles = rows ? w->titleRowsOnScr : w->titleColsOnScr;
  // When titles fill the screen there is no scrolling row or column to land on, and the index
  // titles would lie past the filled entries.
  if (n <= titles) return;
  // Titles take the screen indexes below titles, so that index is the first scrolling one.
  const int at = direction < 0 ? titles : lastWhole(ctx, w, rows);
  if (rows)
    w->currentCell.row = w->scrRowSheetRow[at];
  else
    w->currentCell.column = w->scrColSheetCol[at];
}

// An accepted typed entry: 0 refused (the key ends), else the key's result.
bool accept(SSContext* ctx, int* result) {
  const int closed = AutoClose(ctx, EditingEditor(ctx));
  if (closed == 0) return false;
  *result = closed == 1 ? 1 : 0;
  return true;
}

// Steps the cell one row or column; false when it left the screen (the
// window is then scrolled).
bool step(SSContext* ctx, SSCoord* cell, bool rows, int direction, bool editing) {
  SSWindowRec* w = ctx->curWin;
  if (rows) {
    int on = 0;
    VtOpen(ctx, cell, &w->topLeft, direction, &on);
    if (editing && SSShowInCellEditline) DrawOpen(ctx);
    if (on) return true;
    FixUpDownScroll(ctx, direction);
  } else {
    HsOpen(ctx, cell, direction);
    if (editing && SSShowInCellEditline) DrawOpen(ctx);
    // HsOpen reports nothing back, unlike VtOpen with its on flag, so the screen test is made
    // here.
    if (cellOnScreenForScroll(ctx, cell)) return true;
    int16_t& left = w->topLeft.column;
    if (direction > 0) {
      // The left column goes from 700 to 701 and then stays, since 702 is out of range.
      if (left + 1 < 702) ++left;
    } else if (!editing && cell->column < left) {
      // Outside an edit the window jumps straight to the cell: with left at 10 and the cell at 3,
      // left becomes 3, not 9.
      left = cell->column;
    } else if (left - 1 >= 0) {
      --left;
    }
    FixLeftRightScroll(ctx, direction);
  }
  SetFlag(ctx, ctxflag::kDisplayWanted);
  return false;
}

// Steps the current cell of the current window one row or column.
void moveOne(SSContext* ctx, bool rows, int direction, bool editing) {
  if (!step(ctx, &ctx->curWin->currentCell, rows, direction, editing)) clamp(ctx, rows, direction);
}

// Point mode: the point cell (or the caller's cell) moves and the
// reference in the formula follows it.
int pointMove(SSContext* ctx, bool rows, int useCell, int direction, SSCoord* given) {
  SSPointMode& p = ctx->pointMode;
  ctx->display.pendingError.number = 0;
  // Works on a copy, so the point cell keeps its old place until the reference has been pasted.
  SSCoord moved = useCell && given ? *given : p.cell;
  const bool on = step(ctx, &moved, rows, direction, true);
  // The caller's cell is only stepped; the shift handler pastes the reference itself from the
  // result.
  if (useCell && given) {
    *given = moved;
    return 0;
  }
  p.shown = 1;
  SSRange range{};
  CoordToRng(ctx, &moved, &range);
  PastePointModeInfo(ctx, &range);
  p.cell = moved;
  SSWindowRec* w = ctx->curWin;
  if (on) {
    DspMarked(ctx);
  } else {
    SetFlag(ctx, ctxflag::kDisplayWanted);
    // Drops the scroll that step has just made: the window returns to the position in
    // editStartTopLeft and is repainted in full.
    w->topLeft.row = w->editStartTopLeft.row;
    w->topLeft.column = w->editStartTopLeft.column;
    SetWinFlag(w, SSWinFlag::kFullRepaint);
    SSUpdateDisplay(ctx);
  }
  return 0;
}

int arrow(SSContext* ctx, bool rows, int useCell, int direction, int force, SSCoord* cell) {
  if (!ctx->curWin) return 0;
  if (ctx->edit.winNumber == 0) {
    for (int i = 0; i < ctx->winCount; ++i) {
      if (rows && !ctx->windows[i].live) continue;
      if (i != ctx->curWinIndex && !syncScrolling(ctx)) continue;
      SSSetCurWin(ctx, i);
      moveOne(ctx, rows, direction, false);
    }
    // The loop relies on SSSetCurWin leaving curWinIndex alone, as that index is both the test
    // inside the loop and the way back here.
    SSSetCurWin(ctx, ctx->curWinIndex);
    return 0;
  }
  const bool point = ssPointModeOn(ctx) != 0;
  int result = 0;
  // An unforced move in point mode skips accept, so the formula stays open. In the other cases the
  // entry must close before the cell moves, and a refusal leaves the cell where it is.
  if ((!point || force) && !accept(ctx, &result)) return 0;
  if (point && !force) return pointMove(ctx, rows, useCell, direction, cell);
  // useCell and cell have no effect on this path; they count only in pointMove.
  moveOne(ctx, rows, direction, true);
  return result;
}

// Corner types: 1 first row and first column, 2 last row and first column, 3 first row and last
// column, 4 last row and last column. For rows 2-5 and columns 1-3, type 2 is row 5, column 1. A
// negative bound becomes 0.
SSCoord cornerOf(const SSRange& r, int type) {
  const int32_t row = type == 2 || type == 4 ? r.lastRow : r.firstRow;
  const int16_t column = type == 3 || type == 4 ? r.lastColumn : r.firstColumn;
  return SSCoord{row < 0 ? 0 : row, static_cast<int16_t>(column < 0 ? 0 : column), r.firstSheet};
}

bool same(const SSCoord& a, const SSCoord& b) {
  return a.row == b.row && a.column == b.column && a.sheet == b.sheet;
}

SSRange span(const SSCoord& a, const SSCoord& b) {
  // The braces follow the member order of SSRange, where firstSheet comes before lastColumn; keep
  // that order when editing.
  return SSRange{std::min(a.row, b.row),       std::max(a.row, b.row),
                 std::min(a.column, b.column), std::min(a.sheet, b.sheet),
                 std::max(a.column, b.column), std::max(a.sheet, b.sheet)};
}

}  // namespace

int SSUpDownKeys(SSContext* ctx, int useCell, int direction, int force, SSCoord* cell) {
  return arrow(ctx, true, useCell, direction, force, cell);
}

int SSLeftRightKeys(SSContext* ctx, int useCell, int direction, int force, SSCoord* cell) {
  return arrow(ctx, false, useCell, direction, force, cell);
}

int UpDownKeys(SSContext* ctx, int32_t direction) {
  return SSUpDownKeys(ctx, 0, direction, 0, nullptr);
}

int LeftRightKeys(SSContext* ctx, int32_t direction) {
  return SSLeftRightKeys(ctx, 0, direction, 0, nullptr);
}

// Stricter than cellOnScreen: a cell in a cut-off last row or column counts as not shown, so that
// the move scrolls it into full view.
int cellOnScreenForScroll(SSContext* ctx, const SSCoord* cell) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || cell->sheet != w->currentCell.sheet) return 0;
  if (!cellOnScreen(ctx, cell->sheet, cell->row, cell->column)) return 0;
  SSView* view = ssWindowViewPtr(ctx);
  int16_t rowSpans = 0, colSpans = 0;
  int32_t* rows = nullptr;
  int32_t* cols = nullptr;
  if (view) {
    vpairs_info(ctx, view, 0, &rowSpans, &rows);
    vpairs_info(ctx, view, 1, &colSpans, &cols);
  }
  // The spans are first and last pairs in one list, and only the outermost values count: for 3-5
  // and 8-9 these are 3 and 9, not 5 or 8. A cell there is accepted even when cut off. Without a
  // view the count is 0 and no such exception applies.
  auto spanEnd = [](const int32_t* spans, int count, int32_t v) {
    return count > 0 && (spans[0] == v || spans[2 * count - 1] == v);
  };
  if (w->numScrRows > 0 && w->scrRowSheetRow[w->numScrRows - 1] == cell->row &&
      !spanEnd(rows, rowSpans, cell->row) && !ctx->screen.bottomRowWhole)
    return 0;
  if (w->numScrCols > 0 && w->scrColSheetCol[w->numScrCols - 1] == cell->column &&
      !spanEnd(cols, colSpans, cell->column) && ctx->screen.rightRoom <= 0)
    return 0;
  return 1;
}

void getRngCorner(SSContext*, const SSRange* range, SSCoord* out, int type) {
  *out = cornerOf(*range, type);
}

int getRngCornerType(SSContext*, const SSRange* range, const SSCoord* cell) {
  // The lowest matching type wins where corners coincide: a single-cell range gives 1, and the
  // right end of a one-row range gives 3.
  for (int type = 1; type <= 4; ++type)
    if (same(cornerOf(*range, type), *cell)) return type;
  return -1;
}

int getMarkWithOpenCell(SSContext* ctx, const SSCoord* cell, SSMarkCornerInfo* info) {
  *info = SSMarkCornerInfo{-1, -1, *cell};
  const int count = NthMark(ctx, 0, 0);
  for (int i = 0; i < count; ++i) {
    SSRange r{};
    if (GetMark(ctx, 0, i, &r) != 0 || !CoordInRng(ctx, cell, &r)) continue;
    const int type = getRngCornerType(ctx, &r, cell);
    // A mark that holds the cell away from its corners is passed over, and the search goes on to
    // the next mark.
    if (type < 0) continue;
    info->mark = i;
    info->corner = type;
    return i;
  }
  return -1;
}

void ssExtendSelection(SSContext* ctx, int number, const SSCoord* oldCell, const SSCoord* newCell) {
  // number counts marks from 1, while the mark calls count from 0; 0 or less adds a new mark
  // spanning the two cells.
  if (number > 0) {
    SSRange r{};
    if (GetMark(ctx, 0, number - 1, &r) == 0) {
      const SSRange n = span(*newCell, *newCell);
      // The mark only grows: rows 2-4 with a new cell in row 7 become 2-7, and a later cell in row
      // 3 leaves them so.
      r = SSRange{std::min(r.firstRow, n.firstRow),       std::max(r.lastRow, n.lastRow),
                  std::min(r.firstColumn, n.firstColumn), std::min(r.firstSheet, n.firstSheet),
                  std::max(r.lastColumn, n.lastColumn),   std::max(r.lastSheet, n.lastSheet)};
      ssPutMarkAt(ctx, number - 1, &r);
    }
  } else {
    const SSRange r = span(*oldCell, *newCell);
    ssPutMarkAt(ctx, -1, &r);
  }
  ssPokeMarks(ctx);
}

void extendMarkWithOpenCellMark(SSContext* ctx, const SSCoord* cell, const SSCoord* anchor,
                                const SSMarkCornerInfo* info, int byRows) {
  if (info->mark == -1) {
    const SSRange r = span(*cell, *anchor);
    ssPutMarkAt(ctx, -1, &r);
    return;
  }
  SSRange r{};
  if (GetMark(ctx, 0, info->mark, &r) != 0) return;
  // Only the bounds along the direction of the move are replaced; the other pair stays as the mark
  // had it. Unlike ssExtendSelection, this can also shrink the mark.
  if (byRows) {
    r.firstRow = std::min(anchor->row, info->cell.row);
    r.lastRow = std::max(anchor->row, info->cell.row);
  } else {
    r.firstColumn = std::min(anchor->column, info->cell.column);
    r.lastColumn = std::max(anchor->column, info->cell.column);
  }
  ssPutMarkAt(ctx, info->mark, &r);
}

void ssHandleShiftArrowKeys(SSContext* ctx, int vertical, int direction) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  SSPointMode& p = ctx->pointMode;
  const bool point = ssPointModeOn(ctx) != 0;
  const bool editing = EditIsOpen(ctx->edit);
  // Saved before the move, because the current cell is used to carry the far corner and is put
  // back afterwards.
  const SSCoord anchor = w->currentCell;
  SSCoord working = point ? p.cell : w->currentCell;
  SSMarkCornerInfo info{};
  const int index = getMarkWithOpenCell(ctx, &working, &info);
  if (index >= 0 || point) {
    SSRange r = p.range;
    int type = 0;
    if (index >= 0) {
      GetMark(ctx, 0, index, &r);
      type = info.corner;
    } else {
      type = getRngCornerType(ctx, &r, &working);
    }
    // Corners 1 and 4 swap, as do 2 and 3. Entry 0 serves a cell that is on no corner and picks
    // the last row and column.
    static constexpr int kOpposite[5] = {4, 4, 3, 2, 1};
    working = cornerOf(r, kOpposite[type < 0 ? 0 : type]);
    // Outside point mode arrow moves the current cell and ignores working, so the far corner must
    // be placed there first. With the open cell at the top left of rows 2-5, a downward move then
    // starts from row 5.
    if (!editing && !point) w->currentCell = working;
  }
  if (vertical)
    SSUpDownKeys(ctx, 1, direction, 0, &working);
  else
    SSLeftRightKeys(ctx, 1, direction, 0, &working);
  if (editing && point) {
    SSRange r{};
    extendMarkWithStrokePoint(ctx, &working, nullptr, &p.cell, &r);
    p.shown = 1;
    PastePointModeInfo(ctx, &r);
  } else {
    SSRange r{};
    extendMarkWithStrokePoint(ctx, &ctx->curWin->currentCell, nullptr, &anchor, &r);
    // The moved corner has been read by now, so the open cell can return to its place.
    ctx->curWin->currentCell = anchor;
    p.shown = 0;
    // Without a mark at the open cell index is -1, which adds a new mark, as in ssExtendSelection.
    ssPutMarkAt(ctx, index, &r);
  }
  DspMarked(ctx);
  SSRepost(ctx, 1);
}

void ShiftLeftArrowKey(SSContext* ctx) { ssHandleShiftArrowKeys(ctx, 0, -1); }
void ShiftRightArrowKey(SSContext* ctx) { ssHandleShiftArrowKeys(ctx, 0, 1); }
void ShiftUpArrowKey(SSContext* ctx) { ssHandleShiftArrowKeys(ctx, 1, -1); }
void ShiftDownArrowKey(SSContext* ctx) { ssHandleShiftArrowKeys(ctx, 1, 1); }

}  // namespace gridwork
