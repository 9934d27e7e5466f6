// Keys, loaded text and the other entry points of an open edit
// (edit_session.h).
#include <X11/Xlib.h>

#include <cstring>
#include <initializer_list>

#include "display/sheet_locks.h"
#include "host/host_text.h"
#include "host/macro_values.h"
#include "host/x11.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_drawing.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_neighbours.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/message_loop.h"
#include "interaction/point_mode.h"
#include "model/current_window.h"
#include "model/java_client/java_followups.h"
#include "model/messages/messages.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "runtime/mb_strings.h"

namespace gridwork {

// Brings outside text, key codes and selections into an edit, opening one where needed. Loaded
// text goes through type_a_str or, over a mark, replace_str, while key handling and backspace do
// nothing unless ctx->edit says an edit is open. The open edit belongs to the window in
// ctx->edit.winIndex, which need not be the current one, so LoadEditLine switches to that window
// and back. The cursor and mark fields of the record are the state these functions share.
void LoadEditLine(SSContext* ctx, SSEditLineRec* r, const char* text) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !r || !text) return;
  if (*text) SetWinFlag(w, SSWinFlag::kEditTextChanged);
  if (EditIsOpen(ctx->edit)) {
    const int current = ctx->curWinNum;
    const bool other = ctx->edit.winIndex != current;
    if (other) SSSetCurWin(ctx, ctx->edit.winIndex);
    if (r->marked) {
      // Both mark ends are inclusive, so a mark from 3 to 5 replaces 5 - 3 + 1 = 3 characters,
      // with the cursor put at 3 first.
      const int start = r->markStart, end = r->markEnd;
      ClearEditLineMarks(ctx, r, 1);
      r->cursor = static_cast<int16_t>(start);
      replace_str(ctx, r, text, end - start + 1);
    } else {
      type_a_str(ctx, r, text);
    }
    if (other) SSSetCurWin(ctx, current);
    return;
  }
  // Text left in a record while no edit is open is emptied first, or the new text would be added
  // to it.
  if (r->text[0]) EmptyIdleEditor(ctx, r);
  if (EditOn(ctx, EditInCell(r) ? 1 : 0)) type_a_str(ctx, r, text);
}

void SSJVSetEditLine(SSContext* ctx, MoxData cell, const char* text, int32_t start, int32_t end) {
  // A negative start cancels the edit. The move to the given cell still takes place, and the
  // second test then returns before any text is loaded.
  if (start < 0) EditOff(ctx);
  if (cell)
    GotoPlace(ctx, WqIntFromArray(cell, 0), static_cast<int16_t>(WqIntFromArray(cell, 1)),
              static_cast<int16_t>(WqIntFromArray(cell, 2)), 1);
  if (start < 0) return;
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  if (!EditIsOpen(ctx->edit)) EditOn(ctx, 0);
  SetWinFlag(w, SSWinFlag::kEditTextChanged);
  SSEditLineRec* line = EditLineOf(w);
  for (SSEditLineRec* r : {line, &w->inCellEditor}) {
    r->cursor = 0;
    r->text[0] = '\0';
    r->marked = 0;
    type_a_str(ctx, r, text ? text : "");
    const int length = EditTextLength(r);
    // With 5 characters, an end of -1 puts the cursor at 0, 3 at 3 and 9 at 5.
    r->cursor = static_cast<int16_t>(end < 0 ? 0 : (end > length ? length : end));
  }
  if (start != end) {
    line->marked = 1;
    line->markStart = start;
    // The caller's end is exclusive and the mark's is inclusive: start 2 and end 5 mark characters
    // 2 to 4.
    line->markEnd = end - 1;
  }
}

void SplEditOn(SSContext* ctx, SSEditLineRec* r) {
  if (!EditOn(ctx, EditInCell(r) ? 1 : 0)) return;
  r->cursor = static_cast<int16_t>(EditTextLength(r));
  DrawEditCursorGivenPos(ctx, r, r->cursor);
  ctx->edit.textCursorMode = 1;
}

int OpClKey(SSContext* ctx, int32_t) {
  SSWindowRec* w = ctx->curWin;
  if (!w || EditIsOpen(ctx->edit)) return 0;
  const SSCoord at = w->currentCell;
  if (IsProtected(ctx, &at)) {
    bellmsg(ctx, kMsgCellProtected);
    return 0;
  }
  if (isSheetLocked(ctx, at.sheet)) {
    ssThrowSheetLockError(ctx, at.sheet);
    return 0;
  }
  SSEditLineRec* line = EditLineOf(w);
  SplEditOn(ctx, line);
  // SplEditOn moves just the cursor of the record it is given, so the in-cell record is brought to
  // the same position here.
  w->inCellEditor.cursor = line->cursor;
  return 0;
}

int HandleEditKeys(SSContext* ctx, SSEditLineRec* r, int32_t code) {
  if (!EditIsOpen(ctx->edit) || !r) return 0;
  if (!HandleEditLineKeyEvent(ctx, r, code)) return 0;
  // The selection is reported only after the key was handled; a refused key returns earlier.
  ssJavaSelectionNotify(ctx);
  return 1;
}

int CheckEditModeSanity(SSContext* ctx, const void* xEvent) {
  // 1 lets the event go on. That is so when no edit is open, or when the event's window belongs to
  // the window being edited.
  if (!EditIsOpen(ctx->edit)) return 1;
  const Window target = static_cast<const XEvent*>(xEvent)->xany.window;
  const int16_t host = WqATMWinFromXWin(target);
  for (int i = 0; ctx->windows && i < ctx->winCount; ++i) {
    const SSWindowRec& w = ctx->windows[i];
    if (w.hostWindow <= 0 || !w.live) continue;
    const bool match = target == w.lineEditor.window || target == w.inCellEditor.window ||
                       target == w.xWindow || (host > 0 && host == w.hostWindow);
    if (match && i == ctx->edit.winIndex) return 1;
  }
  return 0;
}

char* SSGetEditLineStr(SSContext*, SSEditLineRec* r) {
  const int length = EditTextLength(r);
  char* out = get_static_buffer(length + 1);
  if (!out) return nullptr;
  // The limit and its terminator.
  char local[kEditTextMax + 1];
  // Trimming works on a copy, so the record's own text and cursor stay valid while the edit goes
  // on.
  std::memcpy(local, r->text, static_cast<size_t>(length));
  local[length] = '\0';
  wtrim(nullptr, local, 2);
  WToMbStr(local, out);
  return out;
}

int SSBackSpaceEditLine(SSContext* ctx, SSEditLineRec* r) {
  if (!EditIsOpen(ctx->edit) || !EditDrawable(r) || r->cursor <= 0) return 0;
  ClearEditLineMarks(ctx, r, 0);
  EraseTextCursor(ctx, r);
  // Only the cursor steps back; no character is removed. It is erased at its old position before
  // the step and drawn at the new one after it.
  --r->cursor;
  DrawEditCursorGivenPos(ctx, r, r->cursor);
  updatePointModeInfo(ctx);
  return 0;
}

}  // namespace gridwork
