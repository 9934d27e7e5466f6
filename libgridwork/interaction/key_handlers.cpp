// The key handlers that live beside the key-binding table: clearing and
// deleting, copy and cut, the selection-extend mode, cancel, undo, the go-to
// keys, close, help, Return, accept-or-recalculate and pick.
#include <cstdio>
#include <string>

#include "display/paint/cell_cursor.h"
#include "display/paint/selection_highlight.h"
#include "display/window_sizing.h"
#include "formula/cell_info.h"
#include "formula/recalc/recalc.h"
#include "formula/recalc/volatile_lists.h"
#include "formula/typed_input.h"
#include "host/interpreter.h"
#include "interaction/arrow_keys.h"
#include "interaction/cell_hooks.h"
#include "interaction/cell_picks.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/goto_moves.h"
#include "interaction/host_windows.h"
#include "interaction/key_bindings.h"
#include "interaction/point_mode.h"
#include "interaction/work_events.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/preferences.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/chart_updates.h"
#include "objects/object_screen.h"
#include "restructure/copy_paste.h"

namespace gridwork {

namespace {

// Turns logical keys into calls on the edit, selection, undo and recalculation code. What a key
// does often depends on two states held in the context: an open edit and point mode. Escape, undo
// and recalculate leave point mode before they touch the edit or the document. Clearing and
// deleting run between UndoStart and UndoEnd, and the go-to keys scan, let CheckGoto follow up and
// then flag the edit line. Much of the drawing is only asked for through flags, which the message
// loop and the display pass act on later.
constexpr int kScanSection = 0;
constexpr int kScanFilled = 1;
constexpr int kScanMark = 51;
// The local cursor macros of "ss_syms".
constexpr int32_t kMacroMoveRight = 220;
constexpr int32_t kMacroStay = 219;
constexpr int32_t kMacroMoveDown = 221;

// Window number 0 means that no edit is open.
bool editing(const SSContext* ctx) { return ctx->edit.winNumber != 0; }

// Sets a document option only; nothing is drawn until the charts are next drawn, which is why
// CalcKey calls DrawGraphs right after it.
void redrawAllCharts(SSContext* ctx) {
  if (ctx->docGlobals) ctx->docGlobals->options |= docopt::kRedrawAllCharts;
}

void postCurrentCell(SSContext* ctx) {
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
}

// The cursor move of Return and the text typed before it, as macro lines.
void recordReturn(SSContext* ctx) {
  // Outside macro learning, or without a current window, nothing is recorded. With "12" in the
  // editor two lines result: type@("12") and then the cursor move.
  if (!IsMoxInLearnMode() || !TestFlag(ctx, ctxflag::kRecordMode) || !ctx->curWin) return;
  const char* entry = ctx->curWin->lineEditor.text;
  if (entry != nullptr && entry[0] != '\0')
    MoxRecord(MOX_RECORD_LINE, ("type@(\"" + ssFixString(ctx, entry) + "\")").c_str());
  // The same preference steers RetKey: 0 records macro 221, 1 records 220 and 2 records 219.
  const int32_t local = SSCursorMovement == 1   ? kMacroMoveRight
                        : SSCursorMovement == 2 ? kMacroStay
                                                : kMacroMoveDown;
  // The name may come back null, and a std::string must not be built from a null pointer.
  const char* name = MoxSymbolNameFromId(SSMoxMacroId(ctx, local), MoxLanguage);
  MoxRecord(MOX_RECORD_LINE, (std::string(name ? name : "") + "()").c_str());
}

}  // namespace

int DelKey(SSContext* ctx, int32_t) {
  UndoStart(ctx, SSUndoKind::kRemove);
  // ClrKey shares this call; the cell kind passed in decides between removing and blanking.
  ClearOrDelete(ctx, Kind(SSCellKind::kRemove));
  UndoEnd(ctx);
  return 1;
}

int ClrKey(SSContext* ctx, int32_t) {
  // Tested before UndoStart, so that a key press without a selection opens no undo step.
  if (InfoMarks(ctx, 1) == 0) return 0;
  UndoStart(ctx, SSUndoKind::kBlank);
  ClearOrDelete(ctx, Kind(SSCellKind::kClearBlank));
  UndoEnd(ctx);
  return 1;
}

int MovKey(SSContext* ctx, int32_t) {
  if (InfoMarks(ctx, 1) == 0) return 0;
  // Cut and copy differ only in this argument: 1 here, 0 in CopyKey.
  CopyMarked(ctx, 1);
  return 1;
}

int CopyKey(SSContext* ctx, int32_t) {
  if (InfoMarks(ctx, 1) == 0) return 0;
  CopyMarked(ctx, 0);
  return 1;
}

int MarkKey(SSContext* ctx, int32_t) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  // The old state is read before the flag is toggled, since everything below depends on whether
  // the mode is being entered or left.
  const bool was = TestFlag(ctx, ctxflag::kExtendMode);
  SetFlag(ctx, ctxflag::kExtendMode, !was);
  MarkMgr(ctx, was ? 1 : 0);
  const SSCoord c = w->currentCell;
  if (!was) {
    if (!editing(ctx)) return 1;
    // With an edit open, the current cell is also loaded as a pick: mode 3 on entering the extend
    // mode, mode 2 on leaving it.
    LoadPick(ctx, c.column, c.row, 3);
    return 0;
  }
  DrawOpen(ctx);
  if (!editing(ctx)) return 1;
  LoadPick(ctx, c.column, c.row, 2);
  const auto marks = static_cast<uint32_t>(w->selection);
  // Drops the last element of the selection array. The test for n > 0 keeps an empty array from
  // being asked for element -1.
  if (const int32_t n = zSizeArray(ctx, marks); n > 0) RmvElement(ctx, marks, n - 1);
  return 0;
}

int EscKey(SSContext* ctx, int32_t) {
  // Each press backs out one level: point mode first, with the edit left open, then the edit, and
  // only with no edit open the selection.
  if (!editing(ctx)) {
    MarksKill(ctx);
    return 1;
  }
  if (ssPointModeOn(ctx))
    PointOff(ctx);
  else
    EditOff(ctx);
  return 0;
}

int UndoKey(SSContext* ctx, int32_t) {
  // The undo journal is reached only when neither point mode nor an edit is open; before that the
  // key just ends the one or the other.
  if (ssPointModeOn(ctx)) {
    PointOff(ctx);
    return 0;
  }
  if (editing(ctx)) {
    EditOff(ctx);
    return 0;
  }
  if (Undo(ctx)) {
    // Only a successful undo drops the selection and repaints, as the marks may no longer fit the
    // restored cells.
    MarksKill(ctx);
    GorchWindow(ctx);
    redrawAllCharts(ctx);
  }
  return 1;
}

int CalcKey(SSContext* ctx, int32_t) {
  if (ssPointModeOn(ctx)) {
    PointOff(ctx);
    return 0;
  }
  // Must be read before AutoClose, which can end the edit and so change the answer.
  const bool typing = editing(ctx);
  // AutoClose runs in either case, but the recalculation needs its success and no edit open at the
  // key press. While typing, the key therefore only accepts the entry.
  if (AutoClose(ctx, EditingEditor(ctx)) != 0 && !typing && ctx->docGlobals) {
    // The cells of the kRandCells list are tagged first so that the ReCalc below takes them in.
    TagArrayObs(ctx, static_cast<uint32_t>(ctx->docGlobals->handles[handle::kRandCells]));
    ReCalc(ctx);
    redrawAllCharts(ctx);
    DrawGraphs(ctx);
  }
  return 1;
}

int PickKey(SSContext* ctx, int32_t) {
  if (!ctx->curWin) return 0;
  const SSCoord c = ctx->curWin->currentCell;
  if (editing(ctx)) {
    LoadPick(ctx, c.column, c.row, 2);
    return 0;
  }
  PickCell(ctx, c.column, c.row, c.sheet);
  return 1;
}

int GotoSection(SSContext* ctx, int32_t direction) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  // Values from 4 up mean the same move with the selection extended: 6 becomes direction 2 with
  // extend set.
  const bool extend = direction >= 4;
  if (extend) direction -= 4;
  int mark = 0;
  const SSCoord old = w->currentCell;
  // Must come before GotoScan, which moves the current cell; old is a copy for the same reason and
  // serves as the starting point of the extension.
  if (extend) mark = CoordInMark(ctx, &old);
  GotoScan(ctx, direction, kScanSection);
  if (extend) ssExtendSelection(ctx, mark, &old, &ctx->curWin->currentCell);
  CheckGoto(ctx, direction);
  if (extend) DspMarked(ctx);
  postCurrentCell(ctx);
  return 0;
}

int GotoGoto(SSContext* ctx, int32_t direction) {
  GotoScan(ctx, direction, kScanFilled);
  CheckGoto(ctx, direction);
  postCurrentCell(ctx);
  return 0;
}

int GotoMark(SSContext* ctx, int32_t direction) {
  // A scan that finds nothing is reported, yet CheckGoto and the edit-line refresh still follow.
  if (GotoScan(ctx, direction, kScanMark) == 0) infomsg(ctx, kMsgNoFurtherRange);
  CheckGoto(ctx, -9999);
  postCurrentCell(ctx);
  return 0;
}

int GotoHelp(SSContext*, int32_t) { return 0; }
int PostMenu(SSContext*, int32_t) { return 0; }
int ReadOnly(SSContext*, int32_t) { return 0; }

int ClosKey(SSContext* ctx, int32_t) {
  EditOff(ctx);
  // Only a request: SSUImain sees the flag at the start of a later turn and calls ShellExit there,
  // so the task does not end inside the key handler.
  SetFlag(ctx, ctxflag::kCloseRequest);
  return 1;
}

void HelpForCell(SSContext* ctx, int column, int32_t row, int sheet) {
  const uint32_t id = GetCell(ctx, column, row, sheet);
  const int kind = id != 0 ? ObjType(ctx, id) : 0;
  // Help is offered for kinds 104 to 117 and for cells flagged obsolete. The test for id 0 comes
  // first, so CellPtr is not called for an empty cell.
  const bool worth =
      id != 0 && ((kind >= 104 && kind <= 117) || (CellPtr(ctx, id)->flags & cellflag::kObsolete));
  // While an edit is open no help appears; the text is marked as changed and a pending refresh of
  // the edit line is withdrawn.
  if (editing(ctx)) {
    if (ctx->curWin) {
      SetWinFlag(ctx->curWin, SSWinFlag::kEditTextChanged);
      SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh, false);
    }
    return;
  }
  if (!worth) return;
  // SSCoord is filled row first, while this function takes the column first.
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  HelpOnStatus(ctx, &at);
}

int HelpKey(SSContext* ctx, int32_t) {
  if (!ctx->curWin) return 0;
  const SSCoord c = ctx->curWin->currentCell;
  HelpForCell(ctx, c.column, c.row, c.sheet);
  return 0;
}

int RetKey(SSContext* ctx, int32_t direction) {
  int result = 0;
  switch (SSCursorMovement) {
    case 0:
      result = SSUpDownKeys(ctx, 0, direction, 1, nullptr);
      break;
    case 1:
      result = SSLeftRightKeys(ctx, 0, direction, 1, nullptr);
      break;
    default:
      // Any other setting leaves the cursor where it is: Return then only closes an open edit, and
      // gives 0 when there is none.
      result = editing(ctx) ? AutoClose(ctx, EditingEditor(ctx)) : 0;
      break;
  }
  // Runs after the move or close, whatever its result, so the hook sees the state that Return has
  // left.
  SSCallBack(ctx, kHookAfterReturn, nullptr);
  recordReturn(ctx);
  return result;
}

int SSRedefWindowKey(SSContext* ctx, int32_t) { return SSRedefWindow(ctx); }

// The key passes no rectangle: the whole window is repainted by the next
// display pass.
int RegenKeyRow(SSContext* ctx, int32_t) {
  if (!ctx->curWin) return 0;
  SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  return 1;
}

int DrawGraphsKey(SSContext* ctx, int32_t) {
  DrawGraphs(ctx);
  return 0;
}

}  // namespace gridwork
