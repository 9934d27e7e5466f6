// The edit strip's and the headers' windows and layout (edit_strip.h).
#include "interaction/edit_line/edit_strip.h"

#include <X11/cursorfont.h>

#include <initializer_list>

#include "display/paint/drawing_contexts.h"
#include "display/tabs/sheet_tabs.h"
#include "display/window_fit.h"
#include "display/window_sizing.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_x.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "model/doc_globals.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Creates the edit line's window and the two header windows, lays them out again after a size or
// zoom change, and takes them down. SSCreateEditWindow and SSCreateRowColWin make the X windows
// and record their geometry in the window and editor records. GorchEditLine later recomputes that
// geometry, and ssReBuildMainWindow shows or hides each part. Each part starts where the one above
// ends, so the strip height has to be known before the column header is placed, and that header's
// height before the row header. Sizes sent to X go through Dim, which turns -3 or 0 into 1,
// because X refuses a zero-sized window.
unsigned Dim(int v) { return static_cast<unsigned>(v > 0 ? v : 1); }

Window HeaderWindow(Window parent, int x, int y, int width, int height) {
  XSetWindowAttributes a{};
  a.background_pixel = SSBgPixel;
  a.backing_store = WqSuppressBackingStore ? NotUseful : WhenMapped;
  a.event_mask = ExposureMask;
  const Window win = WqCrtWindow(Dpy, parent, x, y, Dim(width), Dim(height), 0, 0, InputOutput,
                                 nullptr, CWBackPixel | CWBackingStore | CWEventMask, &a);
  if (win) WqMapWindow(Dpy, win);
  return win;
}

void Place(SSHeaderWindow& h, int x, int y, int width, int height) {
  // Only a real change of size or y reaches the X server. x is not compared, since the callers
  // here pass 0 for it.
  if (h.window && Dpy && (h.width != width || h.height != height || h.y != y)) {
    if (h.y != y)
      XMoveResizeWindow(Dpy, h.window, x, y, Dim(width), Dim(height));
    else
      XResizeWindow(Dpy, h.window, Dim(width), Dim(height));
  }
  // The geometry is recorded even when no window exists, so the record follows the layout in
  // either case.
  h.x = x, h.y = y, h.width = width, h.height = height;
}

}  // namespace

void SSCreateEditWindow(SSContext* ctx, unsigned long parent, int x, int y) {
  SSWindowRec* w = ctx->curWin;
  SSEditLineRec* r = w->editor;
  // The text window runs from the text offset to the right edge: a 800 pixel wide window with an
  // offset of 120 gives 680.
  const int width = SSxmiltopix(ctx, w->desc.width) - r->textXOffset;
  const int height = r->lineHeight;
  const Window win =
      WqCrtSimpleWindow(Dpy, parent, x, 0, Dim(width), Dim(height), 0, SSFgPixel, SSBgPixel);
  if (win && Dpy) {
    XSetWindowAttributes a{};
    // With this gravity the server keeps the pixels at the top left when the window is resized.
    // The default gravity would discard the contents each time.
    a.bit_gravity = NorthWestGravity;
    a.save_under = True;
    a.do_not_propagate_mask = PointerMotionMask;
    unsigned long mask = CWBitGravity | CWSaveUnder | CWDontPropagate;
    if (!WqSuppressBackingStore) {
      a.backing_store = WhenMapped;
      mask |= CWBackingStore;
    }
    XChangeWindowAttributes(Dpy, win, mask, &a);
    r->textCursor = XCreateFontCursor(Dpy, XC_xterm);
    XDefineCursor(Dpy, win, r->textCursor);
    XSelectInput(
        Dpy, win,
        ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | ExposureMask | FocusChangeMask);
    // The window is created even for an editor that is switched off, but then stays unmapped.
    if (EditEnabled(r) && !(r->flags & editflag::kUnmapped)) WqMapWindow(Dpy, win);
    XSetTransientForHint(Dpy, win, parent);
  }
  r->window = win;
  r->windowWidth = width;
  r->windowHeight = height;
  r->windowX = x;
  r->windowY = y;
  SSCreateInCellEditWindow(ctx, parent);
  // ssReBuildMainWindow tests this flag, together with the window id, to choose between mapping
  // the existing window and creating one.
  SetFlag(ctx, ctxflag::kEditWindowShown);
}

void SSCreateRowColWin(SSContext* ctx, unsigned long parent, int, int top) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  const int32_t width = SSxmiltopix(ctx, w->desc.width);
  const int32_t height = SSypointtopix(ctx, ctx->screen.headerLineHeight);
  w->colHdr = {HeaderWindow(parent, 0, top, width, height), width, height, 0, top};
  // gridLeft must be set before the row header is created, because it is that window's width: 6
  // characters of 8 pixels give 48.
  w->gridLeft = static_cast<int16_t>(ctx->screen.rowHdrChars * ctx->units.charWidthPx);
  const int32_t rowTop = top + height;
  // The row header takes what remains below the column header. With top 20, a header height of 18
  // and a window height of 600, it starts at 38 and is 562 high.
  const int32_t rowHeight = SSymiltopix(ctx, w->desc.height) - rowTop;
  w->rowHdr = {HeaderWindow(parent, 0, rowTop, w->gridLeft, rowHeight), w->gridLeft, rowHeight, 0,
               rowTop};
}

int SSFreeEditLine(SSContext* ctx, SSEditLineRec* editor, int freeGCs) {
  SSWindowRec* w = ctx->curWin;
  if (editor && editor->window) {
    WqDestroyWindow(Dpy, editor->window, -1);
    editor->window = 0;
  }
  if (w) {
    // The headers belong to the current window and go even when editor is null. Zeroing each id
    // keeps a second call from destroying the same window again.
    for (SSHeaderWindow* h : {&w->rowHdr, &w->colHdr}) {
      if (h->window) WqDestroyWindow(Dpy, h->window, -1);
      h->window = 0;
    }
  }
  if (editor) {
    // The in-cell editor's context is its own; the edit line's is shared.
    if ((editor->flags & editflag::kInCell) && editor->gc && Dpy) XFreeGC(Dpy, editor->gc);
    if (editor->flags & editflag::kInCell) editor->gc = nullptr;
    // The font pointers are only dropped here, not released.
    editor->editFont = editor->addrFont = editor->symbolFont = nullptr;
    if (editor->textCursor && Dpy) XFreeCursor(Dpy, editor->textCursor);
    editor->textCursor = 0;
  }
  if (freeGCs) SSFreeGCs(ctx);
  return 0;
}

void ssReBuildMainWindow(SSContext* ctx, SSWindowRec* w, int editBefore, int editAfter,
                         int headersBefore, int headersAfter, int tabsBefore, int tabsAfter,
                         int relayout) {
  bool changed = false;
  SSEditLineRec* line = EditLineOf(w);
  // Both values are reduced to zero or non-zero first, so going from 1 to 2 does not count as a
  // switch.
  if ((editBefore != 0) != (editAfter != 0)) {
    if (editAfter) {
      if (TestFlag(ctx, ctxflag::kEditWindowShown) && line->window) {
        WqMapWindow(Dpy, line->window);
        line->flags &= ~editflag::kUnmapped;
      } else {
        SSCreateEditWindow(ctx, w->xWindow, line->textXOffset, 0);
      }
    } else {
      if (TestFlag(ctx, ctxflag::kEditWindowShown) && line->window && Dpy)
        XUnmapWindow(Dpy, line->window);
      line->flags |= editflag::kUnmapped;
      SetFlag(ctx, ctxflag::kEditWindowShown, false);
    }
    changed = true;
  }
  if ((headersBefore != 0) != (headersAfter != 0)) {
    // New headers start directly under the edit line, or at 0 when it is hidden.
    if (headersAfter)
      SSCreateRowColWin(ctx, w->xWindow, 0, editAfter ? line->lineHeight : 0);
    else
      destroyRowColWin(ctx);
    changed = true;
  }
  Window stack[3];
  int n = 0;
  // Missing windows are left out because X reports an error for a zero id. The order puts the edit
  // line above the column header and that above the row header.
  for (unsigned long x : {line->window, w->colHdr.window, w->rowHdr.window})
    if (x) stack[n++] = x;
  if (Dpy && n > 1) XRestackWindows(Dpy, stack, n);
  if (w->hostWindow > 0)
    WqSetEditRowColWin(w->hostWindow, line->window, w->colHdr.window, w->rowHdr.window,
                       w->inCellEditor.window);
  if ((tabsBefore != 0) != (tabsAfter != 0)) {
    if (tabsAfter) {
      DezoAddPlates(w->hostWindow);
      SetWinFlag(w, SSWinFlag::kTabsHidden, false);
    } else {
      DezoRemovePlates(w->hostWindow);
      SetWinFlag(w, SSWinFlag::kTabsHidden);
      SSFreePlatesWidgetStuff(ctx);
    }
    SSJVSetVariable(ctx, 4, tabsAfter ? 1 : 0);
  }
  if (relayout && changed) {
    GorchWindow(ctx);
    VfyWindow(ctx);
    SetWinFlag(w, SSWinFlag::kLayoutChanged);
    SetFlag(ctx, ctxflag::kDisplayWanted);
  }
}

void GorchEditLine(SSContext* ctx, SSEditLineRec* r) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !r) return;
  const int32_t windowWidth = SSxmiltopix(ctx, w->desc.width);
  const int32_t windowHeight = SSymiltopix(ctx, w->desc.height);
  // The old width is kept because the X window is resized further down only if the width really
  // changed.
  const int oldWidth = r->windowWidth;
  if (EditInCell(r)) {
    int size = 0;
    // The in-cell editor starts at the current cell's left edge and may extend to the window's
    // right edge. With gridLeft 48, a cell offset of 200 and a window width of 800, x is 248 and
    // the width 552.
    const int x =
        w->gridLeft + ssGetOpenCellLocInPix(ctx, w->view, w->currentCell.column, &size, 1);
    r->windowWidth = windowWidth - x;
    r->rightLimit = r->windowWidth - 5;
  } else {
    r->windowWidth = windowWidth - r->textXOffset;
    r->rightLimit = r->windowWidth - 10;
  }
  r->lineCount = getStrHeightInLines(ctx, r, r->text, 1);
  UpdateLineInfo(ctx, r, r->lineCount);
  // An empty or unmeasured text still gets the height of one line.
  r->windowHeight = r->lineHeight * (r->lineCount > 0 ? r->lineCount : 1);
  if (EditEnabled(r) && !(r->flags & editflag::kUnmapped) && r->window && Dpy &&
      r->windowWidth != oldWidth)
    XResizeWindow(Dpy, r->window, Dim(r->windowWidth), Dim(r->windowHeight));
  XYFromEditPos(ctx, r, r->cursor, &r->cursorX, &r->cursorY);
  // The strip and the headers depend on the edit line alone, so the in-cell editor is finished
  // here.
  if (EditInCell(r)) return;
  const int32_t zoom = ctx->docGlobals ? ctx->docGlobals->zoom : 100;
  // The header height follows the document's zoom in percent: a line height of 240 at zoom 150
  // becomes 360 before conversion to pixels. Without document globals, 100 is used.
  const int32_t colHdrHeight =
      SSypointtopix(ctx, static_cast<int32_t>(ctx->screen.headerLineHeight * zoom / 100));
  const int32_t strip = EditEnabled(r) ? r->lineHeight : 0;
  w->colHdrTop = static_cast<int16_t>(strip);
  w->gridTop = static_cast<int16_t>(strip);
  // Without headers the grid starts one pixel below the strip, so a strip of 20 gives a grid top
  // of 21.
  if (WinFlag(w, SSWinFlag::kHeadersHidden) || !w->colHdr.window) {
    w->gridTop = static_cast<int16_t>(strip + 1);
    return;
  }
  Place(w->colHdr, 0, strip, windowWidth, colHdrHeight);
  // gridTop has to be final before the row header is placed, as it is that window's y. A strip of
  // 20 and a header of 18 give 38.
  w->gridTop = static_cast<int16_t>(strip + colHdrHeight);
  Place(w->rowHdr, 0, w->gridTop, w->gridLeft, windowHeight - (colHdrHeight + strip));
}

}  // namespace gridwork
