// Opening, cancelling and accepting an entry, and posting the current cell
// (edit_session.h).
#include "interaction/edit_line/edit_session.h"

#include <cstring>
#include <string>

#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/window_clearing.h"
#include "display/sheet_locks.h"
#include "formula/arrays/array_formulas.h"
#include "formula/compiler/ref_text.h"
#include "formula/typed_input.h"
#include "host/interpreter.h"
#include "host/texts.h"
#include "interaction/cell_hooks.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/cell_entry_text.h"
#include "interaction/edit_line/edit_buttons.h"
#include "interaction/edit_line/edit_drawing.h"
#include "interaction/edit_line/edit_layout.h"
#include "interaction/edit_line/edit_neighbours.h"
#include "interaction/edit_line/edit_strip.h"
#include "interaction/edit_line/edit_text.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "interaction/message_loop.h"
#include "interaction/point_mode.h"
#include "model/cell_store.h"
#include "model/messages/macro_errors.h"
#include "model/messages/messages.h"
#include "model/object_heap.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "runtime/mb_strings.h"

namespace gridwork {
namespace {

// The window's view as the view text keeps it: sheet prefix and name, one
// trailing ':' removed.
void KeepViewText(SSContext* ctx, SSWindowRec* w) {
  char* out = ctx->edit.viewTextAtStart;
  // The buffer is emptied first, so a view that is not a valid object leaves an empty text instead
  // of the one from the last edit.
  out[0] = '\0';
  if (IsValidObj(ctx, static_cast<uint32_t>(w->view)))
    getviewstr(ctx, out, kEditViewTextBytes,
               static_cast<const SSView*>(ObjPtr(ctx, static_cast<uint32_t>(w->view))), true);
  const size_t n = std::strlen(out);
  if (n > 0 && out[n - 1] == ':') out[n - 1] = '\0';
}

}  // namespace

int EditOn(SSContext* ctx, int inCell) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  const SSCoord at = w->currentCell;
  // All refusals come before any state changes, so a 0 from here leaves the window and ctx->edit
  // as they were. Array output, a locked sheet and a protected cell are told apart by their
  // messages.
  if (!CellIsEditable(ctx, GetCell(ctx, at.column, at.row, at.sheet))) {
    SSBellMsg(ctx, kMsgCellProtected, getstrcord(ctx, at).c_str(), XLT(kArrayOutputText));
    return 0;
  }
  if (isSheetLocked(ctx, at.sheet)) {
    ssThrowSheetLockError(ctx, at.sheet);
    return 0;
  }
  if (IsProtected(ctx, &at)) {
    bellmsg(ctx, kMsgCellProtected);
    return 0;
  }
  SSEditLineRec* line = EditLineOf(w);
  SSEditLineRec* cell = &w->inCellEditor;
  if (!EditEnabled(line) && !EditEnabled(cell)) return 0;
  SSDrawButtons(ctx);
  // The open-cell cursor is taken down before the edit state changes and drawn again by DrawOpen
  // once the new state is in place.
  UnDrawOpen(ctx, 1);
  SSInCellEditUp(ctx);
  SetWinFlag(w, SSWinFlag::kEditLineRefresh);
  SetPointOff(ctx);
  ctx->edit.winIndex = ctx->curWinNum;
  // The number is the index plus one, which leaves 0 free to mean that no window is being edited;
  // EditOff puts 0 and -1 back.
  ctx->edit.winNumber = static_cast<uint16_t>(ctx->curWinNum + 1);
  // The cell, the scroll position and the view are kept because the user can move away while the
  // edit is open; EditOff compares with them to go back.
  w->editStartCell = at;
  w->editStartTopLeft = w->topLeft;
  ctx->edit.viewAtStart = w->view;
  ssPokeDialogs(ctx, 10304, "On");
  DrawOpen(ctx);
  w->openCell = at;
  KeepViewText(ctx, w);
  SetWinFlag(w, SSWinFlag::kEditTextChanged);
  SetWinFlag(w, SSWinFlag::kEditing);
  // A request for in-cell editing counts only when that editor is enabled. Otherwise the flag is
  // cleared, and EditingEditor answers with the edit line.
  SetWinFlag(w, SSWinFlag::kInCellEditing, inCell && EditEnabled(cell));
  ssSetEditLineMode(ctx, EditEnabled(line), EditEnabled(cell), 1);
  GetArrayRange(ctx, &at, &ctx->edit.arrayRange);
  if (w->currentCell.column < 0) w->currentCell.column = 0;
  if (w->currentCell.row < 0) w->currentCell.row = 0;
  if (w->currentCell.sheet < 0) w->currentCell.sheet = 0;
  return 1;
}

void EditOff(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  // Without an open edit this does nothing, so callers need not test first.
  if (!w || !EditIsOpen(ctx->edit)) return;
  UnDrawOpen(ctx, 1);
  PointOff(ctx);
  SetWinFlag(w, SSWinFlag::kEditLineRefresh);
  // Both fields are reset before the view is restored, so the macro call below already finds the
  // edit ended.
  ctx->edit.winNumber = 0;
  ctx->edit.winIndex = -1;
  SetWinFlag(w, SSWinFlag::kEditing, false);
  ssPokeDialogs(ctx, 10304, "Off");
  // When another view is showing, the one from the start is brought back by its text. The scroll
  // position is compared only when the view is still the same.
  if (w->view != ctx->edit.viewAtStart) {
    MoxData arg = WqMakeStrData(-1, ctx->edit.viewTextAtStart);
    MoxData result = 0;
    MoxCallByName("ss_set_sheet@", &result, 1, arg);
    WqFreeData(arg);
    WqFreeData(result);
    SetWinFlag(w, SSWinFlag::kEditTextChanged);
  } else if (w->topLeft.row != w->editStartTopLeft.row ||
             w->topLeft.column != w->editStartTopLeft.column) {
    w->topLeft.row = w->editStartTopLeft.row;
    w->topLeft.column = w->editStartTopLeft.column;
    ClearScreenAndDraw(ctx);
    SetFlag(ctx, ctxflag::kDisplayWanted);
    SetWinFlag(w, SSWinFlag::kEditTextChanged);
  }
  EditLineOff(ctx, EditLineOf(w));
  EditLineOff(ctx, &w->inCellEditor);
  // The flag is cleared only after both records have been shut down and their texts emptied.
  SetWinFlag(w, SSWinFlag::kInCellEditing, false);
  DrawOpen(ctx);
}

// Answers 2 when there was nothing to store (no edit in this window, unchanged text, or a window
// closed by the hook), 1 when the entry is finished and the edit closed, and 0 when LoadCell did
// not take the text.
int AutoClose(SSContext* ctx, SSEditLineRec* r) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !EditIsOpen(ctx->edit) || ctx->edit.winIndex != ctx->curWinNum) return 2;
  if (!r) r = EditLineOf(w);
  SSCoord kept = w->currentCell;
  // Unchanged text is dropped like a cancel: no hook runs and no undo step is opened.
  if (!WinFlag(w, SSWinFlag::kEditTextChanged)) {
    EditOff(ctx);
    return 2;
  }
  WarnReadOnly(ctx);
  char text[kEditTextMax + 1];
  // The text is copied out before the hook runs, since EditOff empties the record.
  WToMbStr(r->text, text);
  // The load-cell hook runs before the entry is stored, and takes it when it
  // writes the cell itself.
  if (text[0] != '\0') {
    // After pointing into another sheet, the entry still belongs to the cell where it was opened.
    const SSCoord target = w->currentCell.sheet != w->openCell.sheet ? w->openCell : kept;
    if (SSPreEntryHook(ctx, target, text) != 0) {
      EditOff(ctx);
      return 1;
    }
    // w may no longer exist at this point, so the pointer is only compared and nothing is read
    // through it.
    if (ctx->curWin != w) {  // the hook closed the window
      SSEndEntryHook(ctx);
      return 2;
    }
  }
  // The destructor runs SSEndEntryHook on every return from here on, so the paths below need no
  // call of their own.
  struct EndHook {
    SSContext* ctx;
    ~EndHook() { SSEndEntryHook(ctx); }
  } endHook{ctx};
  UndoStart(ctx, SSUndoKind::kEntry);
  // The window's position returns to the opened cell before anything is stored, and kept follows,
  // so a rejected entry is also set back to that cell.
  if (w->currentCell.sheet != w->openCell.sheet) kept = w->currentCell = w->openCell;
  NoteOpenCell(ctx, &w->currentCell);
  if (text[0] == '\0') {
    // An emptied editor stores an empty string and skips LoadCell altogether.
    PutStr(ctx, "");
    EditOff(ctx);
    UndoEnd(ctx);
    return 1;
  }
  ++ctx->edit.changeCounter;
  if (LoadCell(ctx, text) != 0) {
    EditOff(ctx);
    UndoEnd(ctx);
    return 1;
  }
  // LoadCell may have moved the position. The edit normally stays open for correction, with the
  // cursor put at the same index in both editors.
  w->currentCell = kept;
  ctx->edit.textCursorMode = 1;
  DrawEditCursorGivenPos(ctx, r, r->cursor);
  if (SSEditLineRec* partner = EditPartner(ctx, r)) {
    partner->cursor = r->cursor;
    DrawEditCursorGivenPos(ctx, partner, partner->cursor);
  }
  if (ctx->cells.errorCode != 0) EditOff(ctx);
  UndoStart(ctx, SSUndoKind::kNone);
  UndoEnd(ctx);
  return 0;
}

void PostFrd(SSContext* ctx, int force) {
  SSWindowRec* w = ctx->curWin;
  if (!w || w->hostWindow <= 0) return;
  const bool open = EditIsOpen(ctx->edit);
  const bool pending = WinFlag(w, SSWinFlag::kEditLineRefresh);
  // Without force, only a window with a refresh pending and no open edit is posted, so typed text
  // is not overwritten.
  if (!force && (open || !pending)) return;
  SSEditLineRec* line = EditLineOf(w);
  if (pending || force) {
    WrtEntry(ctx, 0);
    // entryText holds the address directly followed by the cell's text, split by entryAddrLength:
    // "A1Total" with a length of 2 gives "A1" and "Total". During an edit only the address is
    // taken from it.
    if (!open) MbToWStr(w->entryText + w->entryAddrLength, line->text);
    char address[kEntryTextBytes];
    MbnToWStr(w->entryText, address, w->entryAddrLength);
    address[w->entryAddrLength] = '\0';
    display_cellstr(ctx, line, address);
  }
  // The address is already shown by now. The refresh flag stays set on this return, so a later
  // call can still bring the text up to date.
  if (ctx->edit.postSuppressed) return;
  ClearEditLineMarks(ctx, line, 1);
  // An empty text takes one line and need not be measured.
  int lines = line->text[0] ? getStrHeightInLines(ctx, line, line->text, 1) : 1;
  if (lines < 1) lines = 1;
  if (EditEnabled(line) && line->window && !(line->flags & editflag::kUnmapped)) {
    // The area is measured with the old line count, since that is what still stands on the screen.
    const int area = line->lineHeight * line->lineCount;
    if (lines != line->lineCount) {
      edit_clear_block(ctx, line, line->leftMargin, 0, line->windowWidth, area);
      display_editstr(ctx, line, line->text);
      // This also stores the new line count and rebuilds the table, which is why the path returns
      // without reaching the update at the end.
      ExpandShrinkEditLine(ctx, line, line->lineCount, lines, lines > line->lineCount);
      SetWinFlag(w, SSWinFlag::kEditLineRefresh, false);
      return;
    }
    if (pending) {
      edit_clear_block(ctx, line, line->leftMargin, 0, line->windowWidth, area);
      display_editstr(ctx, line, line->text);
    }
  }
  // The table and the line count are kept current even when the edit line is disabled or unmapped,
  // as position mapping reads them.
  UpdateLineInfo(ctx, line, lines);
  line->lineCount = lines;
  SetWinFlag(w, SSWinFlag::kEditLineRefresh, false);
}

SSEditLineRec* EditingEditor(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return nullptr;
  return WinFlag(w, SSWinFlag::kInCellEditing) ? &w->inCellEditor : EditLineOf(w);
}

void RegenEditLine(SSContext* ctx, SSEditLineRec* r) {
  display_editline(ctx, r, r->leftMargin, r->topMargin, r->windowWidth, r->windowHeight);
}

}  // namespace gridwork
