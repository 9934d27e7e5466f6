// The edit strip and the header windows (edit_strip.h).
#include <initializer_list>

#include "interaction/edit_strip.h"

#include "commands/java_notes.h"
#include "display/drawing_contexts.h"
#include "display/sheet_tabs.h"
#include "display/window_fit.h"
#include "display/window_sizing.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Stacks the top of a sheet window from the edit line's strip down: column headers below the
// strip, then the row headers and the grid. GorchEditLine derives these positions from the
// editor's line height, the header height and the zoom, and Place passes changes on to X, using
// the geometry kept in each header record. InitEditLine has to set the line metrics before that
// layout reads them. ssReBuildMainWindow switches the parts on and off, then restacks the windows
// and has the layout redone if asked.
bool IsEditLine(const SSWindowRec* w, const SSLineEditor* e) { return e == &w->lineEditor; }

// Returns 0 when no window was made. Width and height are raised to at least 1 because X rejects a
// window of zero size.
Window HeaderWindow(SSContext* ctx, Window parent, int x, int y, int width, int height) {
  XSetWindowAttributes a{};
  a.background_pixel = SSBgPixel;
  a.backing_store = WhenMapped;
  a.event_mask = ExposureMask;
  const Window win =
      WqCrtWindow(Dpy, parent, x, y, static_cast<unsigned>(width > 0 ? width : 1),
                  static_cast<unsigned>(height > 0 ? height : 1), 0, 0, InputOutput, nullptr,
                  CWBackPixel | CWBackingStore | CWEventMask, &a);
  if (win) WqMapWindow(Dpy, win);
  return win;
}

// Sends a request only when the geometry differs from that recorded in h. The record takes the
// wanted values even when there is no window, and without the clamp to 1.
void Place(SSHeaderWindow& h, int x, int y, int width, int height) {
  if (h.window && Dpy && (h.width != width || h.height != height || h.y != y)) {
    if (h.y != y || h.x != x)
      XMoveResizeWindow(Dpy, h.window, x, y, static_cast<unsigned>(width > 0 ? width : 1),
                        static_cast<unsigned>(height > 0 ? height : 1));
    else
      XResizeWindow(Dpy, h.window, static_cast<unsigned>(width > 0 ? width : 1),
                    static_cast<unsigned>(height > 0 ? height : 1));
  }
  h.x = x, h.y = y, h.width = width, h.height = height;
}

}  // namespace

void InitEditLine(SSContext* ctx) {
  // The edit line's fonts, metrics and text come with the edit line; until
  // then both editors are one empty line of no height.
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  for (SSLineEditor* e : {&w->lineEditor, &w->inCellEditor}) {
    e->lineCount = 1;
    // A height of 0 gives a strip of 0 in GorchEditLine even with kEditorShown set, so the headers
    // start at the window's top edge.
    e->lineHeight = 0;
    e->textXOffset = 0;
  }
}

// Changes the count only; windowHeight follows at the next GorchEditLine.
void ResetEditLineHeight(SSContext*, SSLineEditor* editor) {
  if (editor) editor->lineCount = 1;
}

void GorchEditLine(SSContext* ctx, SSLineEditor* editor) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !editor || !IsEditLine(w, editor)) return;  // the in-cell editor follows its cell
  const int32_t windowWidth = SSxmiltopix(ctx, w->desc.width);
  const int32_t windowHeight = SSymiltopix(ctx, w->desc.height);
  editor->windowWidth = windowWidth - editor->textXOffset;
  editor->windowHeight = editor->lineHeight * (editor->lineCount > 0 ? editor->lineCount : 1);
  const int32_t zoom = ctx->docGlobals ? ctx->docGlobals->zoom : 100;
  // The header height scales with the zoom before it is turned into pixels: a height of 12 at zoom
  // 150 becomes 18 points.
  const int32_t colHdrHeight =
      SSypointtopix(ctx, static_cast<int32_t>(ctx->screen.headerLineHeight * zoom / 100));
  // One line height, whatever the line count. With a line height of 18 and three lines,
  // windowHeight is 54 but the strip stays 18, so a grown edit line does not push the headers and
  // the grid down.
  const int32_t strip = (editor->flags & kEditorShown) ? editor->lineHeight : 0;
  w->colHdrTop = static_cast<int16_t>(strip);
  w->gridTop = static_cast<int16_t>(strip);
  if (!w->colHdr.window) {  // no header windows
    w->gridTop = static_cast<int16_t>(strip + 1);
    return;
  }
  Place(w->colHdr, 0, strip, windowWidth, colHdrHeight);
  w->gridTop = static_cast<int16_t>(strip + colHdrHeight);
  // Takes what is left under the column headers: in a window 600 high with a strip of 18 and
  // column headers of 20, it starts at 38 and is 562 high. It uses gridTop, which must be set just
  // before.
  Place(w->rowHdr, 0, w->gridTop, w->gridLeft, windowHeight - (colHdrHeight + strip));
}

// Least body until the in-cell editor lands: it has no window to move.
void ssRepositionEditWindow(SSContext*, SSWindowRec*) {}

// Overwrites both header records without destroying windows they may hold, so call it only while
// the headers are off. Sizes are unzoomed here; GorchEditLine applies the zoom.
void SSCreateRowColWin(SSContext* ctx, unsigned long parent, int, int top) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  const int32_t width = SSxmiltopix(ctx, w->desc.width);
  const int32_t height = SSypointtopix(ctx, ctx->screen.headerLineHeight);
  w->colHdr = {HeaderWindow(ctx, parent, 0, top, width, height), width, height, 0, top};
  // Must come before the row header is made, whose width is gridLeft.
  w->gridLeft = static_cast<int16_t>(ctx->screen.rowHdrChars * ctx->units.charWidthPx);
  const int32_t rowTop = top + height;
  const int32_t rowHeight = SSymiltopix(ctx, w->desc.height) - rowTop;
  w->rowHdr = {HeaderWindow(ctx, parent, 0, rowTop, w->gridLeft, rowHeight), w->gridLeft,
               rowHeight, 0, rowTop};
}

// The header windows destroyed are those of the current window, whatever editor is passed; a null
// editor leaves just them. Handles are set to 0 so that a second call destroys nothing twice. The
// result is always 0.
int SSFreeEditLine(SSContext* ctx, SSLineEditor* editor, int freeGCs) {
  SSWindowRec* w = ctx->curWin;
  if (editor && editor->window) {
    WqDestroyWindow(Dpy, editor->window, -1);
    editor->window = 0;
  }
  if (w) {
    for (SSHeaderWindow* h : {&w->rowHdr, &w->colHdr}) {
      if (h->window) WqDestroyWindow(Dpy, h->window, -1);
      h->window = 0;
    }
  }
  if (freeGCs) SSFreeGCs(ctx);
  return 0;
}

void ssReBuildMainWindow(SSContext* ctx, SSWindowRec* w, int editBefore, int editAfter,
                         int headersBefore, int headersAfter, int tabsBefore, int tabsAfter,
                         int relayout) {
  bool changed = false;
  // The edit line's windows come with the edit line; switching it only
  // changes the layout here.
  if ((editBefore != 0) != (editAfter != 0)) changed = true;
  // Compares as on or off, so a change between two non-zero values does nothing. Creating and
  // destroying work on ctx->curWin, so w must be the current window here.
  if ((headersBefore != 0) != (headersAfter != 0)) {
    if (headersAfter)
      SSCreateRowColWin(ctx, w->xWindow, 0, editAfter ? w->lineEditor.lineHeight : 0);
    else
      destroyRowColWin(ctx);
    changed = true;
  }
  Window stack[3];
  int n = 0;
  // Listed from top to bottom, as XRestackWindows expects: edit line, column headers, row headers.
  // Absent windows are left out, and fewer than two need no ordering.
  for (unsigned long x : {w->lineEditor.window, w->colHdr.window, w->rowHdr.window})
    if (x) stack[n++] = x;
  if (Dpy && n > 1) XRestackWindows(Dpy, stack, n);
  // Comes after the headers are created or destroyed, so that the host gets the present handles.
  if (w->hostWindow > 0)
    WqSetEditRowColWin(w->hostWindow, w->lineEditor.window, w->colHdr.window, w->rowHdr.window,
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
  }
  // With relayout 0 the parts are switched but the new layout is left to the caller.
  if (relayout && changed) {
    GorchWindow(ctx);
    VfyWindow(ctx);
    SetWinFlag(w, SSWinFlag::kLayoutChanged);
    SetFlag(ctx, ctxflag::kDisplayWanted);
  }
}

}  // namespace gridwork
