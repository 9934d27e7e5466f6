// Outgoing transfers: a request is answered from what the copy noted. The
// clipboard's data is the copy source (CopyMarked takes it out of the
// selection, so the selection may by now be anything); the primary
// selection's is the first selected range. A cut finishes when its data was
// delivered, never on a length probe.
#include "restructure/transfers.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "display/column_widths.h"
#include "display/formats/display_text.h"
#include "display/paint/selection_highlight.h"
#include "display/row_col_sizes.h"
#include "files/clipboard_file.h"
#include "formula/recalc/timer_list.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/tasks.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/instance_registry.h"
#include "model/messages/message_numbers.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "restructure/mox_exchange.h"
#include "restructure/range_clear.h"
#include "state/line_editor.h"

namespace gridwork {

namespace {

// Serves what this task has copied or selected to whoever asks for it. SSnewXferOut finds the
// context for the host and ssServeRequest does the work: it turns away unknown types, then tries
// the copied edit text, the copied object and the open edit, and last a cell range from
// requestRange. A request is completed once, by WqDoneConvert, by refuse, or inside
// ssCanProvideXferStuff when that takes it. After a delivered cut, finishCut deletes the source
// and resets clipState, so requestRange has nothing for later clipboard requests.
constexpr int kRemoveWithFormat = 999;

bool inCellEdit(const SSContext* ctx) { return EditIsOpen(ctx->edit) && ctx->curWin != nullptr; }

// The marked span of the open edit, as the length the suite reports for it.
int32_t editSelectionLength(SSContext* ctx) {
  // Needs a current window, which inCellEdit has checked. With marks at 3 and 7 the result is 7 -
  // 3 + 2 = 6; with no mark it is 0.
  SSWindowRec* w = ctx->curWin;
  const SSEditLineRec* r = WinFlag(w, SSWinFlag::kInCellEditing) ? &w->inCellEditor : EditLineOf(w);
  return r->marked != 0 ? r->markEnd - r->markStart + 2 : 0;
}

// The range a request converts; false when there is none.
bool requestRange(SSContext* ctx, const WqTransferRecord& r, SSRange* range) {
  SSDocGlobals* g = ctx->docGlobals;
  if (r.exitClipboard != 0 || r.selection == WqXA_CLIPBOARD) {
    // finishCut leaves clipRange as it was, so clipState alone tells whether the range still
    // counts.
    if (g->clipState == copymode::kNone) return false;
    *range = g->clipRange;
    return true;
  }
  if (GetMark(ctx, 1, 0, range) != 0) return false;
  // Only the marked range is pulled into the sheet's limits here; the clip range above goes out as
  // noted, and ssServeRequest truncates either one afterwards.
  range->firstColumn = std::max<int16_t>(range->firstColumn, 0);
  range->firstRow = std::max(range->firstRow, 0);
  range->lastRow = std::min(range->lastRow, kMaxRows - 1);
  range->lastColumn = std::min<int16_t>(range->lastColumn, kMaxColumns - 1);
  return true;
}

void queueRowHeights(SSContext* ctx, const SSRange& range) {
  if (!SSAutoResizeRows) return;
  SSRange rows = range;
  limitTheRange(&rows);
  AutoResizeRows(ctx, &rows);
}

// The first request that delivered a cut's data removes its source.
void finishCut(SSContext* ctx, const SSRange& converted) {
  SSDocGlobals* g = ctx->docGlobals;
  SetFlag(ctx, ctxflag::kDisplayWanted);
  queueRowHeights(ctx, converted);
  UndoStart(ctx, static_cast<int>(SSUndoKind::kRemove));
  // Held by value, so the range given to RangeDelete does not depend on the document's own
  // clipRange during the delete. It is the whole source, not the truncated range that was
  // converted.
  const SSRange source = g->clipRange;
  RangeDelete(ctx, &source, kRemoveWithFormat, 1);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (ctx->curWin) SetWinFlag(ctx->curWin, SSWinFlag::kDamagedBorders);
  g->clipState = copymode::kNone;
  FrontRepost(ctx, 1);
  UndoEnd(ctx);
}

int writeText(WqTransferRecord* r, const std::string& text) {
  WqFileObjectStream* s = OpenFileObjFmode(r->fileObjWord, r->fileObjArea, "w");
  if (s == nullptr) return -1;
  const int put = FSfputs(text.c_str(), s);
  // The close stands first in the test, so the stream is closed even when the write failed; either
  // failure gives -1.
  return CloseFileObject(s) == 0 && put == 0 ? 0 : -1;
}

void refuse(WqTransferRecord* r) {
  // Type 0 tells that nothing was converted, so it has to be set before the request is completed.
  r->type = 0;
  WqDoneConvert(r);
}

}  // namespace

std::vector<int32_t> ssWindowIdList(SSContext* ctx) {
  std::vector<int32_t> ids;
  for (int i = 0; i < ctx->winCount; ++i)
    if (ctx->windows[i].hostWindow >= 1) ids.push_back(ctx->windows[i].hostWindow);
  // The 0 ends the list for the host call, so a task without a usable window still passes a valid
  // list holding just 0.
  ids.push_back(0);
  return ids;
}

int ssIOwnSelection(SSContext* ctx) {
  return WqIOwnSelection(WqXA_CLIPBOARD, ssWindowIdList(ctx).data()) != 0 ? 1 : 0;
}

std::string ssRangeText(SSContext* ctx, const SSRange& range) {
  std::string text;
  char shown[kDspTextSize];
  const int sheet = range.firstSheet;
  for (int32_t row = range.firstRow; row <= range.lastRow; ++row) {
    if (row != range.firstRow) text += '\n';
    for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
      // Separators go by position, not by content, so empty cells keep their column: a row of a,
      // nothing and c gives a, two TABs and c.
      if (c != range.firstColumn) text += '\t';
      if (const uint32_t id = GetCell(ctx, c, row, sheet)) {
        const int n = NewDspStr(ctx, id, nullptr, -1, shown, 0);
        text.append(shown, static_cast<size_t>(std::max(n, 0)));
      }
    }
  }
  return text;
}

void handleClipboardError(SSContext* ctx, const WqTransferRecord* record) {
  // The exit clipboard converts every type at once: one that fails is only
  // refused, the copy stays for the others.
  if (record->exitClipboard != 0) return;
  MarksKill(ctx);
  DspMarked(ctx);
}

void SSnewXferOut(int32_t /*hostWindow*/, void* record) {
  auto* r = static_cast<WqTransferRecord*>(record);
  SSContext* ctx = WqGetSSTaskInfo(DezoTopPidFromPid(DezoMyPid()));
  if (ctx == nullptr || ctx->docGlobals == nullptr) return refuse(r);
  ssServeRequest(ctx, r);
}

void ssServeRequest(SSContext* ctx, WqTransferRecord* r) {
  SSClearTimedAttrs(ctx);
  const int32_t type = r->type;
  // Stops types that nothing below can give. WqXA_QUERY_DATA, WqXA_GEGE_FILE and WqXA_INSET pass,
  // but only a copied object can serve them; for a cell range they end in the second switch's
  // refusal.
  switch (type) {
    case WqXA_STRING:
    case WqXA_SS_FILE:
    case WqXA_MOX_DATA:
    case WqXA_LENGTH:
    case WqXA_QUERY_DATA:
    case WqXA_WP_FILE:
    case WqXA_GEGE_FILE:
    case WqXA_INSET:
      break;
    default:
      return refuse(r);
  }
  SSTransferState& t = ctx->transfer;
  // Edit text answers for WqXA_STRING alone; other types go on to the checks below.
  if (type == WqXA_STRING && t.copiedEditText != nullptr) {
    if (writeText(r, t.copiedEditText) != 0) return refuse(r);
    WqDoneConvert(r);
    return;
  }
  if (t.copiedObjectName[0] != '\0') {
    if (ssCanProvideXferStuff(ctx, r) == 0) refuse(r);
    return;
  }
  if (type == WqXA_LENGTH && inCellEdit(ctx)) {
    WqSelectionLength = editSelectionLength(ctx);
    WqDoneConvert(r);
    return;
  }
  SSRange range{};
  if (!requestRange(ctx, *r, &range)) return refuse(r);
  const SSRange unclipped = range;
  // When the truncation reports false, only the sheet file goes on, because it is written from the
  // unclipped range.
  if (!ssTruncRangeToBounds(ctx, &range) && type != WqXA_SS_FILE) return refuse(r);
  int failed = 0;
  switch (type) {
    case WqXA_LENGTH:
      // The whole text is built just to count its bytes, so the probe agrees with what a
      // WqXA_STRING request for the same range writes.
      WqSelectionLength = static_cast<int32_t>(ssRangeText(ctx, range).size());
      break;
    case WqXA_STRING:
      failed = writeText(r, ssRangeText(ctx, range));
      break;
    case WqXA_SS_FILE:
      failed = SSWriteToClipBoard(ctx, r->fileObjWord, r->fileObjArea, &unclipped);
      break;
    case WqXA_MOX_DATA:
      failed = SSWriteAsMoxData(ctx, r, &range);
      break;
    case WqXA_WP_FILE:
      failed = SSWriteBeads(ctx, r, &range);
      break;
    default:
      return refuse(r);
  }
  if (failed != 0) {
    handleClipboardError(ctx, r);
    return refuse(r);
  }
  // Completed before finishCut, so the data is handed over before its source is deleted.
  WqDoneConvert(r);
  // The exit clipboard takes every type at once from a document about to
  // go: a cut stays whole there, or only its first type would be given.
  if (ctx->docGlobals->clipState == copymode::kCut && type != WqXA_LENGTH && r->exitClipboard == 0)
    finishCut(ctx, range);
}

void ssForgetCopiedData(SSContext* ctx) {
  SSTransferState& t = ctx->transfer;
  TaskFree(OwnerTask(ctx), t.copiedEditText);
  // ssServeRequest and XferPaste test the null pointer and the empty name, so both are reset;
  // otherwise the old text or object would win over the newly copied range.
  t.copiedEditText = nullptr;
  t.copiedObjectName[0] = '\0';
}

int SSExitClipboard(SSContext* ctx) {
  if (ssIOwnSelection(ctx) != 0 && ctx->curWin != nullptr)
    WqMoveClipboardToExitClipboard(ctx->curWin->hostWindow, &SSnewXferOut);
  return 1;
}

int docIsValid(SSContext* /*ctx*/, const char* path, int* kind) {
  if (path == nullptr || access(path, R_OK) != 0) return kMsgFileUnreadable;
  *kind = RecognizeFile(path);
  switch (*kind) {
    case 0:
    case 100:
    case 101:
    case 102:
    case 107:
    case 108:
    case 109:
    case 203:
    case 205:
    case 210:
    case 211:
      return 0;
    default:
      return kMsgCannotConvertLink;
  }
}

int docTypeIsValidWq(SSContext* /*ctx*/, int kind) {
  // Not the same list as docIsValid's: 110 is accepted only here, while 0, 100 to 102 and 107 to
  // 109 are accepted only there.
  return kind == 110 || kind == 203 || kind == 205 || kind == 210 || kind == 211 ? 1 : 0;
}

void ssLimitRngForCopy(SSContext* ctx, SSRange* range) {
  const SSDocGlobals* g = ctx->docGlobals;
  // With the used extent ending at row 20, rows 5 to 99 become 5 to 20, and rows 30 to 40 become
  // row 30 alone.
  range->lastRow = std::max(range->firstRow, std::min(range->lastRow, g->lastRow));
  range->lastColumn = std::max(range->firstColumn, std::min(range->lastColumn, g->lastColumn));
  range->lastSheet = std::max(range->firstSheet, std::min(range->lastSheet, g->highestSheet));
}

int ssTransferToTempFile(const WqTransferRecord* record, char* path) {
  if (WqTempFile(nullptr, path) == nullptr) return -1;
  const int err = FSWriteFileObjAsFile(path, 0600, record->fileObjWord, record->fileObjArea);
  // Deleted here on failure, so callers delete the file themselves only after a result of 0.
  if (err != 0) WqDeleteTempfile(path);
  return err;
}

int ssPasteSpecialAllowed(SSContext* ctx) {
  const int mode = ctx->docGlobals ? ctx->docGlobals->clipState : 0;
  // Ownership is asked only once the copy state holds; without document globals the mode is 0 and
  // so is the answer.
  return mode == 1 && ssIOwnSelection(ctx) ? 1 : 0;
}

}  // namespace gridwork
