// Switching the two editors on and off, and the in-cell editor following
// the open cell (edit_strip.h).
#include <algorithm>

#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/window_clearing.h"
#include "display/window_fit.h"
#include "display/window_sizing.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_fonts.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_strip.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Switches the edit line and the in-cell editor on and off and keeps the in-cell window on the
// open cell. ssSetEditMappedInfo changes the enabled flags first and then acts on the difference
// from the earlier state, using ssUnMappedEditLine for an editor that has just gone off. The edit
// line's height decides where the headers and the grid begin, so switching it also rebuilds them.
// ssRepositionEditWindow compares the open cell's place with the recorded geometry and sends X
// only the differences.
unsigned Dim(int v) { return static_cast<unsigned>(v > 0 ? v : 1); }

// The headers under the edit line follow its new height.
void RebuildHeaders(SSContext* ctx, SSWindowRec* w) {
  // Without header windows a new layout and a redraw of the grid are enough. Otherwise the old
  // header windows are destroyed before the redisplay.
  if (WinFlag(w, SSWinFlag::kHeadersHidden) || !w->colHdr.window) {
    GorchWindow(ctx);
    VfyWindow(ctx);
    ClearGridAndDraw(ctx);
  } else {
    destroyRowColWin(ctx);
    RedispWithGridAddr(ctx);
  }
}

}  // namespace

void ssSetEditMappedInfo(SSContext* ctx, int editLineOn, int inCellOn) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  SSEditLineRec* line = EditLineOf(w);
  SSEditLineRec* cell = &w->inCellEditor;
  // The earlier states are read before any flag changes, since the steps below act only on a
  // switch from off to on or on to off.
  const bool lineWas = EditEnabled(line), cellWas = EditEnabled(cell);
  if (editLineOn) {
    line->flags |= editflag::kEnabled;
    if (!lineWas) {
      // ssUnMappedEditLine leaves the line height at 0, so it is computed again from the fonts
      // before the window is resized.
      line->lineHeight = EditLineHeightFromFonts(line);
      if (line->window && Dpy) {
        XResizeWindow(Dpy, line->window, Dim(line->windowWidth), Dim(line->lineHeight));
        WqMapWindow(Dpy, line->window);
      }
      line->flags &= ~editflag::kUnmapped;
      RebuildHeaders(ctx, w);
    }
  } else {
    line->flags &= ~editflag::kEnabled;
  }
  if (inCellOn) {
    cell->flags |= editflag::kEnabled;
    // The in-cell editor comes up only if a cell is already open. While idle, setting the flag is
    // enough.
    if (!cellWas && EditIsOpen(ctx->edit)) SSInCellEditUp(ctx);
  } else {
    cell->flags &= ~editflag::kEnabled;
  }
  // With neither editor on, an open edit ends without being stored.
  if (!EditEnabled(line) && !EditEnabled(cell)) {
    EditOff(ctx);
    return;
  }
  if (lineWas && !EditEnabled(line)) ssUnMappedEditLine(ctx, line);
  if (cellWas && !EditEnabled(cell)) ssUnMappedEditLine(ctx, cell);
  if (EditIsOpen(ctx->edit)) ssSetEditLineMode(ctx, editLineOn, inCellOn, 0);
}

void ssUnMappedEditLine(SSContext* ctx, SSEditLineRec* r) {
  SSWindowRec* w = ctx->curWin;
  UnDrawOpen(ctx, 1);
  if (EditInCell(r)) {
    SSInCellEditDown(ctx);
    SetFlag(ctx, ctxflag::kDisplayWanted);
    SetWinFlag(w, SSWinFlag::kLayoutChanged);
    DrawOpen(ctx);
    return;
  }
  // The area is cleared while lineHeight still holds the old value, because the next statement
  // sets it to 0 and the cleared height would be 0 too.
  edit_clear_block(ctx, r, r->leftMargin, 0, r->windowWidth, r->lineHeight * r->lineCount);
  r->lineHeight = 0;
  if (r->window && Dpy) XUnmapWindow(Dpy, r->window);
  r->flags |= editflag::kUnmapped;
  RebuildHeaders(ctx, w);
}

void ssSetEditLineMode(SSContext* ctx, int, int inCellOn, int request) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  SSEditLineRec* cell = &w->inCellEditor;
  // Drawing is suppressed only when the in-cell editor is off and the request is non-zero. Any
  // other combination lifts it, and the display line returns to 0 either way.
  if (!inCellOn && request)
    cell->flags |= editflag::kSuppressed;
  else
    cell->flags &= ~editflag::kSuppressed;
  cell->flags &= ~editflag::kDispLineMask;
  cell->displayLine = 0;
}

void ssSetEditDispLines(SSContext* ctx, SSEditLineRec* r) {
  const int line = (r->flags & editflag::kSuppressed) ? GetLineFromPos(ctx, r, r->cursor) : 0;
  // The line is kept twice, in its own field and in the flag bits, and both must agree.
  r->displayLine = static_cast<uint8_t>(line);
  r->flags = (r->flags & ~editflag::kDispLineMask) |
             ((static_cast<uint32_t>(line) << editflag::kDispLineShift) & editflag::kDispLineMask);
}

int ssRepositionEditWindow(SSContext* ctx, SSWindowRec* w) {
  SSEditLineRec* r = &w->inCellEditor;
  if (!EditIsOpen(ctx->edit) || !EditEnabled(r)) return 0;
  // The hide request works once: it is cleared here, and kUnmapped lets a later call map the
  // window again.
  if (r->flags & editflag::kHideRequest) {
    if (r->window && Dpy) XUnmapWindow(Dpy, r->window);
    r->flags &= ~editflag::kHideRequest;
    r->flags |= editflag::kUnmapped;
    return 1;
  }
  int cellWidth = 0, cellHeight = 0;
  // The editor sits one pixel inside the cell: with gridLeft 48 and an offset of 200, x is 249.
  const int x =
      w->gridLeft + ssGetOpenCellLocInPix(ctx, w->view, w->openCell.column, &cellWidth, 1) + 1;
  int y = w->gridTop + ssGetOpenCellLocInPix(ctx, w->view, w->openCell.row, &cellHeight, 0) + 1;
  const int right = w->gridLeft + w->gridWidthPx, bottom = w->gridTop + w->gridHeightPx;
  // An open cell scrolled out of the grid area keeps its edit, and only the window is taken away.
  if (x < w->gridLeft || x > right || y < w->gridTop || y > bottom) {
    if (r->window && Dpy) XUnmapWindow(Dpy, r->window);
    r->flags |= editflag::kUnmapped;
    return 1;
  }
  bool resize = false, move = false, mapped = false;
  const int lines = getStrHeightInLines(ctx, r, r->text, 1);
  // The width update stands first in the condition so that it runs even when the line count is
  // unchanged.
  if (ssUpdateEditLineWidth(ctx, r, r->text, -1, 0) || lines != r->lineCount) {
    r->lineCount = lines;
    // Several lines get two extra pixels: with a line height of 15, three lines give 47 and one
    // gives 15.
    r->windowHeight = r->lineHeight * lines + (lines > 1 ? 2 : 0);
    resize = true;
  }
  // The first line is aligned to the cell's bottom. With y 100 and a line height of 18, a cell 30
  // high gives 112, while one 12 high would give 94 and stays at 100.
  y = std::max(y, y + cellHeight - r->lineHeight);
  if (x != r->windowX || y != r->windowY) {
    move = true;
    r->windowX = x;
    r->windowY = y;
  }
  if (Dpy && r->window) {
    if (move && resize)
      XMoveResizeWindow(Dpy, r->window, x, y, Dim(r->windowWidth), Dim(r->windowHeight));
    else if (move)
      XMoveWindow(Dpy, r->window, x, y);
    else if (resize)
      XResizeWindow(Dpy, r->window, Dim(r->windowWidth), Dim(r->windowHeight));
  }
  if (move || resize) UpdateLineInfo(ctx, r, r->lineCount);
  XYFromEditPos(ctx, r, r->cursor, &r->cursorX, &r->cursorY);
  // Mapping comes after the move and resize, so the window appears at its new place.
  if (r->flags & editflag::kUnmapped) {
    if (r->window) WqMapWindow(Dpy, r->window);
    r->flags &= ~editflag::kUnmapped;
    mapped = true;
  }
  RegenEditLine(ctx, r);
  return move || resize || mapped ? 1 : 0;
}

}  // namespace gridwork
