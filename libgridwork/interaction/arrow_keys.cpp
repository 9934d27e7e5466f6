// The plain arrow moves. Moves stop at the sheet's edges inside the
// stepping routine; the left column never leaves 0-701. The point-mode
// moves and the keyboard selection are least bodies (weak) until the
// keyboard selection work lands: no selection is extended by the keys.
#include "interaction/arrow_keys.h"

#include "commands/mox_neighbours.h"
#include "display/cell_cursor.h"
#include "display/window_fit.h"
#include "interaction/current_window.h"
#include "interaction/edit_session.h"
#include "interaction/point_mode.h"
#include "interaction/scroll_repaint.h"
#include "interaction/scroll_steps.h"
#include "interaction/view_spans.h"
#include "interaction/work_events.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

bool syncScrolling(const SSContext* ctx) {
  return ctx->docGlobals && (ctx->docGlobals->options & docopt::kBit3) != 0;
}

// The last screen row (column) that is shown whole.
int lastWhole(const SSContext* ctx, const SSWindowRec* w, bool rows) {
  const int n = rows ? w->numScrRows : w->numScrCols;
  const int titles = rows ? w->titleRowsOnScr : w->titleColsOnScr;
  const bool whole = rows ? ctx->screen.bottomRowWhole != 0 : ctx->screen.rightRoom > 0;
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
  if (n <= titles) return;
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

// Steps the current cell of the current window one row or column.
void moveOne(SSContext* ctx, bool rows, int direction, bool editing) {
  SSWindowRec* w = ctx->curWin;
  if (rows) {
    int on = 0;
    VtOpen(ctx, &w->currentCell, &w->topLeft, direction, &on);
    if (editing && SSShowInCellEditline) DrawOpen(ctx);
    if (on) return;
    FixUpDownScroll(ctx, direction);
  } else {
    HsOpen(ctx, &w->currentCell, direction);
    if (editing && SSShowInCellEditline) DrawOpen(ctx);
    if (cellOnScreenForScroll(ctx, &w->currentCell)) return;
    int16_t& left = w->topLeft.column;
    if (direction > 0) {
      if (left + 1 < 702) ++left;
    } else if (!editing && w->currentCell.column < left) {
      left = w->currentCell.column;
    } else if (left - 1 >= 0) {
      --left;
    }
    FixLeftRightScroll(ctx, direction);
  }
  SetFlag(ctx, ctxflag::kDisplayWanted);
  clamp(ctx, rows, direction);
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
    SSSetCurWin(ctx, ctx->curWinIndex);
    return 0;
  }
  const bool point = ssPointModeOn(ctx) != 0;
  int result = 0;
  if ((!point || force) && !accept(ctx, &result)) return 0;
  if (point && !force) return ssPointModeArrow(ctx, useCell, direction, cell, rows ? 1 : 0);
  moveOne(ctx, rows, direction, true);
  return result;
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

__attribute__((weak)) void ShiftLeftArrowKey(SSContext*) {}
__attribute__((weak)) void ShiftRightArrowKey(SSContext*) {}
__attribute__((weak)) void ShiftUpArrowKey(SSContext*) {}
__attribute__((weak)) void ShiftDownArrowKey(SSContext*) {}
__attribute__((weak)) void ssExtendSelection(SSContext*, int, const SSCoord*, const SSCoord*) {}

}  // namespace gridwork
