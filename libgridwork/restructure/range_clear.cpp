// Clearing. Keeping formats walks only the cells that exist. Clearing with
// formats also walks the empty positions that a row or column format
// covers, so it reads the sheet's format entries into two tables first; an
// entry pointer is looked up again whenever the walk changed its bucket.
#include "restructure/range_clear.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "display/formats/format_ranges.h"
#include "display/formats/range_state.h"
#include "display/sheet_locks.h"
#include "formula/arrays/array_formulas.h"
#include "formula/names/named_ranges.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/formats/format_arrays.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/range_arith.h"
#include "model/range_walks.h"
#include "model/row_table.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/zarray.h"
#include "state/display_context.h"

namespace gridwork {

namespace {

// The last column of the row holding a cell, -1 when none.
int32_t lastCellColumn(SSContext* ctx, int sheet, int32_t row) {
  const uint32_t columns = ssGetRowTable(ctx, sheet, row);
  // Both 0 and -1 mean that the row has no array, so neither may be used as one.
  if (columns == 0 || static_cast<int32_t>(columns) == -1) return -1;
  const zArray* a = zArrayHeader(ctx, columns);
  // The cell ids lie directly behind the array's header. The scan runs from the end past slots
  // without a cell: ids 7, 0, 9, 0 give column 2.
  const auto* ids = reinterpret_cast<const int32_t*>(a + 1);
  for (int32_t c = a->count - 1; c >= 0; --c)
    if (ids[c] > 0) return c;
  return -1;
}

void clearWithFormats(SSContext* ctx, SSRange r) {
  // Asked with the range as given, before the clamping below changes its bounds.
  if (RngIsRowCol(ctx, &r)) clearRowColFormats(ctx, &r);
  // Rows and columns serve as indexes into the tables below, so negative bounds are raised to 0.
  r.firstRow = std::max(r.firstRow, 0);
  r.firstColumn = std::max<int16_t>(r.firstColumn, 0);
  r.firstSheet = std::max<int16_t>(r.firstSheet, 0);
  r.lastRow = std::min(r.lastRow, kMaxRows - 1);
  r.lastColumn = std::min<int16_t>(r.lastColumn, kMaxColumns - 1);
  std::vector<SSRowColFormat*> rows(kFormatRowSlots), cols(kFormatColumnSlots);
  const SSDocGlobals* g = ctx->docGlobals;
  for (int s = r.firstSheet; s <= r.lastSheet && s < g->sheetCount; ++s) {
    if (RowTableOf(g, s) == 0) continue;
    SSRange onSheet = r;
    onSheet.firstSheet = onSheet.lastSheet = static_cast<int16_t>(s);
    int highRow = -1, highCol = -1;
    CreateFormatArrayFromRowCol(ctx, &onSheet, rows.data(), cols.data(), &highRow, &highCol);
    bool columnFormats = false;
    for (int c = r.firstColumn; c <= std::min<int>(r.lastColumn, highCol) && !columnFormats; ++c)
      columnFormats = cols[static_cast<size_t>(c)] != nullptr;
    const int32_t rowsHeld = zSizeArray(ctx, RowTableOf(g, s));
    // A column format reaches every row, so all rows of the range must then be walked. Otherwise
    // the walk ends at the last row that has a format or is held: with the range down to 999, the
    // highest format row 12 and 40 rows held, it stops at 39.
    const int32_t lastRow =
        columnFormats ? r.lastRow : std::min(r.lastRow, std::max(highRow, rowsHeld - 1));
    for (int32_t row = r.firstRow; row <= lastRow; ++row) {
      const int32_t lastCell = lastCellColumn(ctx, s, row);
      if (rows[static_cast<size_t>(row)] == nullptr && lastCell < 0 && !columnFormats) continue;
      // A row with its own format is walked over the full width. Without one, the end is the
      // further of last cell and last column format: range end 20, last cell 3 and highCol 8 give
      // 8; with the last cell at 12 it is 12.
      int32_t end = r.lastColumn;
      if (rows[static_cast<size_t>(row)] == nullptr && lastCell < end && lastCell < highCol)
        end = std::min<int32_t>(end, highCol);
      else if (rows[static_cast<size_t>(row)] == nullptr)
        end = std::min<int32_t>(end, std::max(lastCell, highCol));
      for (int32_t c = r.firstColumn; c <= end; ++c) {
        const SSCoord at{row, static_cast<int16_t>(c), static_cast<int16_t>(s)};
        // Read from the table for each column, because the step before may have replaced the row's
        // entry.
        SSRowColFormat* rowEntry = rows[static_cast<size_t>(row)];
        if (GetCell(ctx, c, row, s) != 0) {
          PutCell(ctx, kPutNoCheck, &at, Kind(SSCellKind::kRemove), 0.0, 0, 0, 0);
          // Removing the cell may have changed the format entries. The table is rebuilt only when
          // the live entry differs from the one it holds.
          if (ssGetRowColFormat(ctx, s, row, 1) != rowEntry)
            ssResetFmtInFmtArray(ctx, rows.data(), s, row, 1);
          if (ssGetRowColFormat(ctx, s, c, 0) != cols[static_cast<size_t>(c)])
            ssResetFmtInFmtArray(ctx, cols.data(), s, c, 0);
          continue;
        }
        // The column's entry stays, so the empty position is noted as plain in the row's list.
        // rowEntry may be null here.
        if (cols[static_cast<size_t>(c)] != nullptr) {
          addNoteCellToRowList(ctx, rowEntry, s, row, c, kSlotPlain);
          ssResetFmtInFmtArray(ctx, rows.data(), s, row, 1);
        } else if (rowEntry != nullptr) {
          if (rowEntry->attr != 0) {
            addNoteCellToRowList(ctx, rowEntry, s, row, c, kSlotPlain);
            ssResetFmtInFmtArray(ctx, rows.data(), s, row, 1);
          } else if (c < rowEntry->slotCount && rowEntry->slots[c] != 0) {
            // The row has no format of its own, only a slot for this column, so the slot is set to
            // none.
            addNoteCellToRowList(ctx, rowEntry, s, row, c, kSlotNone);
            ssResetFmtInFmtArray(ctx, rows.data(), s, row, 1);
          }
        }
      }
    }
  }
}

}  // namespace

int del_action(SSContext* ctx, uint32_t, SSCoord* addr, void*) {
  PutCell(ctx, kPutNoCheck, addr, ctx->moves.putKind, 0.0, 0, 0, 0);
  return 1;
}

int RangeDelete(SSContext* ctx, const SSRange* range, int putKind, int withFormats) {
  std::string arrayText;
  // Tested before anything is changed, so a refused range is left whole.
  if (RangeContainsArrayOutput(ctx, range, &arrayText) != 0) {
    char text[kMsgTextSize];
    std::snprintf(text, sizeof text, "\n %s %s", XLT("Range contains part of array"),
                  arrayText.c_str());
    bellmsg(ctx, kMsgArrayPart, text);
    return 0;
  }
  // del_action gets no kind as an argument and reads it from here, so it must be set before the
  // walk.
  ctx->moves.putKind = putKind;
  SetFlag(ctx, ctxflag::kBoundsStale);
  if (withFormats == 0) {
    SSRange used = *range;
    // A range with nothing inside the used bounds is no failure: the walk is skipped and the
    // result is still 1.
    if (ssTruncRangeToBounds(ctx, &used) != 0) RngAction(ctx, &used, &del_action, nullptr);
    return 1;
  }
  // putKind plays no part here, since this walk removes cells with its own kind.
  clearWithFormats(ctx, *range);
  return 1;
}

int ClearOrDelete(SSContext* ctx, int putKind) {
  if (InfoMarks(ctx, 0) == 0) return 0;
  // Must come before the loop, which uses up the marks.
  NoteMarks(ctx);
  SSRange r{};
  // Each pass asks for the first mark again, so the loop moves on only because KillMark takes away
  // the one just handled. A refusal ends it at once: ranges handled before it stay cleared, and
  // the refused mark remains.
  while (GetMark(ctx, 0, 0, &r) == 0) {
    if (ssCheckRngForSheetLock(ctx, &r)) {
      ssThrowSheetLockError(ctx, -1);
      return 0;
    }
    SSRange used = r;
    if (ssTruncRangeToBounds(ctx, &used) != 0 && RngContainsProtectedCells(ctx, &used) != 0) {
      bellmsg(ctx, kMsgRangeProtected);
      return 0;
    }
    KillMark(ctx, &r);
    // Only kClearBlank keeps the formats; any other kind clears them too.
    if (RangeDelete(ctx, &r, putKind, putKind != Kind(SSCellKind::kClearBlank)) == 0) return 0;
  }
  WarnOverPut(ctx);
  return 1;
}

void ssNoteSetCellAttrDex(SSContext* ctx, uint32_t cellId, const SSCoord* addr, uint16_t attr) {
  SSCell* c = CellPtr(ctx, cellId);
  // An equal attribute returns early, so it leaves no undo note and no changed mark.
  if (c->attr == attr) return;
  NoteCell(ctx, addr, c);
  // The cell is looked up again, since NoteCell may have moved it.
  CellPtr(ctx, cellId)->attr = attr;
  SetChanged(ctx, cellId, -1);
}

void ssResetFmtInFmtArray(SSContext* ctx, SSRowColFormat** table, int sheet, int number,
                          int isRow) {
  SSRowColTable* t = ssRowColTable(ctx, sheet, isRow);
  if (t == nullptr) return;
  const int limit = isRow ? kFormatRowSlots : kFormatColumnSlots;
  const int bucket = number % kRowColFormatBuckets;
  // A change may move all entries of a bucket, so every number that shares it is wiped and
  // refilled, not just the one given. If there were 16 buckets, number 35 would wipe 3, 19, 35 and
  // so on.
  for (int n = bucket; n < limit; n += kRowColFormatBuckets) table[n] = nullptr;
  SSRowColBucket* b = t->buckets[bucket];
  for (int i = 0; b != nullptr && i < b->count; ++i)
    if (b->entries[i].number < limit) table[b->entries[i].number] = &b->entries[i];
}

}  // namespace gridwork
