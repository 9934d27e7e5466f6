// Renumbering the format store after rows or columns were inserted or
// deleted. A sheet's table of the affected kind is rebuilt in one pass: each
// surviving entry is copied whole (its slot array moves with it) into a
// fresh table, whose multi-entry buckets are unsorted until their first
// lookup. Entries that fall off the grid or were deleted are journalled and
// dropped.
#include <algorithm>
#include <cstring>

#include "display/formats/format_ranges.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/plate_record.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"

namespace gridwork {

namespace {

// newNumber(number) gives an entry's number after the change, -1 to drop it.
template <typename NewNumber>
void Rebuild(SSContext* ctx, int sheet, int isRow, NewNumber newNumber) {
  SSRowColTable* table = ssRowColTable(ctx, sheet, isRow);
  if (table == nullptr || table->count == 0) return;
  SSPlateRec scratch{};
  for (SSRowColBucket* bucket : table->buckets) {
    for (int i = 0; bucket != nullptr && i < bucket->count; ++i) {
      SSRowColFormat& e = bucket->entries[i];
      const int n = newNumber(e.number);
      SSRowColFormat* moved = n >= 0 ? addFormatToRowColHash(ctx, &scratch, isRow, n) : nullptr;
      if (moved == nullptr) {
        NoteRowColFormat(ctx, sheet, &e, 0, isRow);
        TaskFree(OwnerTask(ctx), e.slots);
        continue;
      }
      *moved = e;
      moved->number = static_cast<uint16_t>(n);
    }
  }
  ssFreeRowColTable(ctx, table, false);
  *table = isRow == 1 ? scratch.rowFormats : scratch.colFormats;
}

struct SheetSpan {
  int first, last;
};

SheetSpan SheetsOf(SSContext* ctx, const SSRange* r) {
  return SheetSpan{std::max<int>(r->firstSheet, 0),
                   std::min<int>({r->lastSheet, kMaxSheet, ctx->docGlobals->sheetCount - 1})};
}

// Every row entry of the sheet, in table order.
template <typename Fn>
void ForEachRow(SSContext* ctx, int sheet, Fn fn) {
  SSRowColTable* rows = ssRowColTable(ctx, sheet, 1);
  for (SSRowColBucket* bucket : rows->buckets)
    for (int i = 0; bucket != nullptr && i < bucket->count; ++i) fn(bucket->entries[i]);
}

// count zeroed slots opened at column start; slots pushed past the last
// column go.
void OpenSlots(SSContext* ctx, SSRowColFormat& row, int start, int count) {
  if (start > row.slotCount - 1) return;
  const int n = std::min(row.slotCount + count, kMaxColumn + 1);
  auto* slots = static_cast<uint16_t*>(
      TaskRealloc(OwnerTask(ctx), row.slots, sizeof(uint16_t) * static_cast<size_t>(n)));
  if (slots == nullptr) return;
  const int kept = std::max(n - start - count, 0);
  std::memmove(slots + start + count, slots + start, sizeof(uint16_t) * static_cast<size_t>(kept));
  std::fill(slots + start, slots + std::min(start + count, n), kSlotNone);
  row.slots = slots;
  row.slotCount = static_cast<int16_t>(n);
}

// Slots first..last removed, the later ones moved down.
void CloseSlots(SSContext* ctx, SSRowColFormat& row, int first, int last) {
  const int n = row.slotCount;
  if (n <= 0 || first > n - 1) return;
  const int removed = last > n - 1 ? n - first : last - first + 1;
  if (last < n - 1)
    std::memmove(row.slots + first, row.slots + last + 1,
                 sizeof(uint16_t) * static_cast<size_t>(n - 1 - last));
  const int left = n - removed;
  if (left == 0) {
    TaskFree(OwnerTask(ctx), row.slots);
    row.slots = nullptr;
    row.slotCount = 0;
    return;
  }
  auto* shrunk = static_cast<uint16_t*>(
      TaskRealloc(OwnerTask(ctx), row.slots, sizeof(uint16_t) * static_cast<size_t>(left)));
  if (shrunk != nullptr) row.slots = shrunk;
  row.slotCount = static_cast<int16_t>(left);
}

}  // namespace

void fixRowColFormatsForInsert(SSContext* ctx, const SSRange* range, int count, int isRow) {
  if (count <= 0) return;
  const SheetSpan sheets = SheetsOf(ctx, range);
  const int start =
      std::max(isRow != 0 ? range->firstRow : static_cast<int>(range->firstColumn), 0);
  const int limit = (isRow != 0 ? kMaxRow : kMaxColumn) + 1;
  const auto moved = [&](int n) {
    if (n < start) return n;
    return n + count < limit ? n + count : -1;
  };
  for (int sheet = sheets.first; sheet <= sheets.last; ++sheet) {
    Rebuild(ctx, sheet, isRow != 0 ? 1 : 0, moved);
    if (isRow == 0)
      ForEachRow(ctx, sheet, [&](SSRowColFormat& r) { OpenSlots(ctx, r, start, count); });
  }
}

void fixRowColFormatsForDelete(SSContext* ctx, const SSRange* range, int isRow) {
  const SheetSpan sheets = SheetsOf(ctx, range);
  const int first =
      std::max(isRow != 0 ? range->firstRow : static_cast<int>(range->firstColumn), 0);
  const int last = isRow != 0 ? range->lastRow : range->lastColumn;
  if (last < first) return;
  const int count = last - first + 1;
  const auto moved = [&](int n) {
    if (n > last) return n - count;
    return n >= first ? -1 : n;
  };
  for (int sheet = sheets.first; sheet <= sheets.last; ++sheet) {
    Rebuild(ctx, sheet, isRow != 0 ? 1 : 0, moved);
    if (isRow == 0)
      ForEachRow(ctx, sheet, [&](SSRowColFormat& r) { CloseSlots(ctx, r, first, last); });
  }
}

}  // namespace gridwork
