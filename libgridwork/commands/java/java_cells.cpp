// Cells for the Java client: the cell information array, the collection of
// pending cells into batches (visible panes first, then everything), the
// range information command and entering a text from the client.
//
// Batches stop once they hold more than 50 cells, after the row that passed
// that count, so a large sheet reaches the client in many short notices.
#include <cstring>
#include <string>

#include "commands/java/java_bridge.h"
#include "commands/selection_commands.h"
#include "display/formats/display_text.h"
#include "formula/eval/evaluator.h"
#include "formula/range_lists.h"
#include "interaction/dialog_pokes.h"
#include "interaction/edit_line/cell_entry_text.h"
#include "interaction/edit_line/edit_session.h"
#include "model/attr_accessors.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/formats/date_texts.h"
#include "model/java_client/java_client_rec.h"
#include "model/messages/macro_errors.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Describes cells to the Java client as arrays and takes a typed text back from it. CellInfo
// builds the array for one cell, and both the pending-cell batches and the range command use it.
// SSJVGetCells drains the client record's pending rows, in which each column is one bit, taking
// the visible panes before the other sheets and rows. Rows are freed as they are sent, so a later
// call carries on where a full batch stopped. SSJVLoadCell goes the other way, through the edit
// line.
constexpr int32_t kBatchCells = 50;

bool KeepsTrailingBlank(int kind) {
  return kind == 201 || kind == 202 || kind == 203 || kind == 101 || kind == 204;
}

// Takes off one blank at most, so further trailing blanks in the text survive.
void DropOneTrailingBlank(std::string& s) {
  if (!s.empty() && s.back() == ' ') s.pop_back();
}

bool IsCurrentCell(const SSWindowRec* w, int column, int row, int sheet) {
  return w->currentCell.column == column && w->currentCell.row == row &&
         w->currentCell.sheet == sheet;
}

// Batch under construction: the array and how many it holds.
struct Batch {
  MoxData cells = 0;
  int32_t count = 0;
  void Add(MoxData info) {
    // The array is made with the first cell, so a batch without cells stays 0 and the caller
    // returns no data.
    if (cells == 0) cells = WqMakeArray(0);
    cells = WqWriteArray(cells, count++, info);
  }
  // The 51st cell makes the batch full. As this is asked only between rows, 50 cells followed by a
  // row of 30 give a batch of 80.
  bool Full() const { return count > kBatchCells; }
};

void AddCell(SSContext* ctx, Batch& batch, int column, int row, int sheet) {
  // The window is used unchecked: SSJVGetCells has already returned when there is no current
  // window.
  batch.Add(CellInfo(ctx, column, row, sheet, IsCurrentCell(ctx->curWin, column, row, sheet)));
}

// The set bits of the slot in the groups of 8 from first's group to the
// group of min(high, last), cleared as they are added; then the pending span
// shrinks past the pane's columns. True when the slot emptied.
bool flushDispCols(SSContext* ctx, Batch& batch, SSJavaPendingRow* slot, int row, int sheet,
                   int first, int last) {
  const int end = slot->highColumn < last ? slot->highColumn : last;
  // Whole groups are sent, so columns just outside the pane can go along: for columns 10-20 with
  // the highest pending at 18, groups 1 and 2 cover columns 8-23. Clearing each bit keeps those
  // cells from being sent twice.
  for (int group = first >> 3; group <= (end >> 3); ++group) {
    uint8_t& bits = slot->bits[group];
    for (int b = 0; b < 8 && bits != 0; ++b)
      if ((bits & (1u << b)) != 0) {
        bits = static_cast<uint8_t>(bits & ~(1u << b));
        AddCell(ctx, batch, group * 8 + b, row, sheet);
      }
  }
  // With a pane of 10-20, a pending span of 12-18 becomes 21 to 9, which is crossed and so reports
  // the slot empty. A span of 12-30 becomes 21-30 and the slot stays. A span reaching past both
  // sides keeps its ends and loses only its bits.
  if (slot->lowColumn >= first && slot->lowColumn <= last) slot->lowColumn = last + 1;
  if (slot->highColumn >= first && slot->highColumn <= last) slot->highColumn = first - 1;
  return slot->highColumn < slot->lowColumn;
}

void flushAllCols(SSContext* ctx, Batch& batch, SSJavaPendingRow* slot, int row, int sheet) {
  // The bits are not cleared here, because the caller frees the slot straight afterwards.
  for (int group = 0; group <= (slot->highColumn >> 3) && group < kJavaColumnBytes; ++group) {
    const uint8_t bits = slot->bits[group];
    for (int b = 0; b < 8; ++b)
      if ((bits & (1u << b)) != 0) AddCell(ctx, batch, group * 8 + b, row, sheet);
  }
}

}  // namespace

MoxData CellInfo(SSContext* ctx, int column, int row, int sheet, int current) {
  const uint32_t id = GetCell(ctx, column, row, sheet);
  SSCell* cell = id != 0 ? CellPtr(ctx, id) : nullptr;
  const bool empty = cell == nullptr || cell->kind == Kind(SSCellKind::kEmpty);
  if (cell != nullptr && (cell->flags & cellflag::kObsolete) != 0 &&
      ctx->docGlobals->calcMode == 1) {
    CalcCell(ctx, id, column, row, sheet);
    // The pointer is fetched again by ID after the calculation, so the texts below are not read
    // through the old one.
    cell = CellPtr(ctx, id);
  }
  MoxData a = WqMakeArray(8);
  a = WqAddIntToArray(a, 0, ctx->curWin != nullptr ? ctx->curWin->javaClientId : 0);
  a = WqAddIntToArray(a, 1, column);
  a = WqAddIntToArray(a, 2, row);
  a = WqAddIntToArray(a, 3, sheet);
  std::string shown;
  std::string entry;
  int32_t flags = 0;
  if (!empty) {
    char text[kDspTextSize] = {};
    NewDspStr(ctx, id, cell, -1, text, SS_GET_CELL_HALIGN_CP(ctx, cell) != 4 ? 1 : 0);
    shown = text;
    ssGetCellEntryStr(ctx, static_cast<int16_t>(column), row, static_cast<int16_t>(sheet), &entry);
    if (!KeepsTrailingBlank(cell->kind)) {
      // Both texts are trimmed alike, so that a blank in just one of them does not make them count
      // as different.
      DropOneTrailingBlank(shown);
      DropOneTrailingBlank(entry);
    }
  }
  a = WqAddStrToArray(a, 4, shown.c_str());
  // An empty cell has two empty texts and counts as the same.
  const bool same = empty || entry == shown;
  if (!same) {
    const bool formula = CellIsFormula(ctx, cell->kind) || cell->arrayForm != 0;
    // Element 5 is written only when the entry differs from the display: a cell showing 50% with
    // the entry 0.5 sends 0.5. A formula that is not in the current cell sends an empty text
    // instead, and with flag 4 clear the client can still tell that the entry differs.
    a = WqAddStrToArray(a, 5, formula && !current ? "" : entry.c_str());
  }
  SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  a = WqAddIntToArray(a, 6, cell != nullptr ? cell->attr : getAttrDexForEmptyCell(ctx, &at, 0));
  if (same) flags |= 4;
  if (cell != nullptr && CellIsTextNormal(ctx, cell->kind)) flags |= 2;
  a = WqAddIntToArray(a, 7, flags);
  return a;
}

MoxData SSJVGetCells(SSContext* ctx, int allSheets) {
  SSJavaClientRec* rec = ctx->curWin != nullptr ? ctx->curWin->javaClient : nullptr;
  if (rec == nullptr) return 0;
  Batch batch;
  bool stopped = false;
  for (int p = 0; p < rec->paneCount && !stopped; ++p) {
    const SSRange& pane = rec->panes[p];
    const int sheet = pane.firstSheet;
    // The sheet number is an index into pendingSheets, so a pane outside its range is skipped.
    if (sheet < 0 || sheet >= kJavaSheets) continue;
    SSJavaRowList* list = rec->pendingSheets[sheet];
    for (int32_t row = pane.firstRow; list != nullptr && row <= pane.lastRow && row < list->count;
         ++row) {
      // A reference to the list's own entry, so that setting it to null after the free also
      // removes the row from the list.
      SSJavaPendingRow*& slot = list->rows[row];
      if (slot == nullptr) continue;
      if (flushDispCols(ctx, batch, slot, row, sheet, pane.firstColumn, pane.lastColumn)) {
        TaskFree(OwnerTask(ctx), slot);
        slot = nullptr;
      }
      if (batch.Full()) {
        rec->loadState |= kJavaMorePending;
        stopped = true;
        break;
      }
    }
  }
  // A call without allSheets ends after the panes only when this is the sole state bit set; with
  // other bits, or none, it goes on to the full pass.
  if (!allSheets && rec->loadState == kJavaMorePending) return batch.cells;
  if (stopped) return batch.cells;
  // With nothing sent from the panes the bit is dropped, so if the full pass stops early, the next
  // call goes on with it even without allSheets.
  if (batch.count == 0) rec->loadState &= ~kJavaMorePending;
  for (int sheet = 0; sheet <= rec->lastPendingSheet && sheet < kJavaSheets; ++sheet) {
    SSJavaRowList* list = rec->pendingSheets[sheet];
    if (list == nullptr) continue;
    for (int32_t row = 0; row < list->count; ++row) {
      SSJavaPendingRow*& slot = list->rows[row];
      if (slot == nullptr) continue;
      flushAllCols(ctx, batch, slot, row, sheet);
      TaskFree(OwnerTask(ctx), slot);
      slot = nullptr;
      // The row list stays in place here; the rows already sent are null in it and the next call
      // skips them.
      if (batch.Full()) return batch.cells;
    }
    ssFreeJavaRowList(ctx, rec, sheet);
  }
  rec->lastPendingSheet = -1;
  // Everything has been sent, and the state is left with this bit alone, so later calls without
  // allSheets stop after the panes again.
  rec->loadState = kJavaMorePending;
  return batch.cells;
}

MoxData SSJavaGetRangeInfo(SSContext* ctx, const char* ranges) {
  SSRangeList* list = ssConRngStr(ctx, ranges != nullptr ? ranges : "");
  if (list == nullptr) return 0;
  MoxData out = 0;
  int32_t n = 0;
  for (int32_t i = 0; i < list->count; ++i) {
    const SSRange& r = list->ranges[i];
    for (int sheet = r.firstSheet; sheet <= r.lastSheet; ++sheet)
      for (int32_t row = r.firstRow; row <= r.lastRow; ++row)
        for (int column = r.firstColumn; column <= r.lastColumn; ++column) {
          if (out == 0) out = WqMakeArray(0);
          // Passing 1 for current makes CellInfo send formula texts in full for every cell. No
          // batch limit applies, so the array grows with the ranges.
          out = WqWriteArray(out, n++, CellInfo(ctx, column, row, sheet, 1));
        }
  }
  ssFreeRngList(ctx, list);
  return out;
}

int SSJVLoadCell(SSContext* ctx, MoxData cell, const char* text) {
  if (ctx->curWin == nullptr) return 0;
  // The notice state is 0 while the edit line is filled and closed. It becomes -1 only after an
  // answer of 0, just before the selection is reported once; any other answer leaves it at 0 and
  // requests a redisplay.
  ctx->macro.javaSelectionNotify = 0;
  const auto length = static_cast<int32_t>(std::strlen(text != nullptr ? text : ""));
  SSJVSetEditLine(ctx, cell, text, length, length);
  const int answer = AutoClose(ctx, EditLineOf(ctx->curWin));
  if (answer != 0) {
    SetDocFlag(ctx, docflag::kRedisplayPending);
  } else {
    SSMoxClearMarks(ctx);
    ctx->macro.javaSelectionNotify = -1;
    ssJavaSelectionNotify(ctx);
  }
  return answer;
}

}  // namespace gridwork
