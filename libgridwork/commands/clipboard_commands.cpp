// The clipboard commands of macros (clipboard_commands.h). Copy and cut only
// note their source (a range, the selected object, the marked edit-line
// span) and claim the host's clipboard; the data moves when it is pasted.
// A macro's paste is not run inside the call: the request waits in the
// context's pendingPaste (a value of the sheet task) and a transfer message
// to the sheet's own task lets the message loop run it; a paste that ends
// with a message leaves its outcome there for the range function 14 to
// take. While the request runs, messages are deferred, never shown.
#include "commands/clipboard_commands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "commands/clipboard_commands.h"
#include "commands/command_table.h"
#include "display/formats/range_state.h"
#include "display/pointer_shapes.h"
#include "display/sheet_locks.h"
#include "formula/arrays/array_formulas.h"
#include "formula/command_prompt.h"
#include "formula/compiler/ref_text.h"
#include "formula/range_lists.h"
#include "host/memory.h"
#include "host/selection.h"
#include "host/tasks.h"
#include "host/texts.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/goto_moves.h"
#include "interaction/key_bindings.h"
#include "interaction/selection_text.h"
#include "model/doc_globals.h"
#include "model/java_client/java_notes.h"
#include "model/messages/macro_errors.h"
#include "model/plate_record.h"
#include "model/preferences.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "model/undo/undo_journal.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "objects/sheet_object.h"
#include "restructure/transfers.h"
#include "runtime/mb_strings.h"
#include "state/edit_state.h"

namespace gridwork {

namespace {

constexpr int kSourceRoom = 512;
constexpr int32_t kPasteRequest = 2;  // first word of the transfer body

// The text of A[0], or "" when it is absent or no text.
std::string FirstText(MoxData args) {
  // A first element that is not a text reads as "", so callers leave it to VfyPrompt to judge the
  // empty text.
  const MoxData first = WqArrayElement(args, 0);
  return WqIsString(first) ? std::string(WqStrPtrFromDataPtr(first)) : std::string();
}

// The source of a copy or cut: A[0] checked as exactly one reference, else
// the current selection's text.
std::string SourceText(SSContext* ctx, MoxData args, bool* given) {
  *given = WqArrayElement(args, 0) != 0;
  // A first element of the wrong type still counts as given: it is checked as "" and never
  // replaced by the selection.
  if (*given) {
    const std::string text = FirstText(args);
    if (const int32_t msg = VfyPrompt(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), 1))
      SSMoxAbort(ctx, msg, text.c_str(), nullptr);
    return text;
  }
  // Stays empty when there is no current window.
  char text[kSourceRoom + 1] = "";
  if (ctx->curWin != nullptr) DspOneMark(ctx, 1, 0, text, kSourceRoom);
  return text;
}

// Drops the noted edit-line text and object name, so a new copy or cut does not leave them beside
// its own source. clipRange is left alone. Both callers run SourceText first, so a bad reference
// aborts before anything is forgotten.
void ForgetNoted(SSContext* ctx) {
  SSTransferState& t = ctx->transfer;
  TaskFree(OwnerTask(ctx), t.copiedEditText);
  t.copiedEditText = nullptr;
  t.copiedObjectName[0] = '\0';
}

// "... '%s' ..." with the text put in, without printf.
void Status(SSContext* ctx, const char* format, const std::string& text) {
  // Only the first %s is replaced, and the text is never read as a format, so a percent sign in an
  // object name or range is shown as it is.
  std::string shown = XLT(format);
  if (const size_t at = shown.find("%s"); at != std::string::npos) shown.replace(at, 2, text);
  SSStatusMessage(ctx, shown.c_str());
}

void NoteObject(SSContext* ctx, const SSObject* o, const char* status) {
  ssRegisterGraphicObj(ctx, 1, o->type);
  std::strncpy(ctx->transfer.copiedObjectName, o->name, kObjTextMax);
  // strncpy writes no terminator when the name fills all kObjTextMax bytes, so it is set by hand.
  ctx->transfer.copiedObjectName[kObjTextMax] = '\0';
  Status(ctx, status, o->name);
}

// The copy source read from the text and clamped.
void ReadSource(SSContext* ctx, const std::string& text) {
  SSRange r{};
  Read1(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &r);
  ssVfyRange(ctx, &r);
  ctx->docGlobals->clipRange = r;
}

// The one slot that carries a paste through its stages, told apart by array size: two elements are
// a waiting request [code, args], three are a finished paste with its outcome in the last, and 0
// is nothing. Code that stores here must keep these sizes distinct.
MoxData& Pending(SSContext* ctx) { return ctx->transfer.pendingPaste; }

void DropPending(SSContext* ctx) {
  if (Pending(ctx) != 0) WqFreeData(Pending(ctx));
  Pending(ctx) = 0;
}

// The target's first cell made current for the paste, and put back after.
class CurrentAt {
 public:
  // Negative target coordinates become 0, so the current cell is always set to a real position.
  // With no current window the object does nothing.
  CurrentAt(SSContext* ctx, const SSRange& target) : w_(ctx->curWin) {
    if (w_ == nullptr) return;
    saved_ = w_->currentCell;
    w_->currentCell =
        SSCoord{std::max(target.firstRow, 0), std::max<int16_t>(target.firstColumn, 0),
                std::max<int16_t>(target.firstSheet, 0)};
  }
  // Restores through the window remembered at construction, so the right one is put back even if
  // the paste changes curWin. That window must outlive this object.
  ~CurrentAt() {
    if (w_ != nullptr) w_->currentCell = saved_;
  }
  CurrentAt(const CurrentAt&) = delete;
  CurrentAt& operator=(const CurrentAt&) = delete;

 private:
  SSWindowRec* w_;
  SSCoord saved_{};
};

// A paste of one request: 0, or the message id of a target that fails its
// check (the request then ends: *done is 1).
int32_t RunPaste(SSContext* ctx, MoxData args, int* done, bool special) {
  // Checks and reads the target, runs XferPaste there and asks for a redisplay once the paste is
  // done. The special form takes its mode and option from args 1 and 2; the plain form uses mode 3
  // when args 2 is nonzero and mode 0 otherwise.
  std::string text = FirstText(args);
  const int32_t msg =
      VfyPrompt(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), special ? 1 : 0);
  if (msg != 0) {
    *done = 1;
    return msg;
  }
  SSRange target{};
  Read1(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &target);
  ssVfyRange(ctx, &target);
  // Cut only after the full text has been checked and read, so target is unaffected; the shortened
  // text goes to XferPaste and the dialogs.
  text.resize(std::min<size_t>(text.size(), special ? 1024 : 1000));
  int result = 0;
  {
    // The braces end this object's life before the dialogs are poked and the redisplay flags set,
    // so those steps see the user's own current cell again.
    CurrentAt at(ctx, target);
    const int mode = special ? WqIntFromArray(args, 1) : (WqIntFromArray(args, 2) != 0 ? 3 : 0);
    const int option = special ? WqIntFromArray(args, 2) : 0;
    result = XferPaste(ctx, text.c_str(), ctx->docGlobals->clipState, mode, option, done);
  }
  // The paste is still waiting for data from elsewhere, so nothing is refreshed yet and the caller
  // keeps the request.
  if (*done == 0) return 0;
  ssPokeDialogs(ctx, 10301, text.c_str());
  SetDocFlag(ctx, docflag::kRedisplayPending);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (ctx->curWin != nullptr && !special) SetWinFlag(ctx->curWin, SSWinFlag::kEditLineRefresh);
  if (!special) SetFlag(ctx, ctxflag::kCellsChanged);
  return result;
}

// A text value of the sheet task.
MoxData TaskString(TaskId task, const char* text) {
  // The value is first built locally, then copied to the sheet task; only the task's copy survives
  // and is returned.
  const MoxData mine = WqMakeStrData(-1, text);
  const MoxData theirs = WqTaskCopyData(task, mine);
  WqFreeData(mine);
  return theirs;
}

// The outcome of a finished paste: [result], or [id, text, argument] of the
// message it deferred; 0 when it ended without either.
MoxData Outcome(SSContext* ctx, int32_t result) {
  const TaskId task = OwnerTask(ctx);
  // A nonzero result wins: the deferred message is then not looked at. A result of 12 gives the
  // one-element array [12].
  if (result != 0) return WqTaskAddIntToArray(task, WqTaskMakeArray(task, 1), 0, result);
  const SSPendingMacroError& e = ctx->display.pendingError;
  if (e.number == 0) return 0;
  MoxData a = WqTaskAddIntToArray(task, WqTaskMakeArray(task, 1), 0, e.number);
  // An empty text or argument is not written, so a reader must check slots 1 and 2 before using
  // them.
  if (e.text != nullptr && *e.text != '\0')
    a = WqTaskWriteArray(task, a, 1, TaskString(task, e.text));
  if (e.argument != nullptr && *e.argument != '\0')
    a = WqTaskWriteArray(task, a, 2, TaskString(task, e.argument));
  return a;
}

// Run before a paste, so an older message is not taken for its outcome, and again after Outcome
// has copied the strings. Both pointers are reset because the memory they named has been freed.
void ClearDeferred(SSContext* ctx) {
  SSPendingMacroError& e = ctx->display.pendingError;
  e.number = 0;
  TaskFree(OwnerTask(ctx), e.text);
  TaskFree(OwnerTask(ctx), e.argument);
  e.text = e.argument = nullptr;
}

}  // namespace

// Picks the first source that applies: a given reference, the marked span of an open edit line, a
// selected object, then the range read from the selection. A given reference skips the edit line
// and the objects altogether.
void SSMoxCopy(SSContext* ctx, MoxData args) {
  bool given = false;
  const std::string text = SourceText(ctx, args, &given);
  ForgetNoted(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  // 1 stands for a copy and 2 for a cut; RunPaste passes the value on to XferPaste.
  g->clipState = 1;
  SSWindowRec* w = ctx->curWin;
  if (!given && w != nullptr && EditIsOpen(ctx->edit)) {
    // While a cell is edited in place, the marks are in the window's in-cell editor, not in its
    // edit line.
    SSEditLineRec* r = WinFlag(w, SSWinFlag::kInCellEditing) ? &w->inCellEditor : EditLineOf(w);
    if (r->marked == 0)
      SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Nothing selected in editline"));
    static constexpr int32_t kTextTypes[] = {WqXA_STRING, WqXA_LENGTH, 0};
    WqRegisterSelectionAndConverters(1, w->hostWindow, kTextTypes);
    SSJVSetVariable(ctx, 18, 1);
    const int length = static_cast<int>(std::strlen(r->text));
    const int first = std::clamp(r->markStart, 0, length);
    // markEnd is inclusive, and the lower bound first - 1 allows an empty span. With five
    // characters and marks 1 and 3, the three characters at 1 to 3 are taken; with an empty line,
    // first is 0 and last is -1, so nothing is read.
    const int last = std::clamp(r->markEnd, first - 1, length - 1);
    const std::string span(r->text + first, r->text + last + 1);
    // Leaves four bytes for each source character plus a terminator; the resize below then trims
    // the string to the length WToMbStr returns.
    std::string converted(span.size() * 4 + 1, '\0');
    converted.resize(static_cast<size_t>(WToMbStr(span.c_str(), converted.data())));
    // Owned by the transfer state from here on and released by the next ForgetNoted.
    ctx->transfer.copiedEditText = TaskText(ctx, converted.c_str());
    return;
  }
  if (!given)
    for (int s = 0; s < g->sheetCount; ++s)
      for (uint32_t i = 0; i < g->sheets[s].objectCount; ++i) {
        // The first selected object in sheet order is noted and ends the command, so further
        // selected objects are ignored.
        const SSObject* o = g->sheets[s].objects[i];
        if (o == nullptr || (o->flags & objflag::kIncomplete) || !(o->flags & objflag::kSelected))
          continue;
        NoteObject(ctx, o, "Graphic Object '%s' noted for copying");
        return;
      }
  ssRegisterSelection(ctx, 1);
  UndoStart(ctx, SSUndoKind::kPasteCopy);
  ReadSource(ctx, text);
  Status(ctx, "Range '%s' noted for copying", text);
}

// Cuts nothing by itself: it checks that the source may be cut and notes it. For a range,
// clipState changes only after the sheet lock, array output and protection checks have all passed,
// so a refused range leaves the previous state.
void SSMoxCut(SSContext* ctx, MoxData args) {
  bool given = false;
  const std::string text = SourceText(ctx, args, &given);
  ForgetNoted(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  int locked = 0;
  for (int s = 0; s < g->sheetCount; ++s)
    for (uint32_t i = 0; i < g->sheets[s].objectCount; ++i) {
      const SSObject* o = g->sheets[s].objects[i];
      if (o == nullptr || (o->flags & objflag::kHidden)) continue;
      if (o->flags & objflag::kSelected) {
        if (o->flags & objflag::kLocked) {
          ++locked;
          continue;
        }
        g->clipState = 2;
        NoteObject(ctx, o, "Graphic Object '%s' noted for moving");
        return;
      }
      if (locked > 0) SSMoxAbort(ctx, 1, nullptr, XLT(" Graphic Object(s) is locked, did not cut"));
    }
  SSRange r{};
  Read1(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &r);
  ssVfyRange(ctx, &r);
  // Needs the clamped range, so it follows ssVfyRange; the array output check below works on the
  // same range.
  if (ssCheckRngForSheetLock(ctx, &r)) ssMoxThrowSheetLockError(ctx, -1);
  std::string arrayText;
  if (RangeContainsArrayOutput(ctx, &r, &arrayText))
    SSMoxAbort(ctx, 1, arrayText.c_str(), XLT("Did not cut, range to cut contains array output"));
  SSRangeList* list = ssConRngStr(ctx, text.c_str());
  int32_t protection = 0, visibility = 0;
  const int protectedCells =
      list != nullptr ? GetRangeProtection(ctx, list, &protection, &visibility, 0, 0) : 0;
  // The list is released before the protection test because the abort below would skip any later
  // cleanup; the answer is already held in protectedCells.
  ssFreeRngList(ctx, list);
  if (protectedCells != 0) SSMoxAbort(ctx, 1, text.c_str(), XLT("Range is protected ,did not cut"));
  g->clipState = 2;
  ssRegisterSelection(ctx, 1);
  ReadSource(ctx, text);
  Status(ctx, "Range '%s' noted for moving", text);
}

// Queues a paste and returns at once. A request still waiting, or an outcome nobody has taken, is
// dropped first, so only the latest paste counts.
void ssMoxDeferredPaste(SSContext* ctx, MoxData args, int32_t code) {
  DropPending(ctx);
  const TaskId task = OwnerTask(ctx);
  MoxData record = WqTaskAddIntToArray(task, WqTaskMakeArray(task, 2), 0, code);
  // The request outlives the macro call, so it gets its own copy of the arguments, owned by the
  // sheet task.
  record = WqTaskWriteArray(task, record, 1, WqTaskCopyData(task, args));
  Pending(ctx) = record;
  // Zeroed in full because the whole body is sent, although only its first word carries anything.
  unsigned char body[WQ_TRANSFER_BODY] = {};
  std::memcpy(body, &kPasteRequest, sizeof kPasteRequest);
  IPCXsendMes(2, task, body, WQ_TRANSFER_BODY, WQ_MSG_TRANSFER, DezoTopPidFromPid(task));
}

// Runs the waiting request and turns it into an outcome. An outcome record has three elements, so
// a second transfer message that finds one returns without running anything.
void clipboard::ssDoWinXferPaste(SSContext* ctx) {
  ++ctx->edit.changeCounter;
  const MoxData record = Pending(ctx);
  if (record == 0 || WqArraySize(record) != 2) return;
  SSPendingMacroError& e = ctx->display.pendingError;
  // Remembered and put back instead of being set to 0, so a command already running around this
  // one keeps its state.
  const int32_t running = e.commandRunning;
  ClearDeferred(ctx);
  e.commandRunning = 1;
  int done = 0;
  int32_t result = 0;
  // Taken from inside the record, which is why the record is dropped only after the paste has run.
  const MoxData args = WqArrayElement(record, 1);
  switch (WqIntFromArray(record, 0)) {
    case 1123:
      result = RunPaste(ctx, args, &done, false);
      break;
    case 1164:
      result = RunPaste(ctx, args, &done, true);
      break;
    default:
      // Marking it done makes the code below drop the request, so it cannot sit in the slot for
      // good.
      done = 1;
      break;  // a request nothing can run ends here
  }
  e.commandRunning = running;
  // The record stays pending, because ssDoWinXferIn reads the target from it when the data
  // arrives.
  if (done == 0) return;  // another task's data comes as a transfer in
  DropPending(ctx);
  if (const MoxData outcome = Outcome(ctx, result)) {
    const TaskId task = OwnerTask(ctx);
    // Only slot 2 is filled; the array is made three long so that ssTakePasteOutcome can tell it
    // from a request.
    Pending(ctx) = WqTaskWriteArray(task, WqTaskMakeArray(task, 3), 2, outcome);
  }
  // Must follow Outcome, which reads the message's strings; clearing them earlier would lose the
  // message.
  ClearDeferred(ctx);
  ssResetCurWin(ctx);
  if (DocFlag(ctx, docflag::kRedisplayPending)) {
    SSRepost(ctx, 1);
    WqAllowReschedule(THIMpid);
  }
}

// Takes in data sent by another task. When a macro's paste is waiting, the data goes to that
// request's target; otherwise it goes in at the current cell as it stands.
void clipboard::ssDoWinXferIn(SSContext* ctx, const void* body, int option) {
  ++ctx->edit.changeCounter;
  WqTransferRecord record{};
  // Copied out because body is raw bytes with no promised alignment; it must hold at least a whole
  // WqTransferRecord.
  std::memcpy(&record, body, sizeof record);
  const MoxData pending = Pending(ctx);
  if (pending == 0 || WqArraySize(pending) != 2) {
    SSnewXferIn(ctx, &record, option);
    return;
  }
  const std::string text = FirstText(WqArrayElement(pending, 1));
  if (VfyPrompt(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), 0) != 0) return;
  SSRange target{};
  Read1(ctx, static_cast<int>(SSPromptKind::kArea), text.c_str(), &target);
  {
    CurrentAt at(ctx, target);
    SSnewXferIn(ctx, &record, option);
  }
  // The request ends here without an outcome record, so ssTakePasteOutcome finds nothing for a
  // paste completed this way.
  DropPending(ctx);
}

// Hands over a finished paste's outcome once; a second call gives 0, as does a call while the
// request is still waiting. The copy is made before DropPending frees the record that holds the
// original.
MoxData ssTakePasteOutcome(SSContext* ctx) {
  const MoxData record = Pending(ctx);
  if (record == 0 || WqArraySize(record) != 3) return 0;
  const MoxData outcome = WqCopyData(WqArrayElement(record, 2));
  DropPending(ctx);
  return outcome;
}

// Puts a name into the edit line. With no edit open it starts a formula, so RATE becomes +RATE;
// with one open it acts only if the line already begins with + or =.
void SSMoxPasteName(SSContext* ctx, MoxData args) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  std::string name = FirstText(args).substr(0, 1096);
  std::string converted(name.size() + 1, '\0');
  converted.resize(static_cast<size_t>(MbToWStr(name.c_str(), converted.data())));
  SSEditLineRec* line = EditLineOf(w);
  std::string text;
  if (!EditIsOpen(ctx->edit)) {
    text = "+" + converted.substr(0, 1095);
  } else {
    if (line->text[0] != '+' && line->text[0] != '=') return;
    // The index of the character before the cursor; at the start of the line the first character
    // is used instead.
    const int before = line->cursor > 0 ? line->cursor - 1 : 0;
    const char c = line->text[before];
    // After an operator, an opening bracket or a comma the name goes in bare, otherwise a + joins
    // it: RATE after =SUM( stays RATE, after =A1 it becomes +RATE. The test for a zero byte is
    // needed because strchr also matches the string's terminator.
    text = std::strchr("#&(*+,-/<=>", c) != nullptr && c != '\0' ? converted : "+" + converted;
  }
  // The edit line and the in-cell editor are loaded with the same text, so the two do not drift
  // apart.
  LoadEditLine(ctx, line, text.c_str());
  LoadEditLine(ctx, &w->inCellEditor, text.c_str());
  if (EditIsOpen(ctx->edit)) ssPokeDialogs(ctx, 10306, ctx->textBufs[textbuf::kFullPath]);
}

void SSMoxGoUndo(SSContext* ctx) {
  if (ctx->curWin == nullptr) return;
  GotoUndo(ctx, 0);
  SSRepost(ctx, 1);
}

void SSMoxGoRedo(SSContext* ctx) {
  if (ctx->curWin == nullptr) return;
  GotoRedo(ctx, 0);
  SSRepost(ctx, 1);
}

// Gives a one-element array with the text of clipRange as last noted by ReadSource, or 0 when
// ssPasteSpecialAllowed refuses.
MoxData SSMoxGetClipBoardRng(SSContext* ctx) {
  if (!ssPasteSpecialAllowed(ctx)) return 0;
  return WqAddStrToArray(WqMakeArray(1), 0, getrngstr(ctx, ctx->docGlobals->clipRange).c_str());
}

namespace cmdentry {
MoxData SSMoxCopy(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxCopy(ctx, a[1]);
  return 0;
}
MoxData SSMoxCut(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxCut(ctx, a[1]);
  return 0;
}
MoxData SSMoxPaste(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  // The paste has not run when this returns 0, so the 0 says nothing of its success; the outcome
  // is picked up later through ssTakePasteOutcome. The code 1123 selects the plain form in
  // ssDoWinXferPaste.
  ssMoxDeferredPaste(ctx, a[1], 1123);
  return 0;
}
MoxData SSMoxPasteSpecial(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  // Same queue as the plain paste; 1164 makes ssDoWinXferPaste run the special form, which reads
  // its arguments differently.
  ssMoxDeferredPaste(ctx, a[1], 1164);
  return 0;
}
MoxData SSMoxPasteName(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxPasteName(ctx, a[1]);
  return 0;
}
MoxData SSMoxGetClipBoardRng(SSContext* ctx, int32_t, const SSMoxArgs&) {
  return gridwork::SSMoxGetClipBoardRng(ctx);
}
MoxData SSMoxGoUndo(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxGoUndo(ctx);
  return 0;
}
MoxData SSMoxGoRedo(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxGoRedo(ctx);
  return 0;
}
// Only an integer changes the setting.
MoxData SSMoxSetMovePreference(SSContext*, int32_t, const SSMoxArgs& a) {
  if (WqIsInt(a[1])) SSMoveUsingRangeSides = WqIntFromDataPtr(a[1]) != 0 ? 1 : 0;
  return 0;
}
MoxData SSExitClipboard(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSExitClipboard(ctx);
  return 0;
}
MoxData SSMoxSetDragCopyPaste(SSContext*, int32_t, const SSMoxArgs& a) {
  // The setting comes from the first element of an array and is stored as given, narrowed to 16
  // bits, not reduced to 0 or 1 as the move preference is.
  SSdragCopyPaste = static_cast<int16_t>(WqIntFromArray(a[1], 0));
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
