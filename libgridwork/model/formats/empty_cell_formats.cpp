// The attribute of a position without a cell record, and the empty-cell
// slots of row entries. First match wins: the row's slot for the column,
// the row's own attribute when above 0, the column's attribute (even 0).
// A sheet without row or column formats never looks for one.
#include <cstring>

#include "host/memory.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/java_client/java_notes.h"
#include "model/range_arith.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"

namespace gridwork {

namespace {

// The row entry's slot for the column, 0 when it has none there.
uint16_t SlotOf(const SSRowColFormat* row, int column) {
  // Covers a null entry, a negative column and a column past the array. A non-zero answer
  // therefore proves that the entry exists and that slots[column] may be written, which the
  // callers rely on.
  return row != nullptr && column >= 0 && column < row->slotCount ? row->slots[column] : 0;
}

// The count is checked first to spare the lookup, which may sort the bucket.
SSRowColFormat* RowEntry(SSContext* ctx, int sheet, int row) {
  const SSRowColTable* rows = ssRowColTable(ctx, sheet, 1);
  if (rows == nullptr || rows->count == 0) return nullptr;
  return ssGetRowColFormat(ctx, sheet, row, 1);
}

SSRowColFormat* ColumnEntry(SSContext* ctx, int sheet, int column) {
  const SSRowColTable* columns = ssRowColTable(ctx, sheet, 0);
  if (columns == nullptr || columns->count == 0) return nullptr;
  return ssGetRowColFormat(ctx, sheet, column, 0);
}

// The rules of getEmptyCellDex; clears the answering slot when take.
int EmptyCellDex(SSContext* ctx, const SSCoord* addr, bool take) {
  // Most sheets have neither row nor column formats: one look tells.
  const SSDocGlobals* g = ctx->docGlobals;
  // The bounds must hold before the sheets array is indexed below.
  if (addr->sheet < 0 || addr->sheet >= kMaxSheets || addr->sheet >= g->sheetCount) return -1;
  const SSPlateRec& sheet = g->sheets[addr->sheet];
  if (sheet.rowFormats.count == 0 && sheet.colFormats.count == 0) return -1;
  SSRowColFormat* row = RowEntry(ctx, addr->sheet, addr->row);
  if (row != nullptr) {
    const uint16_t slot = SlotOf(row, addr->column);
    if (slot != kSlotNone) {
      // Only the slot is cleared; the array keeps its length. The answer was copied beforehand, so
      // it is still returned.
      if (take) row->slots[addr->column] = kSlotNone;
      return AttrOfSlot(slot);
    }
    // An attribute of 0 does not end the search, because addCellToRowList creates row entries with
    // 0 merely to carry slots. The column's format must still show through on such a row.
    if (row->attr > 0) return row->attr;
  }
  const SSRowColFormat* column = ColumnEntry(ctx, addr->sheet, addr->column);
  // A column attribute of 0 is a real answer and differs from -1, which means that no format was
  // found.
  return column != nullptr ? column->attr : -1;
}

}  // namespace

int getEmptyCellDex(SSContext* ctx, const SSCoord* addr) { return EmptyCellDex(ctx, addr, false); }

void ssTakeEmptyCellSlot(SSContext* ctx, const SSCoord* addr) {
  SSRowColFormat* row = RowEntry(ctx, addr->sheet, addr->row);
  if (SlotOf(row, addr->column) != kSlotNone) row->slots[addr->column] = kSlotNone;
}

int getAttrDexForEmptyCell(SSContext* ctx, const SSCoord* addr, int take) {
  // The -1 for unformatted becomes 0, so this caller cannot tell an unformatted position from one
  // that shows attribute 0.
  const int dex = EmptyCellDex(ctx, addr, take != 0);
  return dex < 0 ? 0 : dex;
}

// The slot comes back untranslated: 1 means the default cell attribute and 0 an empty slot, while
// -1 means the row has no slot for that column at all.
int getEmptyCellDexFromFrmtP(SSContext* ctx, const SSCoord* addr, const SSRowColFormat* rowEntry) {
  if (rowEntry == nullptr) rowEntry = ssGetRowColFormat(ctx, addr->sheet, addr->row, 1);
  if (rowEntry == nullptr || addr->column < 0 || addr->column >= rowEntry->slotCount) return -1;
  return rowEntry->slots[addr->column];
}

int getEmptyCellDexInRow(SSContext* ctx, const SSCoord* addr) {
  return getEmptyCellDexFromFrmtP(ctx, addr, nullptr);
}

int GetRowColFrmtFrmPassInfo(SSContext*, const SSCoord* pos, SSCell* cell, int,
                             const SSRowColFormat* rowEntry, const SSRowColFormat* colEntry) {
  // The entries a pass holds may belong to another row or column, so the number is compared first.
  // A matching row entry settles the answer, and the column entry is consulted only without one.
  if (rowEntry != nullptr && rowEntry->number == pos->row) {
    const uint16_t slot = SlotOf(rowEntry, pos->column);
    cell->attr = slot != kSlotNone ? AttrOfSlot(slot) : rowEntry->attr;
    return 1;
  }
  if (colEntry != nullptr && colEntry->number == pos->column) {
    cell->attr = colEntry->attr;
    return 1;
  }
  return 0;
}

// A non-null rowEntry is used as given and must be the entry of that sheet and row. Otherwise it
// is looked up or created here.
SSRowColFormat* addCellToRowList(SSContext* ctx, SSRowColFormat* rowEntry, int sheet, int row,
                                 int column, uint16_t value) {
  if (sheet < 0 || sheet >= kMaxSheets || row < 0 || row > kMaxRow || column < 0 ||
      column > kMaxColumn)
    return nullptr;
  if (rowEntry == nullptr) {
    // AddFormatToRowCol needs an existing sheet, so a sheet past the count is made first.
    if (sheet >= ctx->docGlobals->sheetCount && mkplate(ctx, sheet) == 0) return nullptr;
    rowEntry = ssGetRowColFormat(ctx, sheet, row, 1);
    // The lookup has to come before the insertion, which does not check for duplicates. Attribute
    // 0 keeps the new entry from formatting the row's other columns.
    if (rowEntry == nullptr) rowEntry = AddFormatToRowCol(ctx, sheet, 1, row, 0);
    if (rowEntry == nullptr) return nullptr;
  }
  // The array grows just far enough. Storing in column 5 of a row with 2 slots makes 6: slots 2 to
  // 4 read as kSlotNone and slot 5 takes the value.
  if (column >= rowEntry->slotCount) {
    const int count = column + 1;
    auto* slots = static_cast<uint16_t*>(TaskRealloc(
        OwnerTask(ctx), rowEntry->slots, sizeof(uint16_t) * static_cast<size_t>(count)));
    // The entry still owns its old array and count here, since both are replaced only after
    // success.
    if (slots == nullptr) return nullptr;
    // Reallocation leaves the added part undefined; unless zeroed, it would be read as attributes.
    std::memset(slots + rowEntry->slotCount, 0,
                sizeof(uint16_t) * static_cast<size_t>(count - rowEntry->slotCount));
    rowEntry->slots = slots;
    rowEntry->slotCount = static_cast<int16_t>(count);
  }
  rowEntry->slots[column] = value;
  JavaNoteCell(ctx, column, row, sheet);
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  // A slot makes the position count as used although it has no cell record, so the extent must
  // cover it.
  ssGrowExtents(ctx, &at, false);
  return rowEntry;
}

SSRowColFormat* addNoteCellToRowList(SSContext* ctx, SSRowColFormat* rowEntry, int sheet, int row,
                                     int column, uint16_t value) {
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  // The note has to precede the store, while the position still has its earlier slot.
  NoteCell(ctx, &at, nullptr);
  return addCellToRowList(ctx, rowEntry, sheet, row, column, value);
}

// Clears the slot without journalling. The entry and its array stay, even when no slot is left in
// use.
void ssResetRowFormatEntry(SSContext* ctx, const SSCoord* addr) {
  SSRowColFormat* row = ssGetRowColFormat(ctx, addr->sheet, addr->row, 1);
  if (SlotOf(row, addr->column) != kSlotNone) row->slots[addr->column] = kSlotNone;
}

}  // namespace gridwork
