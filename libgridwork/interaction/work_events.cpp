// The work area's events: keys, exposures, the pointer entering and
// leaving, the focus, and the pointer's presses, releases and motion, which
// become picks, double clicks and strokes.
#include "interaction/work_events.h"

#include <X11/Xlib.h>

#include <cstring>

#include "display/paint/area_regen.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/display_pass.h"
#include "display/pointer_shapes.h"
#include "formula/recalc/recalc.h"
#include "host/interpreter.h"
#include "host/keys.h"
#include "host/menus.h"
#include "host/tasks.h"
#include "host/x11.h"
#include "interaction/cell_hooks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_buttons.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/key_bindings.h"
#include "interaction/message_loop.h"
#include "interaction/pointer_hotspots.h"
#include "interaction/stroke_events.h"
#include "interaction/timed_activities.h"
#include "interaction/work_picks.h"
#include "model/cell_store.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/object_hits.h"
#include "state/interaction_state.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

constexpr unsigned kButtonsHeld = Button1Mask | Button2Mask | Button3Mask;

int windowIndexOf(SSContext* ctx, unsigned long xWindow) {
  for (int i = 0; i < ctx->winCount; ++i)
    if (ctx->windows[i].xWindow == xWindow) return i;
  return -1;
}

// Does nothing for an X window not in the table or one that is already current, so callers may
// pass any event's window.
void makeCurrent(SSContext* ctx, unsigned long xWindow, int redraw) {
  const int i = windowIndexOf(ctx, xWindow);
  if (i >= 0 && i != ctx->curWinNum) SetNewSSXWin(ctx, xWindow, redraw);
}

// Paints the rectangle of the window again; 1 when there was a grid to
// paint.
int regenerate(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || w->numScrRows <= 0 || w->numScrCols <= 0) return 0;
  RegenKey(ctx, x, y, width, height);
  return 1;
}

bool editingHere(const SSContext* ctx) {
  return EditIsOpen(ctx->edit) && ctx->edit.winIndex == ctx->curWinNum;
}

// Translates the key first, then tries macro, logical key and typed text in that order; the first
// that applies takes the key. Only the last two can report a changed display.
int keyPress(SSContext* ctx, const XKeyEvent& key, int16_t hostWindow) {
  // Keys are dropped while one of the first three pointer buttons is down, so they cannot disturb
  // a stroke in progress.
  if ((key.state & kButtonsHeld) != 0) return 0;
  ssIntBackCalc(ctx);
  SetNewSSXWin(ctx, key.window, 0);
  TimeOfButtonPress = static_cast<uint32_t>(key.time);
  WqKeyTranslation k{};
  if (!ProcessKeyEvent(MoxFindMenuBar(hostWindow), &key, &k)) {
    if (k.bell) RingTheBell();
    SetFlag(ctx, ctxflag::kKeyTyped, false);
    return 0;
  }
  // winNumber counts from 1, and 0 means no edit. With winNumber 2, only keys arriving in the
  // window at index 1 pass; in another window they ring the bell and leave the entry alone.
  if (ctx->edit.winNumber != 0 && ctx->edit.winNumber - 1 != ctx->curWinNum) {
    RingTheBell();
    return 0;
  }
  if (k.macro[0] != '\0') {
    // The launching window is recorded before the macro task is created.
    ctx->ui.macroLaunchWin = hostWindow;
    WqSetMeAsActiveTask();
    MoxbNewMenuTask(k.macro, "");
    return 0;
  }
  if (k.logical) {
    SetFlag(ctx, ctxflag::kKeyTyped, false);
    // The translation supplies two codes for a logical key; an open edit selects the editing one.
    return ssLogicalKey(ctx, EditIsOpen(ctx->edit) ? k.editCode : k.code);
  }
  return HandleEditLineEvent(ctx, EditingEditor(ctx), &key, 1, k.text);
}

// Exposures are collected per window until the last of a series; then the
// collected rectangle is painted again. After the window was redefined the
// whole window is repainted at once instead.
int expose(SSContext* ctx, const XExposeEvent& e) {
  makeCurrent(ctx, e.window, 1);
  SSWindowRec* w = ctx->curWin;
  int32_t* r = w->exposeRect;
  // A count of zero marks the first exposure of a series, which replaces the rectangle instead of
  // being joined to it.
  if (ctx->ui.exposeCount++ == 0) {
    r[0] = e.x, r[1] = e.y, r[2] = e.width, r[3] = e.height;
  } else {
    // The far edges are computed before the origin moves, because they depend on the old origin.
    // Joining x 10, width 20 with x 0, width 15 gives a far edge of 30, then x 0 and width 30.
    const int32_t x2 = std::max(r[0] + r[2], e.x + e.width);
    const int32_t y2 = std::max(r[1] + r[3], e.y + e.height);
    r[0] = std::min(r[0], e.x), r[1] = std::min(r[1], e.y);
    r[2] = x2 - r[0], r[3] = y2 - r[1];
  }
  // X puts in count how many exposures of the series are still to follow, so painting waits for 0.
  if (e.count != 0) return 0;
  int painted = 0;
  // This branch updates the display itself and leaves painted at 0, so the caller does not hear of
  // a change.
  if (TestFlag(ctx, ctxflag::kGeometryChanged)) {
    SetFlag(ctx, ctxflag::kGeometryChanged, false);
    SetFlag(ctx, ctxflag::kDisplayWanted);
    SetWinFlag(w, SSWinFlag::kFullRepaint);
    SSUpdateDisplay(ctx);
    SetWinFlag(w, SSWinFlag::kVerifyNeeded);
  } else {
    painted = regenerate(ctx, r[0], r[1], r[2], r[3]);
  }
  // Both the count and the rectangle are reset, so that the next exposure starts a new series.
  ctx->ui.exposeCount = 0;
  r[0] = r[1] = r[2] = r[3] = 0;
  if (editingHere(ctx)) HandleEditButtonEvent(ctx, &e);
  return painted;
}

// The pointer's press: a double click, or the start of a pick or stroke.
int buttonPress(SSContext* ctx, const XButtonEvent& b, SSStrokeState* stroke) {
  // The work window hears no crossings, so a press makes its window current
  // as entering it would.
  makeCurrent(ctx, b.window, 1);
  ssIntBackCalc(ctx);
  SetFlag(ctx, ctxflag::kKeyTyped, false);
  stroke->stepAllowed = 1;
  const auto time = static_cast<uint32_t>(b.time);
  TimeOfButtonPress = time;
  SSDragState& drag = ctx->ui.drag;
  // The unsigned difference stays right when the 32-bit server time wraps: from 0xFFFFFFF0 to 0x10
  // is 32 ms. The time test comes first, so the target is compared only for presses close
  // together.
  const bool twice = time - drag.lastPressTime < DoubleMillisec &&
                     isEventValidForDoubleClick(ctx, b.x, b.y, stroke) != 0;
  SetFlag(ctx, ctxflag::kDoubleClick, twice);
  drag.lastPressTime = time;
  SetFlag(ctx, ctxflag::kStrokeActive);
  // The anchor must be taken before DrawGridCursor moves the current cell: extending a mark and
  // adding a second one both start from the cell that was current before the press.
  stroke->anchor = ctx->curWin->currentCell;
  // A double click starts no stroke and moves no cursor. Its flag stays set, so the release that
  // follows makes no pick either.
  if (twice) {
    int opened = 0;
    return SSHandleDoubleClickEvent(ctx, b.x, b.y, &opened);
  }
  if (SSHandleXEventForStroke(ctx, &b, stroke)) return 0;
  std::memcpy(stroke->savedEvent, &b, sizeof stroke->savedEvent);
  // An extending press leaves the current cell in place, since the mark to extend is found by that
  // cell.
  if (stroke->strokeKind != strokekind::kExtend) DrawGridCursor(ctx, b.x, b.y);
  return 0;
}

int buttonRelease(SSContext* ctx, const XButtonEvent& b, SSStrokeState* stroke) {
  ssIntBackCalc(ctx);
  // A whole-grid selection ends here with its range sent to the dialogs; the pick and the general
  // cleanup below are skipped.
  if (stroke->wholeGrid) {
    stroke->wholeGrid = 0;
    stroke->strokeActive = 0;
    SetFlag(ctx, ctxflag::kStrokeActive, false);
    char text[512] = {};
    getFullGridRngStr(ctx, text, sizeof text, ctx->curWin->currentCell.sheet);
    ssPokeDialogs(ctx, 10301, text);
    return 0;
  }
  TimeOfButtonRelease = static_cast<uint32_t>(b.time);
  int changed = 0;
  // A release without an active stroke makes no pick but still goes through the cleanup below.
  if (TestFlag(ctx, ctxflag::kStrokeActive)) {
    const int kind = ss_button_state(ctx, b.state, b.button);
    if (!TestFlag(ctx, ctxflag::kDoubleClick)) {
      // A stroke that got under way receives the release as its last event; a press that never
      // became one counts as a pick at the release point.
      if (stroke->strokeActive)
        SSHandleXEventForStroke(ctx, &b, stroke);
      else
        SSPickEvent(ctx, b.x, b.y, kind, stroke);
      SSCallBack(ctx, 1, nullptr);
    }
    if (SSdragCopyPaste && !ctx->ui.drag.dragObjectMade) SSCreateObjFromCurSelection(ctx);
    *stroke = SSStrokeState{};
    // The fresh state drops the anchor and hot spot of the finished stroke; stepping is then
    // allowed again, as at a press.
    stroke->stepAllowed = 1;
    changed = TestFlag(ctx, ctxflag::kDisplayWanted) ? 1 : 0;
  }
  SetFlag(ctx, ctxflag::kStrokeActive, false);
  SSEditLineRec* line = EditLineOf(ctx->curWin);
  line->buttonTracking = 0;
  line->buttonPressed[0] = line->buttonPressed[1] = 0;
  ctx->ui.drag.dragObjectMade = 0;
  stroke->wholeGrid = 0;
  // An open edit holds back the repost.
  if (!EditIsOpen(ctx->edit)) SSRepost(ctx, 1);
  return changed;
}

// With a stroke active, motion drives the stroke; otherwise it goes to the pointer handling. A
// whole-grid selection ignores motion until its release.
int motion(SSContext* ctx, const XMotionEvent& m, SSStrokeState* stroke) {
  const bool active = TestFlag(ctx, ctxflag::kStrokeActive);
  if (active) ssIntBackCalc(ctx);
  if (stroke->wholeGrid) return 0;
  if (active) {
    SSWindowRec* w = ctx->curWin;
    // A drag in the edit line, or an in-cell edit in this window, keeps the motion away from the
    // grid's stroke.
    const bool editorTakes =
        EditLineOf(w)->dragging || (editingHere(ctx) && WinFlag(w, SSWinFlag::kInCellEditing));
    if (!editorTakes) SSHandleXEventForStroke(ctx, &m, stroke);
  } else {
    SSPointerMotion(ctx, m.x, m.y, stroke);
  }
  DrawOpen(ctx);
  return 0;
}

}  // namespace

int SSHandleWorkWindowEvent(SSContext* ctx, const void* xEvent, SSStrokeState* stroke) {
  const auto& ev = *static_cast<const XEvent*>(xEvent);
  // An event from a window not in the table is given the current window's host handle, or 0 when
  // there is no current window.
  const int i = windowIndexOf(ctx, ev.xany.window);
  const int16_t hostWindow = i >= 0        ? ctx->windows[i].hostWindow
                             : ctx->curWin ? ctx->curWin->hostWindow
                                           : 0;
  switch (ev.type) {
    case KeyPress:
      return keyPress(ctx, ev.xkey, hostWindow);
    case EnterNotify:
      makeCurrent(ctx, ev.xany.window, 1);
      SSSetPointer(ctx);
      return 0;
    case LeaveNotify:
      SSResetPointer(ctx);
      return 0;
    case FocusIn:
      makeCurrent(ctx, ev.xany.window, 1);
      return 0;
    case CreateNotify:
    case MapNotify:
      // No redraw is requested, since X sends exposures for the visible parts of a newly mapped
      // window.
      makeCurrent(ctx, ev.xany.window, 0);
      return 0;
    case Expose:
      return expose(ctx, ev.xexpose);
    case GraphicsExpose: {
      const XGraphicsExposeEvent& g = ev.xgraphicsexpose;
      makeCurrent(ctx, g.drawable, 1);
      // Areas uncovered by a copy are painted one by one, outside the collected rectangle that
      // expose keeps.
      const int painted = regenerate(ctx, g.x, g.y, g.width, g.height);
      // A scrolling stroke may take its next step once the server has answered the copy. That
      // answer is either GraphicsExpose or NoExpose, so both cases set stepAllowed.
      if (stroke->scrolling) stroke->exposureSeen = stroke->stepAllowed = 1;
      return painted;
    }
    case NoExpose:
      if (stroke->scrolling) stroke->stepAllowed = 1;
      return 0;
    case ButtonPress:
      // The three pointer handlers use curWin without testing it, so the test belongs here.
      return ctx->curWin ? buttonPress(ctx, ev.xbutton, stroke) : 0;
    case ButtonRelease:
      return ctx->curWin ? buttonRelease(ctx, ev.xbutton, stroke) : 0;
    case MotionNotify:
      return ctx->curWin ? motion(ctx, ev.xmotion, stroke) : 0;

    default:
      return 0;
  }
}

}  // namespace gridwork
