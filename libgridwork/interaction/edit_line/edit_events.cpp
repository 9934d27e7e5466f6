// The X events and logical keys of an editor, and the strip's share of a
// window's X events (edit_text.h, edit_session.h).
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/x11.h"
#include "interaction/edit_line/edit_buttons.h"
#include "interaction/edit_line/edit_drawing.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_neighbours.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "interaction/point_mode.h"
#include "interaction/pointer_hotspots.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "restructure/copy_paste.h"

namespace gridwork {
namespace {

// Returns true at once for an open edit; otherwise it tries to open one in the kind of editor that
// got the event, and callers give up when that fails.
bool OpenOrOpens(SSContext* ctx, SSEditLineRec* r) {
  return EditIsOpen(ctx->edit) || EditOn(ctx, EditInCell(r) ? 1 : 0);
}

void OnKey(SSContext* ctx, SSEditLineRec* r, SSEditLineRec* partner, const XKeyEvent& ev,
           int hasText, const char* text) {
  TimeOfButtonPress = static_cast<uint32_t>(ev.time);
  if (!hasText || !text || !*text) return;
  // Eight-bit text: a longer text goes through a block of its own.
  const size_t n = strnlen(text, kEditTextBytes);
  // The zero fill terminates the copy, which has room for twice the text: 3 characters get 7
  // bytes, a single one gets 2.
  std::vector<char> copy(n > 1 ? 2 * n + 1 : 2, '\0');
  std::memcpy(copy.data(), text, n);
  int refused = 0;
  const int taken = HandleTyping(ctx, r, copy.data(), &refused);
  // The partner editor gets the text only when the first neither took nor refused it; a refusal is
  // final, so the same key is not tried twice.
  if (!taken && !refused && partner) HandleTyping(ctx, partner, copy.data(), &refused);
}

void OnPress(SSContext* ctx, SSEditLineRec* r, const XButtonEvent& ev) {
  TimeOfButtonPress = static_cast<uint32_t>(ev.time);
  // When no edit can be opened, buttonDown stays unset and OnMotion ignores the moves that follow.
  if (!OpenOrOpens(ctx, r)) return;
  r->buttonDown = 1;
  const uint32_t time = static_cast<uint32_t>(ev.time);
  // The unsigned difference stays right when the 32-bit time wraps: from 0xFFFFFFF0 to 0x10 is 32
  // milliseconds.
  if (time - r->lastPressTime >= static_cast<uint32_t>(DoubleMillisec)) {
    r->doubleClick = 0;
  } else {
    ClearEditLineMarks(ctx, r, 1);
    r->doubleClick = 1;
    HandleEditLineDoubleClick(ctx, r, std::max(ev.x, 0), std::max(ev.y, 0));
  }
  r->lastPressTime = time;
}

void OnRelease(SSContext* ctx, SSEditLineRec* r, const XButtonEvent& ev) {
  TimeOfButtonRelease = static_cast<uint32_t>(ev.time);
  r->buttonDown = 0;
  // X keeps reporting to the pressed window while the button is held, so a release can carry
  // negative coordinates; a copy is clamped because the event is const.
  XButtonEvent at = ev;
  at.x = std::max(at.x, 0);
  at.y = std::max(at.y, 0);
  // Three endings: a plain click places the cursor or extends the marks, a drag ends with the
  // cursor at the release point, and a double click has done its work at the press.
  if (!r->dragging && !r->doubleClick) {
    SetPointOff(ctx);
    HandleEditLinePickEvent(ctx, r, &at);
  } else if (r->dragging) {
    r->dragAnchor = r->dragEnd = -1;
    r->dragging = 0;
    if (OpenOrOpens(ctx, r)) {
      SetCursorpos(ctx, r, at.x, at.y);
      // Sets the mode that HandleEditLineKeyEvent requires before Left and Right move inside the
      // text.
      ctx->edit.textCursorMode = 1;
    }
  }
}

void OnMotion(SSContext* ctx, SSEditLineRec* r, const XMotionEvent& ev) {
  if (ev.x < 0 || ev.x >= r->rightLimit || ev.y < 0 || ev.y >= r->windowHeight) return;
  // After a double click, moves are ignored so that small motions don't replace what it did.
  if (!r->buttonDown || r->doubleClick) return;
  const int position = EditPosFromXY(ctx, r, ev.x, ev.y);
  // The first move only starts the drag: old marks go, the anchor is set and the cursor is hidden.
  // Marking begins with the second move.
  if (!r->dragging) {
    ClearEditLineMarks(ctx, r, 1);
    r->dragging = 1;
    r->dragAnchor = r->dragEnd = position;
    EraseTextCursor(ctx, r);
  } else {
    mark_editline_text(ctx, r, position);
  }
}

}  // namespace

// The edit line and the in-cell editor are each other's partner; the handlers keep both holding
// the same text.
SSEditLineRec* EditPartner(SSContext* ctx, SSEditLineRec* r) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !r) return nullptr;
  SSEditLineRec* line = EditLineOf(w);
  return EditInCell(r) ? line : &w->inCellEditor;
}

int HandleEditLineEvent(SSContext* ctx, SSEditLineRec* r, const void* xEvent, int hasText,
                        const char* text) {
  if (!CheckEditModeSanity(ctx, xEvent)) return 0;
  SSWindowRec* w = ctx->curWin;
  // The flag follows the editor handling the event and gets its old value back at the end. Each
  // case must therefore break and not return, or the flag would stay changed.
  const bool wasInCell = WinFlag(w, SSWinFlag::kInCellEditing);
  SetWinFlag(w, SSWinFlag::kInCellEditing, EditInCell(r));
  SSEditLineRec* partner = EditPartner(ctx, r);
  // Done before the event is handled, so the partner has the current text if OnKey passes the key
  // on to it.
  if (EditIsOpen(ctx->edit)) ssCopyEditStrToOther(ctx, r, partner);
  const auto* ev = static_cast<const XEvent*>(xEvent);
  switch (ev->type) {
    case KeyPress:
      OnKey(ctx, r, partner, ev->xkey, hasText, text);
      break;
    case ButtonPress:
      OnPress(ctx, r, ev->xbutton);
      break;
    case ButtonRelease:
      OnRelease(ctx, r, ev->xbutton);
      break;
    case MotionNotify:
      OnMotion(ctx, r, ev->xmotion);
      break;
    case Expose:
      display_editline(ctx, r, ev->xexpose.x, ev->xexpose.y, ev->xexpose.width, ev->xexpose.height);
      break;
    default:
      break;
  }
  SetWinFlag(w, SSWinFlag::kInCellEditing, wasInCell);
  return 0;
}

void HandleEditLinePickEvent(SSContext* ctx, SSEditLineRec* r, const void* xButtonEvent) {
  const auto& ev = *static_cast<const XButtonEvent*>(xButtonEvent);
  const int x = std::max(ev.x, 0), y = std::max(ev.y, 0);
  const int action = ss_button_state(ctx, ev.state, ev.button);
  if (action == 3) {
    if (!r->marked) return;
    const int p = EditPosFromXY(ctx, r, x, y);
    if (p == r->markStart || p == r->markEnd) return;
    // Erasing redraws characters uninverted, so it has to come before the spans below are
    // inverted.
    EraseTextCursor(ctx, r);
    // Inverting twice restores, so only the characters that change state are touched. With marks 5
    // to 9, a pick at 2 inverts 2 to 4, and one at 12 inverts 10 to 12.
    if (p < r->markStart) {
      highlight_text(ctx, r, p, r->markStart - 1, 0);
      r->markStart = p;
    } else if (p > r->markEnd) {
      highlight_text(ctx, r, r->markEnd + 1, p, 0);
      r->markEnd = p;
    } else if (p >= (r->markStart + r->markEnd) / 2) {
      highlight_text(ctx, r, p + 1, r->markEnd, 0);
      r->markEnd = p;
    } else {
      highlight_text(ctx, r, r->markStart, p - 1, 0);
      r->markStart = p;
    }
    return;
  }
  if (!OpenOrOpens(ctx, r)) return;
  ClearEditLineMarks(ctx, r, 1);
  SetCursorpos(ctx, r, x, y);
  ctx->edit.textCursorMode = 1;
  // The cursor is already at the click when the paste is requested.
  if (action == 5) SSPasteSelection(ctx, 1);
}

// Returns the record when the key was used and null when it is left to the caller. Cases that
// break pass the text on to the partner afterwards; moving the cursor and cancelling return before
// that copy.
SSEditLineRec* HandleEditLineKeyEvent(SSContext* ctx, SSEditLineRec* r, int32_t code) {
  SSEditLineRec* partner = EditPartner(ctx, r);
  switch (code) {
    case editkey::kDeleteForward:
    case editkey::kDeleteBackward:
      backspace_delete_str(ctx, r, 1, code);
      break;
    case editkey::kDeleteWord:
    case editkey::kDeleteWord2:
      ssEditLineDelWord(ctx, r);
      break;
    case editkey::kDeleteToEnd:
    case editkey::kDeleteToStart:
      ssEditLineDelToEol(ctx, r, code);
      break;
    case editkey::kEnd:
    case editkey::kHome:
      ssEditLineBegEndOfLine(ctx, r, code);
      // The text cursor is placed, as by a click: Left and Right move it.
      SetPointOff(ctx);
      ctx->edit.textCursorMode = 1;
      break;
    case editkey::kRight:
    case editkey::kLeft:
      // Without a placed text cursor, or in point mode, the arrows are refused here and stay free
      // for the caller.
      if (!ctx->edit.textCursorMode || ssPointModeOn(ctx)) return nullptr;
      ClearEditLineMarks(ctx, r, 0);
      HandleArrowKeys(ctx, r, code);
      SetCursorAtIndex(ctx, r, r->cursor);
      return r;
    case editkey::kCancel:
      ClearEditLineMarks(ctx, r, 0);
      EditOff(ctx);
      return r;
    default:
      return nullptr;
  }
  ssCopyEditStrToOther(ctx, r, partner);
  return r;
}

// Sorts an event by its X window: the edit line's, the in-cell editor's, or the main window, where
// the strip shares the space with the grid. The answer 1 means the event is used up; 0 lets the
// grid have it.
int ssEditStripXEvent(SSContext* ctx, const void* xEvent, int hasText, const char* text) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !xEvent) return 0;
  const auto* ev = static_cast<const XEvent*>(xEvent);
  SSEditLineRec* line = EditLineOf(w);
  const Window target = ev->xany.window;
  // The test for a non-zero target keeps an event without a window from matching an editor whose
  // window is still 0.
  if (target && target == line->window) return HandleEditLineEvent(ctx, line, ev, hasText, text), 1;
  if (target && target == w->inCellEditor.window)
    return HandleEditLineEvent(ctx, &w->inCellEditor, ev, hasText, text), 1;
  if (target != w->xWindow) return 0;
  switch (ev->type) {
    case KeyPress:
      // Keys typed in the grid window reach the edit line first.
      HandleEditLineEvent(ctx, line, ev, hasText, text);
      // Keys that produce no text are shown to the edit line but still go on to the grid.
      return hasText ? 1 : 0;
    case ButtonPress:
      if (!EditButtonArea(ctx, ev->xbutton.x, ev->xbutton.y)) return 0;
      line->buttonTracking = EditButtonArea(ctx, ev->xbutton.x, ev->xbutton.y);
      return HandleEditButtonEvent(ctx, ev);
    case ButtonRelease:
      // A release whose press did not start on a button belongs to the grid.
      if (!line->buttonDown) return 0;
      if (!EditButtonArea(ctx, ev->xbutton.x, ev->xbutton.y)) {
        // Released off the buttons: the press ends without an action.
        for (int b = 0; b < 2; ++b) line->buttonPressed[b] = 0;
        line->buttonDown = 0;
        line->buttonTracking = 0;
        SSDrawButtons(ctx);
        return 1;
      }
      return HandleEditButtonEvent(ctx, ev);
    case MotionNotify:
      return line->buttonDown ? HandleEditButtonEvent(ctx, ev) : 0;
    case Expose:
      // The strip's part of an exposure: the buttons of an open edit and
      // the address box; the grid takes the rest.
      if (ev->xexpose.y < w->colHdrTop) {
        if (EditIsOpen(ctx->edit)) {
          HandleEditButtonEvent(ctx, ev);
          // WrtEntry stores address and entry without a gap, so the address is cut out by its
          // length: "B712" with length 2 gives "B7".
          const std::string address(w->entryText, static_cast<size_t>(w->entryAddrLength));
          display_cellstr(ctx, line, address.c_str());
        } else {
          PostFrd(ctx, 1);
        }
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace gridwork
