// Edit-line and cursor commands of macros. Both editors of a window hold
// the same text; the commands work on the one that has the focus (the
// in-cell editor while it edits) and keep the other in step.
#include "commands/edit_line_commands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "commands/command_table.h"
#include "display/pointer_shapes.h"
#include "formula/typed_input.h"
#include "host/texts.h"
#include "host/x11.h"
#include "interaction/cell_picks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/edit_strip.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/key_bindings.h"
#include "interaction/point_mode.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_life.h"
#include "objects/object_screen.h"
#include "state/edit_state.h"
#include "state/line_editor.h"

namespace gridwork {
namespace {

constexpr int kRubberBandStroke = 4;
// Kept as a string because LoadEditLine takes text, so the break goes in the way typed text does.
constexpr char kLineBreak[] = "\xA0";

// Null when there is no current window, so callers test the result before using it. While a cell
// is open EditingEditor makes the choice; otherwise it is the window's edit line.
SSEditLineRec* ActiveEditor(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return nullptr;
  if (EditIsOpen(ctx->edit)) return EditingEditor(ctx);
  return EditLineOf(w);
}

bool Shown(const SSEditLineRec& r) { return (r.flags & kEditorShown) != 0; }
void SetShown(SSEditLineRec& r, bool on) {
  r.flags = on ? (r.flags | kEditorShown) : (r.flags & ~kEditorShown);
}

// Marks start..end (inclusive) in both editors.
void MarkBoth(SSContext* ctx, SSEditLineRec* r, int start, int end) {
  // There may be no partner, hence the null test. The end is bounded by each editor's own last
  // character, as their lengths can differ: end 9 in a text of 5 characters marks up to index 4.
  // An empty text gives end 0, not -1.
  for (SSEditLineRec* e : {r, EditPartner(ctx, r)})
    if (e) SelectEditLineText(ctx, e, start, std::min(end, std::max(EditTextLength(e) - 1, 0)));
}

}  // namespace

void SSMoxLogicalKey(SSContext* ctx, MoxData args) {
  const MoxData key = WqArrayElement(args, 0);
  const int32_t code = WqIntFromArray(args, 0);
  // Flags count only when the key code is an integer and a second element exists; otherwise they
  // are 0 and the key is handled as a plain one.
  const int32_t flags =
      key != 0 && WqIsInt(key) && WqArraySize(args) > 1 ? WqIntFromArray(args, 1) : 0;
  SSWindowRec* w = ctx->curWin;
  // Set for the time the key is being handled and cleared on the last line, so the handlers called
  // in between can see it.
  SetFlag(ctx, ctxflag::kKeyFromMacro, (flags & 1) != 0);
  if ((flags & 1) != 0 && !EditIsOpen(ctx->edit) && w) {
    // A copy, so that LoadCell is not handed a pointer into the editor's own buffer.
    const std::string text = EditLineOf(w)->text;
    LoadCell(ctx, text.c_str());
  }
  // The open edit gets the key first. A result of 0 means it did not take the key, which then goes
  // to the general handler below.
  if (EditIsOpen(ctx->edit) && HandleEditKeys(ctx, ActiveEditor(ctx), code) != 0) {
    SetFlag(ctx, ctxflag::kExtendMode, false);  // as a noted or put mark ends it
  } else if (SSHandleLogicalKeyEvent(ctx, code) != 0) {
    SetFlag(ctx, ctxflag::kDisplayWanted);
  } else {
    // Neither handler took the key.
    SSRepost(ctx, 1);
    WqFlush();
  }
  SetFlag(ctx, ctxflag::kKeyFromMacro, false);
}

MoxData SSMoxEditLine(SSContext* ctx, MoxData args) {
  SSEditLineRec* r = ActiveEditor(ctx);
  // The deletion comes before the test below, so the result describes the text that is left. It
  // does not depend on a cell being open.
  if (r && WqIntFromArray(args, 0) != 0) SSBackSpaceEditLine(ctx, r);
  int empty = 1;
  if (r && EditIsOpen(ctx->edit)) {
    const char* text = SSGetEditLineStr(ctx, r);
    while (text && (*text == ' ' || *text == '\t')) ++text;
    // The loop stopped at the first character that is neither space nor tab. Two spaces and a tab
    // end at the terminator and give 1; a space and then "a" gives 0.
    empty = text == nullptr || *text == '\0' ? 1 : 0;
  }
  return WqAddIntToArray(WqMakeArray(0), 0, empty);
}

MoxData SSMoxEditlineState(SSContext* ctx, MoxData operation, MoxData state) {
  SSWindowRec* w = ctx->curWin;
  // A missing or non-numeric operation becomes 0, which matches neither branch and returns null.
  const int32_t op = operation != 0 && WqIsNumber(operation) ? WqIntFromDataPtr(operation) : 0;
  if (!w) return 0;
  if (op == 1) {
    MoxData out = WqAddIntToArray(WqMakeArray(0), 0, Shown(w->lineEditor) ? 1 : 0);
    return WqAddIntToArray(out, 1, Shown(w->inCellEditor) ? 1 : 0);
  }
  if (op != 2) return 0;
  // Tested before either flag changes. Reading with operation 1 is allowed while a cell is open.
  if (EditIsOpen(ctx->edit))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr,
               XLT("Cannot change the state of the editline in edit mode"));
  // Without a state array nothing changes and the window is not rebuilt.
  if (state == 0 || !WqIsArray(state)) return 0;
  const bool line = WqIntFromArray(state, 0) != 0;
  SetShown(w->lineEditor, line);
  SetShown(w->inCellEditor, WqIntFromArray(state, 1) != 0);
  const int address = WinFlag(w, SSWinFlag::kHeadersHidden) ? 0 : 1;
  // Only the edit line's visibility is new here. The other parts are passed as they stand now, so
  // the rebuild keeps them; plates are asked for only when the host window id is positive.
  ssReBuildMainWindow(ctx, w, TestFlag(ctx, ctxflag::kEditWindowShown) ? 1 : 0, line ? 1 : 0,
                      address, address, w->hostWindow > 0 ? WqWindowHasPlates(w->hostWindow) : 0,
                      WinFlag(w, SSWinFlag::kTabsHidden) ? 0 : 1, 1);
  // Carries the edit line's state alone, not the in-cell editor's.
  if (ssInJavaMode(ctx)) SSJVSetVariable(ctx, 6, line ? 1 : 0);
  return 0;
}

void SSMoxLoadEditLine(SSContext* ctx, MoxData args) {
  SSEditLineRec* r = ActiveEditor(ctx);
  if (!r) return;
  const char* given = WqStrPtrFromArray(args, 0);
  const std::string text = given ? given : "";
  // Both are offsets from the cursor as it was before the text went in, and end is exclusive.
  int32_t start = WqIntFromArray(args, 1), end = WqIntFromArray(args, 2);
  // Saved before loading, because the span, the other editor's insertion point and the template's
  // argument all count from it.
  const int cursor = r->cursor;
  // Both editors take the text (the loader types into the one it is given).
  LoadEditLine(ctx, r, text.c_str());
  if (!ctx->curWin) return;
  // Looked up again because the choice depends on whether a cell is open, which may differ after
  // the load.
  r = ActiveEditor(ctx);
  if (SSEditLineRec* other = EditPartner(ctx, r); other && EditIsOpen(ctx->edit)) {
    // The partner inserts at the same place, or at its end if its text is shorter.
    other->cursor = static_cast<int16_t>(std::min(cursor, EditTextLength(other)));
    LoadEditLine(ctx, other, text.c_str());
  }
  const int length = EditTextLength(r);
  // Cursor 3 with start 1 and end 4 in a text of 20 gives 4 and 7, and marks characters 4 to 6.
  // When both are 0 no span was asked for, and the template case below applies.
  if (start != 0 || end != 0) {
    // A macro's span is bounded by the text it lands in.
    start = std::clamp(start + cursor, 0, length);
    end = std::clamp(end + cursor, 0, length);
    // An empty or reversed span only places the cursor.
    if (start >= end) {
      SetCursorAtIndex(ctx, r, start);
      updatePointModeInfo(ctx);
      return;
    }
    MarkBoth(ctx, r, start, end - 1);
    return;
  }
  // A function template: its first argument is marked for overtyping.
  const size_t open = text.find('(');
  if (open == std::string::npos) return;
  // Index of the character after the parenthesis in the whole text: "SUM(a,b)" loaded at cursor 1
  // has its parenthesis at 3, so this is 5, the "a".
  const int at = cursor + static_cast<int>(open) + 1;
  // Nothing follows the parenthesis, so there is no argument to mark.
  if (at >= length) return;
  // The comma stands in for an unset separator, since a zero byte would end the list early and
  // lose the closing parenthesis.
  const char delimiters[] = {'(', ctx->argSeparator ? ctx->argSeparator : ',', ')', '\0'};
  int s = 0, e = 0;
  if (get_bound_ptrs(ctx, r->text, length, &s, &e, at, delimiters) == 0) return;
  MarkBoth(ctx, r, s, e);
}

void SSMoxEnterEditMode(SSContext* ctx) {
  OpClKey(ctx, 0);
  ssJavaSelectionNotify(ctx);
}

void SSMoxSetEditSize(SSContext* ctx, MoxData args) {
  // Goes to the edit line even when the in-cell editor has the focus.
  if (SSWindowRec* w = ctx->curWin) EditLineOf(w)->fontSize = WqIntFromArray(args, 0);
}

void SSMoxInsertLineBreak(SSContext* ctx) {
  if (SSEditLineRec* r = ActiveEditor(ctx)) LoadEditLine(ctx, r, kLineBreak);
}

void SSMoxSetCellCursorDirection(SSContext* ctx, MoxData args, int onlyWhenGiven) {
  // With onlyWhenGiven, a missing, non-array or empty argument leaves the present movement alone.
  if (onlyWhenGiven && (args == 0 || !WqIsArray(args) || WqArraySize(args) < 1)) return;
  set_cursormovement(ctx, WqIntFromArray(args, 0));
}

void SSMoxInitStrokeSelectMode(SSContext* ctx) {
  // Other stroke modes are left running.
  if (ctx->screen.strokeMode != kRubberBandStroke) return;
  // The rubber band's object is the objects' to take down (least body).
  SSHideDeleteObj(ctx, nullptr, 1);
  ctx->screen.strokeMode = 0;
  SSStatusMessage(ctx, "");
  SSResetPointer(ctx);
  WqFlush();
}

void SSMoxSelectArrayFormulaRange(SSContext* ctx) {
  if (SSWindowRec* w = ctx->curWin) SelectArrayOutPutRange(ctx, &w->currentCell);
}

namespace cmdentry {
// In these entries args[1] is the macro's first argument. Commands without a result return 0.
MoxData SSMoxLogicalKey(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxLogicalKey(ctx, args[1]);
  return 0;
}
MoxData SSMoxEditLine(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxEditLine(ctx, args[1]);
}
MoxData SSMoxEditlineState(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  return gridwork::SSMoxEditlineState(ctx, args[1], args[2]);
}
MoxData SSMoxLoadEditLine(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxLoadEditLine(ctx, args[1]);
  return 0;
}
MoxData SSMoxEnterEditMode(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxEnterEditMode(ctx);
  return 0;
}
MoxData SSMoxSetEditSize(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetEditSize(ctx, args[1]);
  return 0;
}
MoxData SSMoxInsertLineBreak(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxInsertLineBreak(ctx);
  return 0;
}
MoxData SSMoxSetCellCursorDirection(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetCellCursorDirection(ctx, args[1], 0);
  return 0;
}
// Differs from the entry above only in the last argument: here a call without a movement changes
// nothing.
MoxData SSMoxSetCursorMovement(SSContext* ctx, int32_t, const SSMoxArgs& args) {
  gridwork::SSMoxSetCellCursorDirection(ctx, args[1], 1);
  return 0;
}
MoxData SSMoxInitStrokeSelectMode(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxInitStrokeSelectMode(ctx);
  return 0;
}
MoxData SSMoxSelectArrayFormulaRange(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxSelectArrayFormulaRange(ctx);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
