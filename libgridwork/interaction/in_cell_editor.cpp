// The in-cell editor. Its window is made unmapped with the edit line's and,
// until the in-cell editor's own work lands, stays hidden: bringing it up
// does nothing, the open cell always counts as off the screen, and it never
// widens. Mirroring copies the text, the cursor and the marks, so that both
// records always hold the same text.
#include "interaction/in_cell_editor.h"

#include <X11/cursorfont.h>

#include <cstring>

#include "host/x11.h"
#include "interaction/edit_drawing.h"
#include "interaction/edit_layout.h"
#include "interaction/edit_x.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {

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
    a.bit_gravity = NorthWestGravity;
    a.save_under = True;
    a.do_not_propagate_mask = PointerMotionMask;
    a.backing_store = WhenMapped;
    XChangeWindowAttributes(Dpy, win, CWBitGravity | CWSaveUnder | CWDontPropagate | CWBackingStore,
                            &a);
    r->textCursor = XCreateFontCursor(Dpy, XC_xterm);
    XDefineCursor(Dpy, win, r->textCursor);
    XSelectInput(Dpy, win, ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | ExposureMask |
                               FocusChangeMask);
  }
  r->window = win;
  r->windowWidth = width;
  r->windowHeight = height;
  r->flags |= editflag::kInCell | editflag::kUnmapped;
}

__attribute__((weak)) void SSInCellEditUp(SSContext*) {}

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
  const int oldHeight = to->windowHeight;
  to->lineCount = getStrHeightInLines(ctx, to, to->text, 1);
  to->windowHeight = to->lineHeight * to->lineCount;
  UpdateLineInfo(ctx, to, to->lineCount);
  if (!EditDrawable(to)) return;
  if (to->windowHeight == oldHeight)
    display_editline(ctx, to, 0, 0, to->windowWidth, to->windowHeight);
  else if (Dpy)
    XResizeWindow(Dpy, to->window, static_cast<unsigned>(to->windowWidth > 0 ? to->windowWidth : 1),
                  static_cast<unsigned>(to->windowHeight > 0 ? to->windowHeight : 1));
  DrawEditCursorGivenPos(ctx, to, to->cursor);
}

__attribute__((weak)) int ssUpdateEditLineWidth(SSContext*, SSEditLineRec*, const char*, int,
                                                int) {
  return 0;
}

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

// The open cell counts as off the screen until the in-cell editor lands.
__attribute__((weak)) void ssResetInCellEdit(SSContext* ctx, SSWindowRec* window) {
  if (!EditIsOpen(ctx->edit) || ctx->edit.winIndex != window - ctx->windows) return;
  window->inCellEditor.flags |= editflag::kHideRequest;
}

}  // namespace gridwork
