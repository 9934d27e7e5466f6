// The in-cell editor. Its window is made unmapped with the edit line's;
// bringing it up places it on the open cell's bottom line. Mirroring copies
// the text, the cursor and the marks, so that both records always hold the
// same text.
#include "interaction/edit_line/in_cell_editor.h"

#include <X11/cursorfont.h>

#include <algorithm>
#include <cstring>

#include "display/paint/cell_text_measure.h"
#include "display/paint/drawing_contexts.h"
#include "display/window_fit.h"
#include "host/host_text.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_drawing.h"
#include "interaction/edit_line/edit_fonts.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_x.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {

// Runs the editor record that is laid over a cell: creating its window, fitting font and width to
// the cell, placing it, and keeping it in step with the edit line. Creation leaves the window
// unmapped; SSInCellEditUp later takes the text, then the font, the width, the line count and the
// position, in that order, because each step measures with what the earlier ones stored. Widths
// and positions come from the current window's tables of screen columns and rows. Whether the
// window is mapped depends on kEnabled and kHideRequest, and kUnmapped records the outcome.
void SSCreateInCellEditWindow(SSContext* ctx, unsigned long parent) {
  SSWindowRec* w = ctx->curWin;
  SSEditLineRec* r = &w->inCellEditor;
  const int width = SSxmiltopix(ctx, w->desc.width);
  const int height = r->lineHeight > 0 ? r->lineHeight : 1;
  const SSEditLineRec* line = w->editor;
  const Window win = WqCrtSimpleWindow(Dpy, parent, line->windowX, line->windowY,
                                       static_cast<unsigned>(width > 0 ? width : 1),
                                       static_cast<unsigned>(height), 0, SSFgPixel, SSBgPixel);
  if (win && Dpy) {
    XSetWindowAttributes a{};
    // With this gravity X keeps the old pixels at the top left when the window is resized, so text
    // already drawn stays in place as the editor grows.
    a.bit_gravity = NorthWestGravity;
    a.save_under = True;
    a.do_not_propagate_mask = PointerMotionMask;
    a.backing_store = WhenMapped;
    XChangeWindowAttributes(Dpy, win, CWBitGravity | CWSaveUnder | CWDontPropagate | CWBackingStore,
                            &a);
    r->textCursor = XCreateFontCursor(Dpy, XC_xterm);
    XDefineCursor(Dpy, win, r->textCursor);
    XSelectInput(
        Dpy, win,
        ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | ExposureMask | FocusChangeMask);
    // Its own context: the cell's font and colour must not reach the edit line.
    r->gc = XCreateGC(Dpy, win, 0, nullptr);
  }
  r->window = win;
  r->windowWidth = width;
  r->windowHeight = height;
  r->flags |= editflag::kInCell | editflag::kUnmapped;
}

namespace {

// Where the editor's left edge goes for the current cell.
int32_t cellLeft(SSContext* ctx) {
  const SSWindowRec* w = ctx->curWin;
  int width = 0;
  return w->gridLeft + ssGetOpenCellLocInPix(ctx, w->view, w->currentCell.column, &width, 1) + 1;
}

}  // namespace

// Takes effect only once the window exists. The position is worked out first but stored in windowX
// and windowY only after the window has moved; an early return leaves the old ones.
void SSInCellEditUp(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  SSEditLineRec* r = &w->inCellEditor;
  if (!w || !r->window) return;
  const SSCoord cell = w->currentCell;
  int cellHeight = 0;
  const int32_t x = cellLeft(ctx);
  int32_t y = w->gridTop + ssGetOpenCellLocInPix(ctx, w->view, cell.row, &cellHeight, 0) + 1;
  const SSEditLineRec* line = EditLineOf(w);
  std::memcpy(r->text, line->text, sizeof r->text);
  // The width below is measured with editFont, so the font must be set first. Without a font the
  // editor stays as it was on screen, though its text is already copied.
  if (!ssSetInCellEditFont(ctx, r, &cell)) return;
  // An available width of -1 is below any measured width, so the recompute is forced. Resize is 0
  // because the move below sets size and place in one request.
  ssUpdateEditLineWidth(ctx, r, r->text, -1, 0);
  // Too narrow for even the font's widest glyph, for example 6 pixels left against a glyph width
  // of 10: the editor is taken down instead of shown.
  if (r->windowWidth < r->glyphWidth) {
    if (Dpy) XUnmapWindow(Dpy, r->window);
    r->flags |= editflag::kUnmapped;
    return;
  }
  r->lineCount = std::max(getStrHeightInLines(ctx, r, r->text, 1), 1);
  r->cursor = line->cursor;
  r->windowHeight = r->lineHeight * r->lineCount;
  // In a row taller than one text line the editor drops to the bottom line. With a cell height of
  // 40 and a line height of 15, y moves down by 25; further lines extend below that. In a shorter
  // row y stays at the cell's top.
  if (cellHeight > r->lineHeight) y += cellHeight - r->lineHeight;
  if (Dpy)
    XMoveResizeWindow(Dpy, r->window, x, y, static_cast<unsigned>(std::max(r->windowWidth, 1)),
                      static_cast<unsigned>(std::max(r->windowHeight, 1)));
  UpdateLineInfo(ctx, r, r->lineCount);
  r->windowX = x;
  r->windowY = y;
  // A disabled or hidden editor is still sized and moved, so its geometry is current when it is
  // next mapped.
  if ((r->flags & editflag::kEnabled) && !(r->flags & editflag::kHideRequest)) {
    if (Dpy) XMapRaised(Dpy, r->window);
    r->flags &= ~editflag::kUnmapped;
  }
}

// Starts from the document's defaults, which an empty cell keeps, and overrides them from the cell
// when there is one. Colour is overridden only if the cell has a local one.
int ssSetInCellEditFont(SSContext* ctx, SSEditLineRec* r, const SSCoord* cell) {
  const uint32_t id = GetCell(ctx, cell->column, cell->row, cell->sheet);
  int size = SS_GET_DEF_FSIZE(ctx);
  SSFontRec font = *SS_GET_DEF_FONT_INFO(ctx);
  int colour = SS_GET_DEF_COLOR(ctx);
  if (id) {
    const SSCell* c = CellPtr(ctx, id);
    size = SS_GET_CELL_FSIZE(ctx, id);
    font = *SS_GET_CELL_FONT_INFO(ctx, id);
    if (SS_CELL_HAS_LOCAL_COLOR(ctx, c)) colour = SS_GET_CELL_COLOR(ctx, id);
  }
  // A missing or non-positive zoom counts as 100. The division drops the fraction: size 11 at zoom
  // 150 gives 16.
  const int zoom = ctx->docGlobals && ctx->docGlobals->zoom > 0 ? ctx->docGlobals->zoom : 100;
  const int scaled = size * zoom / 100;
  // The size sits in bits 8 to 15 of the font word, so the old size is cleared before the scaled
  // one goes in; the other bits pass through unchanged.
  font.word = (font.word & ~0xFF00u) | (static_cast<uint32_t>(scaled & 0xFF) << 8);
  XFontStruct* x = nullptr;
  // Leaves before the record is touched, so a failed lookup keeps the previous font and metrics
  // together.
  if (!getFontPtr(ctx, &font, &x) || !x) return 0;
  r->fontSize = scaled;
  r->editFont = x;
  r->topMargin = 0;
  r->lineHeight = r->windowHeight = x->ascent + x->descent;
  InitEditLineTextAttr(ctx, r, x);
  r->textColour = static_cast<uint32_t>(colour == 253 ? SSFgPixel : SSGetFgPixel(ctx, colour));
  r->textXOffset = 0;
  // The widest ink extent of the font, overhang included: a right bearing of 9 and a left bearing
  // of -1 give 10. SSInCellEditUp uses it as the least usable width.
  r->glyphWidth = x->max_bounds.rbearing - x->min_bounds.lbearing;
  r->flags = (r->flags & ~editflag::kUnderlineMask) |
             ((FontUline(font.word) << editflag::kUnderlineShift) & editflag::kUnderlineMask);
  return 1;
}

// Adds up runs of ten characters, then the rest singly: 23 characters make two runs and three
// single measurements. No font or a count of 0 or less gives 0. The text must hold at least count
// characters.
int ssReqWidthForChars(SSContext*, SSEditLineRec* r, const char* text, int count) {
  XFontStruct* font = EditFont(r);
  if (!font || count <= 0) return 0;
  int width = 0, i = 0;
  for (; i + 10 <= count; i += 10) width += WQTextWidth(font, text + i, 10);
  for (; i < count; ++i) width += WQTextWidth(font, text + i, 1);
  return width;
}

// Since 0 is also the index of the first screen column, a caller cannot tell a missing column from
// that one.
int ssEditLineColIndxFromCol(SSContext* ctx, int column) {
  const SSWindowRec* w = ctx->curWin;
  for (int i = 0; w->scrColSheetCol && i < w->numScrCols; ++i)
    if (w->scrColSheetCol[i] == column) return i;
  return 0;
}

// Gaps are counted between columns, not after the last. With columns of 80 pixels, a gap of 1 and
// 100 wanted, the sum goes 80, 161 and stops. It may end below the wanted width when the columns
// run out, and is minus one gap when first lies past them.
int ssEditLineGetMaxPixWidth(SSContext* ctx, SSEditLineRec*, int wanted, int first) {
  const SSWindowRec* w = ctx->curWin;
  const int gap = ctx->units.colGapPx;
  if (first >= w->numScrCols) return -gap;
  int total = 0;
  for (int i = first; i < w->numScrCols; ++i) {
    if (i > first) total += gap;
    total += w->scrColWidth[i] * ctx->units.charWidthPx;
    if (total > wanted) break;
  }
  return total;
}

void SSInCellEditDown(SSContext* ctx) {
  SSEditLineRec* r = &ctx->curWin->inCellEditor;
  if (r->window && Dpy) XUnmapWindow(Dpy, r->window);
  r->flags |= editflag::kUnmapped;
}

void ssCopyEditStrToOther(SSContext* ctx, SSEditLineRec* from, SSEditLineRec* to) {
  if (!from || !to || from == to) return;
  std::memcpy(to->text, from->text, sizeof to->text);
  to->cursor = from->cursor;
  to->marked = from->marked;
  to->markStart = from->markStart;
  to->markEnd = from->markEnd;
  // Kept to tell below whether the new text changes the window's height.
  const int oldHeight = to->windowHeight;
  to->lineCount = getStrHeightInLines(ctx, to, to->text, 1);
  to->windowHeight = to->lineHeight * to->lineCount;
  UpdateLineInfo(ctx, to, to->lineCount);
  // The record is fully updated by now, so an editor that cannot be drawn still holds the same
  // text and cursor.
  if (!EditDrawable(to)) return;
  if (to->windowHeight == oldHeight)
    display_editline(ctx, to, 0, 0, to->windowWidth, to->windowHeight);
  else if (Dpy)
    XResizeWindow(Dpy, to->window, static_cast<unsigned>(to->windowWidth > 0 ? to->windowWidth : 1),
                  static_cast<unsigned>(to->windowHeight > 0 ? to->windowHeight : 1));
  DrawEditCursorGivenPos(ctx, to, to->cursor);
}

// Acts on in-cell records only; the edit line gets 0. It measures the text, then picks either the
// room up to the grid's right edge or a run of whole columns.
int ssUpdateEditLineWidth(SSContext* ctx, SSEditLineRec* r, const char* text, int available,
                          int resize) {
  if (!(r->flags & editflag::kInCell) || !ctx->curWin) return 0;
  const SSWindowRec* w = ctx->curWin;
  const int need = ssReqWidthForChars(ctx, r, text, static_cast<int>(std::strlen(text)));
  if (available > need) return 0;
  // The grid's width less the cell's offset: a grid of 600 pixels with the cell at offset 200
  // leaves 400.
  const int32_t room = w->gridLeft + w->gridWidthPx - cellLeft(ctx) + 1;
  // With 400 pixels of room, a text of 395 needs 405 and takes all the room, with rightLimit 395.
  // A text of 100 asks for columns covering 120 instead.
  if (need + 10 > room) {
    r->windowWidth = room;
    r->rightLimit = room - 5;
  } else {
    r->windowWidth = ssEditLineGetMaxPixWidth(ctx, r, need + 20,
                                              ssEditLineColIndxFromCol(ctx, w->currentCell.column));
    r->rightLimit = r->windowWidth - 1;
  }
  if (resize && Dpy && r->window)
    XResizeWindow(Dpy, r->window, static_cast<unsigned>(std::max(r->windowWidth, 1)),
                  static_cast<unsigned>(std::max(r->windowHeight, 1)));
  return 1;
}

// Adds up the sizes and gaps of the screen columns or rows before the wanted one; the size
// returned leaves the gap out. With columns of 60 and 80 and a gap of 1, the second is at offset
// 61, size 80. If the number is not on screen, the offset is the total of all of them and the size
// that of the last one, or 0 when there are none.
int ssGetOpenCellLocInPix(SSContext* ctx, int, int number, int* size, int columns) {
  const SSWindowRec* w = ctx->curWin;
  int offset = 0, last = 0;
  const int count = columns ? w->numScrCols : w->numScrRows;
  for (int i = 0; i < count; ++i) {
    const bool match = columns ? w->scrColSheetCol && w->scrColSheetCol[i] == number
                               : w->scrRowSheetRow && w->scrRowSheetRow[i] == number;
    const int pixels = columns ? w->scrColWidth[i] * ctx->units.charWidthPx + ctx->units.colGapPx
                               : SSypointtopix(ctx, w->scrRowHeight[i]) + ctx->units.rowGapPx;
    last = pixels - (columns ? ctx->units.colGapPx : ctx->units.rowGapPx);
    if (match) {
      *size = last;
      return offset;
    }
    offset += pixels;
  }
  *size = last;
  return offset;
}

// Only sets or clears the request; nothing is mapped here. SSInCellEditUp reads it the next time
// it places the editor.
void ssResetInCellEdit(SSContext* ctx, SSWindowRec* window) {
  // The subtraction gives the window's index, so window must point into ctx->windows.
  if (!EditIsOpen(ctx->edit) || ctx->edit.winIndex != window - ctx->windows) return;
  const SSCoord& open = window->openCell;
  if (ssCellVisibleInWindow(ctx, window, &open))
    window->inCellEditor.flags &= ~editflag::kHideRequest;
  else
    window->inCellEditor.flags |= editflag::kHideRequest;
}

}  // namespace gridwork
