// The loop's routing of X events, system events and the scroll bars'
// messages, and the switch of the current window.
#include <X11/Xlib.h>

#include <cstring>

#include "display/paint/cell_cursor.h"
#include "display/paint/grid_headers.h"
#include "display/paint/selection_highlight.h"
#include "display/tabs/sheet_tabs.h"
#include "formula/recalc/recalc.h"
#include "host/texts.h"
#include "host/widgets.h"
#include "host/window_desc.h"
#include "host/x11.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/host_windows.h"
#include "interaction/key_bindings.h"
#include "interaction/message_loop.h"
#include "interaction/timed_activities.h"
#include "interaction/work_events.h"
#include "model/current_window.h"
#include "model/fault_hook.h"
#include "model/instance_registry.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "printing/print_preview.h"

namespace gridwork {

namespace {

// Sends what the message loop received to the code that owns the window concerned. X events are
// compared with the child windows of the window records first, and what nobody takes goes to the
// work area. System events and scroll messages name a host window, which is translated to an X
// window and made current before they are acted on. An open print preview gets its own events,
// with 1, 2 or 3 telling a system event, an X event and a scroll message apart.
constexpr int kResized = WQ_SYSEV_RESIZED;

// Xlib lays out both event structures alike up to the count, so callers may read xexpose.count for
// either type.
bool isExpose(int type) { return type == Expose || type == GraphicsExpose; }

// The editors do not take these types: the search passes on, and keys and selection traffic can
// reach the work window.
bool goesOn(int type) {
  return type == KeyPress || type == SelectionClear || type == SelectionRequest ||
         type == SelectionNotify;
}

// Exposed header windows draw their headers again.
void headerExposed(SSContext* ctx, int i, bool rows) {
  const int saved = ctx->curWinNum;
  // The header routines are given no window, so window i is made current for the drawing and the
  // former one restored afterwards.
  SSSetCurWin(ctx, i);
  SSWindowRec* w = ctx->curWin;
  if (rows)
    NewRowDesc(ctx, 0, w->numScrRows, 1);
  else
    NewColDesc(ctx, 0, w->numScrCols);
  SSSetCurWin(ctx, saved);
}

// The logical keys of the scroll reasons 1-5, vertical and horizontal.
constexpr int kVerticalKeys[] = {51, 50, 37, 36, 54};
// Entry r - 1 belongs to reason r: a horizontal reason 2 gives key 52. The fifth entry is 54 in
// both tables.
constexpr int kHorizontalKeys[] = {53, 52, 38, 39, 54};

// TM_SCROLL_NONE counts as known, so that a message may move one bar and leave the other alone.
bool KnownReason(int32_t reason) { return reason >= TM_SCROLL_NONE && reason <= TM_SCROLL_THUMB; }

void DispatchReason(SSContext* ctx, int32_t reason, const int (&keys)[5]) {
  // The index is valid only for reasons that passed KnownReason; TM_SCROLL_NONE has no entry and
  // must not reach the table.
  if (reason != TM_SCROLL_NONE) DspFkey(ctx, keys[reason - 1]);
}

}  // namespace

int SSXEvent(SSContext* ctx, const void* xEvent, SSStrokeState* stroke) {
  const auto* ev = static_cast<const XEvent*>(xEvent);
  const Window target = ev->xany.window;
  for (int i = 0; i < ctx->winCount; ++i) {
    SSWindowRec& w = ctx->windows[i];
    if (w.lineEditor.window != 0 && target == w.lineEditor.window) {
      // Goes on to the next window record, and in the end to the work window's handling below the
      // loop.
      if (goesOn(ev->type)) continue;
      ssEditStripXEvent(ctx, ev, 0, nullptr);
      return 0;
    }
    if (w.inCellEditor.window != 0 && target == w.inCellEditor.window) {
      if (goesOn(ev->type)) continue;
      ssEditStripXEvent(ctx, ev, 0, nullptr);
      return 0;
    }
    if (w.rowHdr.window != 0 && target == w.rowHdr.window) {
      // A count of 0 marks the last expose of a series, so the headers are drawn once. With a full
      // repaint pending they are left to that repaint.
      if (isExpose(ev->type) && ev->xexpose.count == 0 && !WinFlag(&w, SSWinFlag::kFullRepaint))
        headerExposed(ctx, i, true);
      return 0;
    }
    if (w.colHdr.window != 0 && target == w.colHdr.window) {
      if (isExpose(ev->type) && ev->xexpose.count == 0 && !WinFlag(&w, SSWinFlag::kFullRepaint))
        headerExposed(ctx, i, false);
      return 0;
    }
    const auto* strip = static_cast<const WqWidgetRec*>(w.tabStripWidget);
    // Keys pressed over the tab strip are not swallowed here but go on like those of the editors.
    if (strip && strip->window != 0 && target == strip->window && ev->type != KeyPress) {
      if (isExpose(ev->type)) HandlePlatesExpose(ctx, ev, i);
      return 0;
    }
    if (ssPreviewOpen(ctx) && (target == static_cast<Window>(ctx->print.previewXWindow) ||
                               CheckForPreviewWindow(ctx, ev))) {
      HandlePrintPreviewEvent(ctx, ev, 2);
      return 0;
    }
  }
  // The edit strip's buttons and address box lie in the work window; its
  // keys take the work window's own road (typed text, logical keys, macros).
  if (ev->type != KeyPress && ssEditStripXEvent(ctx, ev, 0, nullptr) != 0) return 1;
  // The pending full repaint covers the exposed area, so drawing it now would be wasted.
  if (ev->type == Expose && ctx->curWin && WinFlag(ctx->curWin, SSWinFlag::kFullRepaint)) return 0;
  return SSHandleWorkWindowEvent(ctx, ev, stroke);
}

void SSSysEvent(SSContext* ctx, const void* event, int32_t) {
  TmSystemEvent e{};
  std::memcpy(&e, event, sizeof e);
  ssIntBackCalc(ctx);
  const Window x = XWinFromATMWin(static_cast<int16_t>(e.hostWindow));
  if (ssPreviewOpen(ctx) && x == static_cast<Window>(ctx->print.previewXWindow)) {
    HandlePrintPreviewEvent(ctx, event, 1);
    return;
  }
  // The switch comes before the resize handling because SSRedefWindow gets no window and so
  // depends on the current one.
  if (ctx->curWin && x != ctx->curWin->xWindow) SetNewSSXWin(ctx, x, 1);
  if (e.kind != kResized) return;
  SSRedefWindow(ctx);
  SSPlatesDisplayIsOutOfDate(ctx, e.hostWindow);
  // After a resize that changed the geometry the display request is withdrawn, unless a full
  // repaint is still due.
  if (TestFlag(ctx, ctxflag::kGeometryChanged) && ctx->curWin &&
      !WinFlag(ctx->curWin, SSWinFlag::kFullRepaint))
    SetFlag(ctx, ctxflag::kDisplayWanted, false);
}

void SSScrollEvent(const void* body, int32_t length) {
  // A missing or short body is dropped before the copy below, which reads a whole TmScrollMessage.
  if (!body || length < static_cast<int32_t>(sizeof(TmScrollMessage))) return;
  TmScrollMessage m;
  std::memcpy(&m, body, sizeof m);
  // The message brings no context, so it is found through the top process of this task; it can be
  // null.
  SSContext* ctx = ::WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid()));
  if (!ctx || !ctx->curWin) return;
  const Window xWindow = XWinFromATMWin(static_cast<int16_t>(m.hostWindow));
  if (ssPreviewOpen(ctx) && xWindow == static_cast<Window>(ctx->print.previewXWindow)) {
    HandlePrintPreviewEvent(ctx, body, 3);
    return;
  }
  // A reason the bars never send is reported and the message dropped
  // whole: the task holds a document and goes on.
  const bool vKnown = KnownReason(m.vReason), hKnown = KnownReason(m.hReason);
  if (!vKnown) ACerrlog("SSVScrollValueChanged: Unknown callback reason");
  if (!hKnown) ACerrlog("SSHScrollValueChanged: Unknown callback reason");
  if (!vKnown || !hKnown) {
    SS_FAULT(ctx);
    return;
  }
  if (xWindow != ctx->curWin->xWindow) SetNewSSXWin(ctx, xWindow, 1);
  SetFlag(ctx, ctxflag::kKeyDispatch, false);
  DispatchReason(ctx, m.vReason, kVerticalKeys);
  DispatchReason(ctx, m.hReason, kHorizontalKeys);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

void SetNewSSXWin(SSContext* ctx, unsigned long xWindow, int redraw) {
  int index = -1;
  for (int i = 0; i < ctx->winCount && index < 0; ++i)
    if (ctx->windows[i].xWindow == xWindow) index = i;
  // An X window that belongs to no record changes nothing.
  if (index < 0) return;
  // Until SSSetCurWin below, everything acts on the window being left, so its cursor and highlight
  // are erased there and not in the new window.
  ctx->curWin = &ctx->windows[ctx->curWinNum];
  if (redraw) {
    UnDrawOpen(ctx, 1);
    if (NthMark(ctx, 0, 0) > 0) {
      MarksKill(ctx);
      DspMarked(ctx);
    }
  }
  ctx->curWinIndex = static_cast<int16_t>(index);
  SSSetCurWin(ctx, index);
  if (redraw) {
    // The window's selection left with it (MarksKill above keeps it as the
    // saved marks) and comes back with it.
    const auto saved = static_cast<uint32_t>(ctx->curWin->prevSelection);
    // Saved marks come back only when the window has no marks now and the saved array exists and
    // is not empty.
    if (NthMark(ctx, 0, 0) == 0 && saved != 0 && zSizeArray(ctx, saved) > 0) RestMarks(ctx);
    if (NthMark(ctx, 0, 0) > 0) DspMarked(ctx);
    DrawOpen(ctx);
  }
}

}  // namespace gridwork
