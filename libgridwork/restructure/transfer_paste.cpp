// Paste through the transfer service: this task's own copy is pasted
// directly (a copy over every listed target, a cut moved to the first);
// another owner's clipboard is asked for in a fixed order of preferred types.
#include <algorithm>
#include <cstring>

#include "display/column_widths.h"
#include "display/row_col_sizes.h"
#include "formula/command_prompt.h"
#include "formula/range_lists.h"
#include "formula/recalc/timer_list.h"
#include "formula/typed_input.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/range_overlap.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "restructure/cell_moves.h"
#include "restructure/copy_paste.h"
#include "restructure/object_transfers.h"
#include "restructure/transfers.h"

namespace gridwork {

namespace {

// Carries out a paste, choosing first by who owns the clipboard. When this task does, XferPaste
// works from what the copy noted, in the order edit-line text, object, then cell range by
// clipState; otherwise it asks the owner and hands on what arrives, sheet files to pasteSheetFile
// and the rest to SSnewXferIn. ssPasteOtherSelection does the like for the primary selection at
// the current cell. The cell pastes clear moves.refInvalidated before they change anything, so
// that pasteOutcome, where it is used, reports on that one paste.
constexpr int kRefsLost = 20689;

// The text task block of the deferred error, replaced.
void setPendingText(SSContext* ctx, char** slot, const char* text) {
  // The old block goes first, so text must not point into it. If the allocation fails, the slot is
  // left null.
  TaskFree(OwnerTask(ctx), *slot);
  const size_t n = std::strlen(text);
  *slot = static_cast<char*>(TaskAlloc(OwnerTask(ctx), n + 1));
  if (*slot != nullptr) std::memcpy(*slot, text, n + 1);
}

void queueRowHeights(SSContext* ctx, int32_t first, int32_t last, int sheet) {
  if (!SSAutoResizeRows) return;
  SSRange rows{first, last, 0, static_cast<int16_t>(sheet), 0, static_cast<int16_t>(sheet)};
  limitTheRange(&rows);
  AutoResizeRows(ctx, &rows);
}

// After a paste: the overwrite warning, or the lost references.
int pasteOutcome(SSContext* ctx) {
  ctx->transfer.lastOverwriteWarning = WarnOverPut(ctx);
  // Lost references are reported only when no overwrite warning came back; with a warning the
  // result is 0 even if references were lost.
  return ctx->transfer.lastOverwriteWarning == 0 && ctx->moves.refInvalidated != 0 ? kRefsLost : 0;
}

// The edit-line text copied: into the open editors, or the current cell's
// entry under undo kind 1.
void pasteEditText(SSContext* ctx, const char* text) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  if (EditIsOpen(ctx->edit)) {
    FrontLoadEditLine(ctx, EditLineOf(w), text);
    FrontLoadEditLine(ctx, &w->inCellEditor, text);
    return;
  }
  UndoStart(ctx, static_cast<int>(SSUndoKind::kEntry));
  NoteOpenCell(ctx, &w->currentCell);
  LoadCell(ctx, text);
  UndoEnd(ctx);
}

int pasteCopy(SSContext* ctx, const char* targets, int pasteMode, int transpose) {
  const SSRange& source = ctx->docGlobals->clipRange;
  UndoStart(ctx, static_cast<int>(SSUndoKind::kPasteCopy));
  ctx->moves.refInvalidated = 0;
  // One less than the number of rows: source rows 2 to 5 give 3.
  const int32_t height = source.lastRow - source.firstRow;
  int32_t lowest = kMaxRows, highest = -1;
  int sheet = 0;
  SSRange previous{};
  bool first = true;
  int position = 0;
  SSRange range{};
  while (ReadPrompt(ctx, 0, targets, &range, &position) == kPromptItem) {
    ssVfyRange(ctx, &range);
    // Compared with the last range pasted, not with all earlier ones; a skipped range does not
    // replace it.
    if (!first && RngInRng(ctx, &range, &previous) != 0) continue;
    MultiPaste(ctx, &range, pasteMode, transpose);
    previous = range;
    first = false;
    lowest = std::min(lowest, range.firstRow);
    // A target smaller than the source counts for the source's full height: row 10 alone, with
    // height 3, makes highest 13.
    highest = std::max({highest, range.lastRow, range.firstRow + height});
    sheet = range.firstSheet;
  }
  UndoEnd(ctx);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  // highest is still -1 when the list gave no target, and then no row needs a new height.
  if (highest >= 0) queueRowHeights(ctx, lowest, highest, sheet);
  return pasteOutcome(ctx);
}

int pasteCut(SSContext* ctx, const char* targets, int pasteMode) {
  UndoStart(ctx, static_cast<int>(SSUndoKind::kPasteCut));
  NoteMarks(ctx);
  ctx->moves.refInvalidated = 0;
  SSRange range{};
  int position = 0;
  bool moved = false;
  // One read, not a loop: a cut is moved to one place, so later targets are ignored.
  if (ReadPrompt(ctx, 0, targets, &range, &position) == kPromptItem) {
    ssVfyRange(ctx, &range);
    moved = PasteCut(ctx, &range, pasteMode) != 0;
  }
  // When nothing moved, the step is started again as kNone before it is closed, so that it does
  // not stay marked as a cut paste.
  if (!moved) UndoStart(ctx, static_cast<int>(SSUndoKind::kNone));
  UndoEnd(ctx);
  return 0;
}

// Another owner's sheet file spliced in at the current cell.
int pasteSheetFile(SSContext* ctx, const WqTransferRecord& r, int pasteMode, int transpose) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 0;
  char path[WQ_PATH_MAX + 1];
  // Fetched before UndoStart, so a failed fetch opens no undo step. A negative result becomes 0
  // and a positive one is passed on to the caller.
  if (const int err = ssTransferToTempFile(&r, path); err != 0) return err < 0 ? 0 : err;
  SSRange target{};
  CoordToRng(ctx, &w->currentCell, &target);
  ctx->moves.refInvalidated = 0;
  UndoStart(ctx, static_cast<int>(SSUndoKind::kPasteCopy));
  // Paste mode 3 takes values alone, and then the copied attributes are left out whatever
  // SSUseCopiedAttrs says.
  const int valuesOnly = pasteMode == 3 ? 1 : 0;
  LoadFromClipBoard(ctx, path, &target, 0, 0, valuesOnly ? 0 : SSUseCopiedAttrs, 0, transpose,
                    valuesOnly);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  queueRowHeights(ctx, target.firstRow, target.lastRow, target.firstSheet);
  WqDeleteTempfile(path);
  UndoEnd(ctx);
  return pasteOutcome(ctx);
}

}  // namespace

int ssPasteOtherSelection(SSContext* ctx, int textOnly) {
  static constexpr int32_t kTextOnly[] = {WqXA_STRING, 0};
  static constexpr int32_t kTypes[] = {WqXA_SS_FILE,   WqXA_QUERY_DATA, WqXA_MOX_TABLE,
                                       WqXA_GEGE_FILE, WqXA_STRING,     0};
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 0;
  if (textOnly != 0) SetFlag(ctx, ctxflag::kTransferInOption);
  WqTransferRecord r{};
  if (WqGetSelection(WqXA_PRIMARY, w->hostWindow, textOnly != 0 ? kTextOnly : kTypes, &r) == 0 ||
      r.type == 0 || (textOnly != 0 && r.type != WqXA_STRING)) {
    SetFlag(ctx, ctxflag::kTransferInOption, false);
    return 0;
  }
  // A text-only paste cannot get past this line, since its type is WqXA_STRING by now; SSnewXferIn
  // lowers kTransferInOption for it.
  if (r.type != WqXA_SS_FILE) return SSnewXferIn(ctx, &r, textOnly);
  char path[WQ_PATH_MAX + 1];
  if (ssTransferToTempFile(&r, path) != 0) return 0;
  SSRange target{};
  CoordToRng(ctx, &w->currentCell, &target);
  LoadFromClipBoard(ctx, path, &target, 0, 0, SSUseCopiedAttrs, 0, 0, 0);
  limitTheRange(&target);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (SSAutoResizeRows) AutoResizeRows(ctx, &target);
  WqDeleteTempfile(path);
  SetFlag(ctx, ctxflag::kTransferInOption, false);
  return 1;
}

int XferPaste(SSContext* ctx, const char* targets, int /*copyMode*/, int pasteMode, int transpose,
              int* pasted) {
  *pasted = 1;
  ctx->transfer.pasteMode = static_cast<uint8_t>(pasteMode);
  SSTransferState& t = ctx->transfer;
  SSDocGlobals* g = ctx->docGlobals;
  if (ssIOwnSelection(ctx) != 0) {
    if (t.copiedEditText != nullptr) {
      pasteEditText(ctx, t.copiedEditText);
      return 0;
    }
    SSClearTimedAttrs(ctx);
    if (t.copiedObjectName[0] != '\0') {
      SSHandleObjCopyMove(ctx, g->clipState, t.copiedObjectName);
      // A cut object is moved once: clearing its name and the cut state keeps a second paste from
      // moving it again.
      if (g->clipState == 2) {
        t.copiedObjectName[0] = '\0';
        g->clipState = 0;
      }
      return 0;
    }
    if (g->clipState == 1) return pasteCopy(ctx, targets, pasteMode, transpose);
    if (g->clipState == 2) return pasteCut(ctx, targets, pasteMode);
    return 0;
  }
  static constexpr int32_t kTypes[] = {
      WqXA_INSET, WqXA_SS_FILE, WqXA_QUERY_DATA, WqXA_MOX_TABLE, WqXA_GEGE_FILE, WqXA_STRING, 0};
  WqTransferRecord r{};
  const int16_t window = ctx->curWin != nullptr ? ctx->curWin->hostWindow : 0;
  // A failed call and an empty clipboard differ: the first leaves a pending error and returns 1,
  // the second has type 0, clears *pasted and returns 0.
  if (WqGetSelection(WqXA_CLIPBOARD, window, kTypes, &r) == 0) {
    setPendingText(ctx, &ctx->display.pendingError.text, XLT("No Selection or lack of resources"));
    setPendingText(ctx, &ctx->display.pendingError.argument, XLT("Paste failed:"));
    return 1;
  }
  if (r.type == 0) {
    *pasted = 0;
    return 0;
  }
  // pasteMode and transpose reach sheet files only; SSnewXferIn is called without them and its
  // result is not used.
  if (r.type == WqXA_SS_FILE) return pasteSheetFile(ctx, r, pasteMode, transpose);
  SSnewXferIn(ctx, &r, 0);
  return 0;
}

}  // namespace gridwork
