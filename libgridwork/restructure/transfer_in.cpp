// Incoming transfers: data arriving from another task or client, dispatched
// by its typed-data id. Text lines become rows of TAB-separated cells from
// the current cell on, all under one undo step of kind 10, so that the next
// undo takes them back.
#include <cstring>

#include "display/column_widths.h"
#include "display/row_col_sizes.h"
#include "formula/typed_input.h"
#include "host/files.h"
#include "host/x11.h"
#include "model/byte_text.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/object_heap.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/window_record.h"
#include "restructure/copy_paste.h"
#include "restructure/mox_exchange.h"
#include "restructure/object_transfers.h"
#include "restructure/transfers.h"

namespace gridwork {

namespace {

// Takes a transfer record from another task and puts its data into the sheet or the editors.
// SSnewXferIn picks the taker by the record's type; sheet files go through a temporary file in
// sheetFileIn, and types with no taker of their own end in SSxferAsciiIn, which hands rows to
// SSLoadCellFromStr. The current cell steers the result: a sheet file lands there, and text starts
// there, moving the current cell along each line and then putting it back.
constexpr int kLineBytes = 1096;

// The edit line and the in-cell editor both take the text.
void intoEditors(SSContext* ctx, const char* text) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return;
  FrontLoadEditLine(ctx, EditLineOf(w), text);
  FrontLoadEditLine(ctx, &w->inCellEditor, text);
}

// A sheet file spliced in at the current cell under undo kind 2.
int sheetFileIn(SSContext* ctx, WqTransferRecord* r) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 0;
  char path[WQ_PATH_MAX + 1];
  UndoStart(ctx, static_cast<int>(SSUndoKind::kPasteCopy));
  // The undo step is already open here, so a failed fetch has to close it too;
  // ssTransferToTempFile leaves no file behind when it fails.
  if (ssTransferToTempFile(r, path) != 0) {
    UndoEnd(ctx);
    return 0;
  }
  SSRange target{};
  CoordToRng(ctx, &w->currentCell, &target);
  LoadFromClipBoard(ctx, path, &target, 0, 0, SSUseCopiedAttrs, 0, 0, 0);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  if (SSAutoResizeRows) {
    limitTheRange(&target);
    AutoResizeRows(ctx, &target);
  }
  WqDeleteTempfile(path);
  UndoEnd(ctx);
  return 1;
}

}  // namespace

int SSLoadCellFromStr(SSContext* ctx, int column, int row, const char* line) {
  SSWindowRec* w = ctx->curWin;
  if (w == nullptr) return 1;
  const SSCoord saved = w->currentCell;
  char copy[kLineBytes + 1];
  SSstrncpy(ctx, copy, line, kLineBytes);
  // Judged before the line is loaded: a full heap makes the result 0, and the caller stops after
  // this line.
  const int result = objNumObjs(ctx) >= kObjectLimit ? 0 : 1;
  char* field = copy;
  // With column 3 and the fields a, empty and b, LoadCell runs for columns 3, 4 and 5, the middle
  // one with an empty string. Fields past the last column are dropped.
  for (int c = column; c < kMaxColumns; ++c) {
    char* tab = std::strchr(field, '\t');
    if (tab != nullptr) *tab = '\0';
    w->currentCell = SSCoord{row, static_cast<int16_t>(c), saved.sheet};
    LoadCell(ctx, field);
    if (tab == nullptr) break;
    field = tab + 1;
  }
  w->currentCell = saved;
  return result;
}

int SSxferAsciiIn(SSContext* ctx, WqTransferRecord* r, int editLine) {
  if (r->type != WqXA_STRING) return 0;
  WqFileObjectStream* s = OpenFileObjFmode(r->fileObjWord, r->fileObjArea, "r");
  if (s == nullptr) return 0;
  char line[kLineBytes];
  auto next = [&]() -> bool {
    if (FSfgets(line, sizeof line, s) == nullptr) return false;
    const size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] == '\n') line[n - 1] = '\0';
    return true;
  };
  if (editLine != 0) {
    SetFlag(ctx, ctxflag::kTransferInOption, false);
    if (next() && line[0] != '\0') intoEditors(ctx, line);
    CloseFileObject(s);
    return 1;
  }
  UndoStart(ctx, static_cast<int>(SSUndoKind::kTextLines));
  if (ctx->curWin != nullptr) {
    const SSCoord at = ctx->curWin->currentCell;
    // The row limit is tested before next(), so no line is read that has no row to go to.
    for (int32_t row = at.row; row < kMaxRows && next(); ++row)
      if (SSLoadCellFromStr(ctx, at.column, row, line) == 0) break;
  }
  CloseFileObject(s);
  UndoEnd(ctx);
  return 1;
}

int SSnewXferIn(SSContext* ctx, WqTransferRecord* r, int editLine) {
  if (r->type == 0) return 0;
  if (r->type == WqXA_SS_FILE && editLine == 0) return sheetFileIn(ctx, r);
  switch (r->type) {
    case WqXA_MOX_TABLE:
      SSReadMoxData(ctx, r, editLine);
      break;
    case WqXA_QUERY_DATA:
      SSReadQueryData(ctx, r, editLine);
      break;
    case WqXA_GEGE_FILE:
    case WqXA_WP_FILE:
    case WqXA_EQN_FILE:
    case WqXA_INSET:
      // For the edit line these types go on to the text reader, which takes only WqXA_STRING, so
      // the bell rings and nothing is loaded.
      if (editLine == 0) {
        SSxferInGraphicObj(ctx, r);
        break;
      }
      [[fallthrough]];
    default:
      if (SSxferAsciiIn(ctx, r, editLine) == 0) RingTheBell();
      break;
  }
  SetFlag(ctx, ctxflag::kTransferInOption, false);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  return 1;
}

}  // namespace gridwork
