// Scrolling the grid by copying pixels (edit_text.h): the scrolling part of
// the grid (below or right of the titles) and its header window move by n
// pixels and the grid origin follows.
#include <X11/Xlib.h>

#include <cstdlib>

#include "display/paint/window_clearing.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_neighbours.h"
#include "interaction/edit_line/edit_text.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Scrolls by copying the pixels already drawn within the same X window, so that only the uncovered
// strip lacks its new content. Both scroll functions get the context from CopyGC, measure the area
// beyond the titles, copy it, copy the header window if there is one, and last move the grid
// origin. CopyGC removes the clip mask and sets plain copying, as settings left from other drawing
// would spoil the copy. It changes the context in place and does not restore it, and a null
// context ends the scroll.
GC CopyGC(SSContext* ctx) {
  GC gc = static_cast<GC>(ctx->screen.dspGC);
  if (gc && Dpy) {
    XSetClipMask(Dpy, gc, None);
    XSetFunction(Dpy, gc, GXcopy);
  }
  return gc;
}

// XCopyArea takes unsigned sizes, so a negative one, as when the shift exceeds the area, would
// turn into a huge number; it becomes 0 instead.
unsigned Dim(int v) { return static_cast<unsigned>(v > 0 ? v : 0); }

}  // namespace

void SSLeftRightScroll(SSContext* ctx, int pixels, int direction) {
  SSWindowRec* w = ctx->curWin;
  GC gc = CopyGC(ctx);
  if (!w || !gc || !Dpy) return;
  const int x0 = w->gridLeft + get_col_title_width(ctx);
  const int right = w->gridLeft + w->gridWidthPx;
  const int top = w->gridTop, height = w->gridHeightPx;
  const int shift = pixels * std::abs(direction);
  // Only what stays in view is copied. With gridLeft 10, titles 50 wide, gridWidthPx 400 and a
  // shift of 30, x0 is 60, right is 410 and the width is 320.
  const int width = right - x0 - shift;
  // Direction 1 moves the picture left, towards the titles; any other value moves it right.
  if (direction == 1) {
    XCopyArea(Dpy, w->xWindow, w->xWindow, gc, x0 + pixels, top, Dim(width), Dim(height), x0, top);
    // The header is a window of its own: it shares the grid window's x positions, but its rows
    // start at 0.
    if (w->colHdr.window)
      XCopyArea(Dpy, w->colHdr.window, w->colHdr.window, gc, x0 + pixels, 0, Dim(width),
                Dim(w->colHdr.height), x0, 0);
  } else {
    XCopyArea(Dpy, w->xWindow, w->xWindow, gc, x0, top, Dim(width), Dim(height), x0 + shift, top);
    if (w->colHdr.window)
      XCopyArea(Dpy, w->colHdr.window, w->colHdr.window, gc, x0, 0, Dim(width),
                Dim(w->colHdr.height), x0 + shift, 0);
  }
  SetGridLeft(ctx, pixels, direction > 0 ? 1 : 0);
}

void SSUpDownScroll(SSContext* ctx, int pixels, int direction) {
  SSWindowRec* w = ctx->curWin;
  GC gc = CopyGC(ctx);
  if (!w || !gc || !Dpy) return;
  const int title = get_row_title_height(ctx);
  const int y0 = w->gridTop + title;
  const int left = w->gridLeft, width = w->gridWidthPx;
  const int bottom = w->gridTop + w->gridHeightPx;
  const int shift = pixels * std::abs(direction);
  const int height = bottom - y0 - shift;
  // Here -1 is the case tested for, moving the picture down; any other value moves it up.
  if (direction == -1) {
    XCopyArea(Dpy, w->xWindow, w->xWindow, gc, left, y0, Dim(width), Dim(height), left,
              y0 + pixels);
    // Positions in the row header window leave out gridTop and start from the title height alone.
    if (w->rowHdr.window)
      XCopyArea(Dpy, w->rowHdr.window, w->rowHdr.window, gc, 0, title, Dim(w->rowHdr.width),
                Dim(height), 0, title + pixels);
  } else {
    XCopyArea(Dpy, w->xWindow, w->xWindow, gc, left, y0 + shift, Dim(width), Dim(height), left, y0);
    if (w->rowHdr.window)
      XCopyArea(Dpy, w->rowHdr.window, w->rowHdr.window, gc, 0, title + shift, Dim(w->rowHdr.width),
                Dim(height), 0, title);
  }
  SetGridTop(ctx, pixels, direction > 0 ? 1 : 0);
}

}  // namespace gridwork
