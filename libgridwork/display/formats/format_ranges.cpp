// Formats over whole rows and columns. Setting a row visits every column
// format of the sheet (and a column every row format) so that where a
// formatted row meets a formatted column without a cell, the format applied
// last shows: the crossing's slot takes the new format laid over what the
// slot held.
#include "display/formats/format_ranges.h"

#include <algorithm>
#include <vector>

#include "host/memory.h"
#include "model/attr_pool.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/range_arith.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"

namespace gridwork {

namespace {

// The row end 9998 counts only when the caller asks for it; rows 0 to 9998 are whole columns with
// oldRevisionEnd and an ordinary block without it. A start of -1 means the same as 0.
bool WholeColumns(const SSRange* r, bool oldRevisionEnd) {
  return (r->lastRow == kMaxRow || (oldRevisionEnd && r->lastRow == 9998)) &&
         (r->firstRow == 0 || r->firstRow == -1);
}

// A range over the whole sheet passes this test and WholeColumns too, so the callers that need one
// kind ask for columns first.
bool WholeRows(const SSRange* r) {
  return r->lastColumn == kMaxColumn && (r->firstColumn == 0 || r->firstColumn == -1);
}

// The numbers of a range of the kind (rows for 1, columns for 0) and its
// sheets, clamped to the grid.
struct Span {
  int first, last, firstSheet, lastSheet;
};

// Only the numbers of the wanted kind are read. A start of -1 becomes 0 and an end past the grid
// is cut: columns -1 to 710 give 0 to 701. A range wholly outside gives first above last, and the
// callers' loops then do nothing.
Span SpanOf(const SSRange* r, int isRow) {
  const int limit = isRow != 0 ? kMaxRow : kMaxColumn;
  const int first = isRow != 0 ? r->firstRow : r->firstColumn;
  const int last = isRow != 0 ? r->lastRow : r->lastColumn;
  return Span{std::max(first, 0), std::min(last, limit), std::max<int>(r->firstSheet, 0),
              std::min<int>(r->lastSheet, kMaxSheet)};
}

// Journals an entry that does not exist yet: the number with attribute 0 and no slots. The flag 1
// sets a creation apart from the change of an existing entry, which is noted with 0.
void NoteCreation(SSContext* ctx, int sheet, int number, int isRow) {
  const SSRowColFormat made{static_cast<uint16_t>(number), 0, 0, nullptr};
  NoteRowColFormat(ctx, sheet, &made, 1, isRow);
}

// The new slot of a crossing: the format laid over the slot's own
// attribute when it has one, else the format itself.
uint16_t CrossingSlot(SSContext* ctx, uint16_t attr, uint16_t slot) {
  return SlotForAttr(slot != kSlotNone ? ssMergedDex(ctx, attr, AttrOfSlot(slot)) : attr);
}

// A row's slot array may be shorter than the grid, or null with count 0, so a column at or past
// slotCount has no slot of its own.
uint16_t SlotAt(const SSRowColFormat& row, int column) {
  return column < row.slotCount ? row.slots[column] : kSlotNone;
}

// Slots live in row entries only. Setting row 5 while columns 2 and 7 have formats writes slots 2
// and 7 of row 5; setting column 3 while rows 5 and 9 have formats writes slot 3 in both of those
// rows.
void UpdateCrossings(SSContext* ctx, SSRowColFormat* entry, int sheet, int isRow) {
  const SSRowColTable* other = ssRowColTable(ctx, sheet, isRow != 0 ? 0 : 1);
  if (other == nullptr) return;
  for (const SSRowColBucket* bucket : other->buckets) {
    for (int i = 0; bucket != nullptr && i < bucket->count; ++i) {
      SSRowColFormat& e = bucket->entries[i];
      SSRowColFormat& row = isRow != 0 ? *entry : e;
      const int rowNumber = row.number;
      const int column = isRow != 0 ? e.number : entry->number;
      // An existing cell carries its own attribute, so its crossing needs no slot.
      if (GetCell(ctx, column, rowNumber, sheet) != 0) continue;
      const uint16_t slot = CrossingSlot(ctx, entry->attr, SlotAt(row, column));
      addNoteCellToRowList(ctx, &row, sheet, rowNumber, column, slot);
    }
  }
}

}  // namespace

int RngIsRowCol(SSContext*, const SSRange* range) {
  return WholeColumns(range, true) || WholeRows(range) ? 1 : 0;
}

int RngRowColType(SSContext*, const SSRange* range) {
  if (WholeColumns(range, true)) return 0;
  return WholeRows(range) ? 1 : -1;
}

// Columns 2 to 4 over rows 0 to 9998 give -1 here but 0 from RngRowColType.
int rowColType(SSContext*, const SSRange* range) {
  if (WholeColumns(range, false)) return 0;
  return WholeRows(range) ? 1 : -1;
}

SSRowColFormat* ssDoSetRowColAttr(SSContext* ctx, SSRowColFormat* entry, int sheet, int number,
                                  int isRow, uint16_t attr) {
  if (entry == nullptr) {
    // A sheet past the present count is made first. When that fails, nothing has been journalled
    // or added yet.
    if (sheet >= ctx->docGlobals->sheetCount && mkplate(ctx, sheet) == 0) return nullptr;
    NoteCreation(ctx, sheet, number, isRow);
    entry = AddFormatToRowCol(ctx, sheet, isRow, number, attr);
    if (entry == nullptr) return nullptr;
  } else if (entry->attr != attr) {
    // The note must come before the assignment, since undo needs the old attribute. An entry that
    // already has the index is not journalled.
    NoteRowColFormat(ctx, sheet, entry, 0, isRow);
    entry->attr = attr;
  }
  // This and the crossings run even when the attribute did not change: a format applied again to a
  // row must still come out on top of column formats applied since.
  ssNoticeRowColFormat(ctx, sheet, isRow, number, entry->attr);
  UpdateCrossings(ctx, entry, sheet, isRow);
  return entry;
}

void ssSetRowColAttr(SSContext* ctx, const SSRange* range, const SSAttrSet* set) {
  const int isRow = RngRowColType(ctx, range);
  if (isRow < 0) return;
  const Span s = SpanOf(range, isRow);
  for (int sheet = s.firstSheet; sheet <= s.lastSheet; ++sheet) {
    for (int n = s.first; n <= s.last; ++n) {
      SSRowColFormat* entry = ssGetRowColFormat(ctx, sheet, n, isRow);
      // The change set is laid over the format the row or column already has, or over attribute 0
      // when it has none, so attributes the set leaves alone survive.
      const uint16_t attr = ssMergedAttrDex(ctx, set, entry != nullptr ? entry->attr : 0);
      ssDoSetRowColAttr(ctx, entry, sheet, n, isRow, attr);
    }
  }
}

int clearRowColFormats(SSContext* ctx, const SSRange* range) {
  const int isRow = rowColType(ctx, range);
  if (RngIsRowCol(ctx, range) == 0 || isRow < 0) return 0;
  const Span s = SpanOf(range, isRow);
  for (int n = s.first; n <= s.last; ++n) DelFormatFromRowCol(ctx, s.firstSheet, isRow, n);
  return 1;
}

// kindRange decides between rows and columns, while the numbers and sheets come from range, which
// need not be whole itself.
int ssDelRowColAttr(SSContext* ctx, const SSRange* kindRange, const SSRange* range, int all) {
  const int isRow = RngRowColType(ctx, kindRange);
  if (isRow < 0) return -1;
  const Span s = SpanOf(range, isRow);
  for (int sheet = s.firstSheet; sheet <= s.lastSheet; ++sheet) {
    for (int n = s.first; n <= s.last; ++n) {
      SSRowColFormat* entry = ssGetRowColFormat(ctx, sheet, n, isRow);
      if (entry == nullptr) continue;
      // Slots hold the formats of empty positions in a row. Deleting a row entry that has some
      // would lose them, so it goes only when all is set.
      if (isRow == 0 || all != 0 || entry->slotCount == 0) {
        DelFormatFromRowCol(ctx, sheet, isRow, n);
      } else if (entry->attr != 0) {
        // The row keeps its slots; undo must give its attribute back too.
        NoteRowColFormat(ctx, sheet, entry, 0, isRow);
        entry->attr = 0;
      }
    }
  }
  return 0;
}

int ssDoDelRowColAttr(SSContext* ctx, const SSRange* kindRange, const SSRange* range) {
  const int isRow = RngRowColType(ctx, kindRange);
  if (isRow < 0) return -1;
  const Span s = SpanOf(range, isRow);
  for (int sheet = s.firstSheet; sheet <= s.lastSheet; ++sheet)
    for (int n = s.first; n <= s.last; ++n) DelFormatFromRowCol(ctx, sheet, isRow, n);
  return 0;
}

SSRowColFormat* ssCopyFormat(SSContext* ctx, int isRow, int sheet, int number,
                             const SSRowColFormat* source) {
  const uint16_t attr = source->attr;  // before any lookup reorders its bucket
  SSRowColFormat* entry = ssGetRowColFormat(ctx, sheet, number, isRow);
  if (entry != nullptr) {
    // Noted while the entry still has its slots; after the free below the journal would see an
    // entry without them.
    NoteRowColFormat(ctx, sheet, entry, 0, isRow);
    TaskFree(OwnerTask(ctx), entry->slots);
    entry->slots = nullptr;
    entry->slotCount = 0;
    entry->attr = attr;
  } else {
    // As in ssDoSetRowColAttr, the sheet must exist before the creation is noted, and the note
    // precedes the entry.
    if (sheet >= ctx->docGlobals->sheetCount && mkplate(ctx, sheet) == 0) return nullptr;
    NoteCreation(ctx, sheet, number, isRow);
    entry = AddFormatToRowCol(ctx, sheet, isRow, number, attr);
    if (entry == nullptr) return nullptr;
  }
  ssNoticeRowColFormat(ctx, sheet, isRow, number, attr);
  return entry;
}

// Only the start of destination matters; the extent comes from source. A source row or column
// without a format adds no copy, so its destination keeps the format it had.
int ssCopyRowColAttrs(SSContext* ctx, const SSRange* source, const SSRange* destination) {
  const int isRow = RngRowColType(ctx, source);
  if (isRow < 0) return -1;
  const Span s = SpanOf(source, isRow);
  const int dFirst = isRow != 0 ? destination->firstRow : destination->firstColumn;
  const int limit = isRow != 0 ? kMaxRow : kMaxColumn;
  // The source formats are read before any is written, so a destination
  // that overlaps the source copies the formats it had.
  struct Copy {
    int sheet, number;
    SSRowColFormat source;
  };
  std::vector<Copy> copies;
  for (int sheet = s.firstSheet; sheet <= s.lastSheet; ++sheet) {
    const int dSheet = sheet + destination->firstSheet - source->firstSheet;
    for (int n = s.first; n <= s.last; ++n) {
      // Offsets count from the unclamped start. With source and destination both starting at -1,
      // number 0 goes to -1 + (0 - -1) = 0. Targets off the grid are skipped one by one, not the
      // whole copy.
      const int dn = dFirst + (n - (isRow != 0 ? source->firstRow : source->firstColumn));
      if (dSheet < 0 || dSheet > kMaxSheet || dn < 0 || dn > limit) continue;
      if (const SSRowColFormat* e = ssGetRowColFormat(ctx, sheet, n, isRow))
        copies.push_back(Copy{dSheet, dn, SSRowColFormat{e->number, e->attr, 0, nullptr}});
    }
  }
  for (const Copy& c : copies) ssCopyFormat(ctx, isRow, c.sheet, c.number, &c.source);
  return 0;
}

}  // namespace gridwork
