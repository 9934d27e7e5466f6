// SortRange: the entries, the journal, the sort and the rewrite (see the
// header).
#include "restructure/sort_range.h"

#include <algorithm>
#include <cstring>

#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/range_walks.h"
#include "model/row_table.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "restructure/cell_moves.h"

namespace gridwork {

namespace {

// Key k starts at byte 8 + 8 * k of the entry, so the third key (k = 2) is at byte 24 of a 32-byte
// entry.
void putKey(uint8_t* entry, int k, double v) { std::memcpy(entry + kSortEntryHead + 8 * k, &v, 8); }

void fillEntries(SSContext* ctx, const SSRange& r) {
  SSSortState& s = ctx->sort;
  const int sheet = r.firstSheet;
  for (int32_t i = 0; i < s.count; ++i) {
    uint8_t* e = get_sort_entry(ctx, i);
    const uint32_t index =
        s.byRows ? static_cast<uint32_t>(r.firstRow + i) : static_cast<uint32_t>(r.firstColumn + i);
    const int16_t sh = static_cast<int16_t>(sheet);
    std::memcpy(e, &index, 4);
    std::memcpy(e + 4, &sh, 2);
    for (int k = 0; k < s.keyCount; ++k) {
      const int32_t row = s.byRows ? static_cast<int32_t>(index) : s.keys[k];
      const int column = s.byRows ? s.keys[k] : static_cast<int>(index);
      // A row without a table has no cells, so the key is the floor value at once, the same value
      // an empty position gets, and no cell is looked up.
      if (ssGetRowTable(ctx, sheet, row) == 0) {
        putKey(e, k, sSPLFLOOR);
        continue;
      }
      putKey(e, k, SSGetValue(ctx, GetCell(ctx, column, row, sheet), sheet, row, column));
    }
    // The table is made only after the keys of the row are read, so the test above still sees the
    // row as missing. A column sort makes none here.
    if (s.byRows && ssGetRowTable(ctx, sheet, static_cast<int32_t>(index)) == 0)
      mkrow(ctx, sheet, static_cast<int32_t>(index));
  }
}

// One entry as laid out in the entry block: its number, its sheet, its keys.
template <int Keys>
struct Entry {
  // Bytes alone need no alignment or padding, so an array of entries can lie directly over the
  // allocated block. The static_assert in sortAs holds the two sizes together.
  uint8_t bytes[kSortEntryHead + 8 * Keys];
};

// Orders the entries in place by the comparison of the number of keys. The
// order is fully determined (no two entries compare equal), so any sort
// gives the one result; sorting the block itself with the comparison
// inlined keeps the keys together and saves a call per comparison.
template <int Keys>
void sortAs(SSContext* ctx) {
  SSSortState& s = ctx->sort;
  static_assert(sizeof(Entry<Keys>) == kSortEntryHead + 8 * Keys);
  auto* first = reinterpret_cast<Entry<Keys>*>(s.entries);
  const SSSortScope scope(ctx);
  // When the keys tie, the entry numbers decide. An entry compared with itself gives 1 and so is
  // not less than itself, as std::sort demands.
  std::sort(first, first + s.count, [ctx, &s](const Entry<Keys>& a, const Entry<Keys>& b) {
    return ssCompareEntries<Keys>(ctx, s, a.bytes, b.bytes) < 0;
  });
}

// Turns the run-time number of keys into the template argument. setNumKeysSort leaves 1, 2 or 3,
// so the default case is three keys.
void sortEntries(SSContext* ctx) {
  switch (ctx->sort.keyCount) {
    case 1:
      sortAs<1>(ctx);
      break;
    case 2:
      sortAs<2>(ctx);
      break;
    default:
      sortAs<3>(ctx);
      break;
  }
}

}  // namespace

// The stride depends on keyCount, which must therefore be final before any entry is addressed.
// With two keys an entry takes 24 bytes and entry 5 starts at byte 120.
uint8_t* get_sort_entry(SSContext* ctx, int32_t i) {
  return ctx->sort.entries + static_cast<size_t>(i) * ssSortEntrySize(ctx->sort.keyCount);
}

// A key of -1 is unused. The keys are changed through the pointers and then stored in the sort
// state with no gap between used ones: keys 4, 4, 7 with one direction become 4, 7, -1 and
// keyCount 2.
void setNumKeysSort(SSContext* ctx, int* key1, int* key2, int* key3, int direction1, int direction2,
                    int direction3) {
  SSSortState& s = ctx->sort;
  int d[3] = {direction1, direction2, direction3};
  // A repeated key is dropped only if its direction is the same too. It could never decide
  // anything, since it is reached only when the earlier key tied.
  if (*key2 == *key1 && d[1] == d[0]) *key2 = -1;
  if (*key3 == *key1 && d[2] == d[0]) *key3 = -1;
  if (*key3 != -1 && *key3 == *key2 && d[2] == d[1]) *key3 = -1;
  if (*key3 == -1) {
    s.keyCount = *key2 != -1 ? 2 : 1;
  } else if (*key2 == -1) {
    *key2 = *key3;
    // The direction has to move along with its key, or the third key would sort in the direction
    // given for the dropped second one.
    d[1] = d[2];
    *key3 = -1;
    s.keyCount = 2;
  } else {
    s.keyCount = 3;
  }
  s.keys[0] = *key1, s.keys[1] = *key2, s.keys[2] = *key3;
  for (int k = 0; k < 3; ++k) s.directions[k] = d[k];
}

void NoteSort(SSContext* ctx, const SSRange* range) {
  for (int32_t row = range->firstRow; row <= range->lastRow; ++row)
    for (int c = range->firstColumn; c <= range->lastColumn; ++c) {
      const SSCoord at{row, static_cast<int16_t>(c), range->firstSheet};
      const uint32_t id = GetCell(ctx, c, row, range->firstSheet);
      // Empty positions are noted as well, with a null cell, because the rewrite may put a cell
      // there.
      NoteCell(ctx, &at, id ? CellPtr(ctx, id) : nullptr);
    }
}

// Makes the same MvFixForm call, with three empty ranges, that the rewrite makes for each formula
// it puts. checkOnly is shared state in the context and is set just around the call.
int SSFixFormulas(SSContext* ctx, uint32_t cellId, SSCoord* addr, void*) {
  if (!CellIsFormula(ctx, CellPtr(ctx, cellId)->kind)) return 1;
  const SSRange none{};
  ctx->moves.checkOnly = 1;
  MvFixForm(ctx, cellId, addr, &none, &none, &none);
  ctx->moves.checkOnly = 0;
  return 1;
}

void SortRange(SSContext* ctx, const SSRange* range, int byRows, int key1, int key2, int key3,
               int direction1, int direction2, int direction3, int caseSensitive) {
  SSSortState& s = ctx->sort;
  s.byRows = byRows;
  s.caseSensitive = caseSensitive;
  // This must come before the allocation, since the entry size follows from keyCount. The keys are
  // parameters by value, so the caller's own stay as they were.
  setNumKeysSort(ctx, &key1, &key2, &key3, direction1, direction2, direction3);
  s.count =
      byRows ? range->lastRow - range->firstRow + 1 : range->lastColumn - range->firstColumn + 1;
  // For example, 100 rows with two keys take 100 * 24 = 2400 bytes.
  const size_t bytes = static_cast<size_t>(s.count) * ssSortEntrySize(s.keyCount);
  s.entries = s.count > 0 ? static_cast<uint8_t*>(TaskAlloc(OwnerTask(ctx), bytes)) : nullptr;
  if (s.entries == nullptr) {
    bellmsg(ctx, kMsgNoMemory);
    return;
  }
  // The journal must get the old cells before the rewrite replaces them. The out-of-memory return
  // lies above this, so it leaves the cells untouched.
  NoteSort(ctx, range);
  fillEntries(ctx, *range);
  Mv1Names(ctx, range, range, nullptr);
  // Cleared here so that the test after the rewrite reports only formulas parked since this point.
  ctx->moves.parkedFormulas = 0;
  sortEntries(ctx);
  if (byRows)
    MoveRowSort(ctx, range);
  else
    MoveColSort(ctx, range);
  if (ctx->moves.parkedFormulas) {
    SSaction(ctx, &UnGorch);
    // The second pass starts with these two sets and the flag cleared, so the walk that follows it
    // is made only if that pass parked formulas itself.
    std::memset(ctx->moves.touched[0], 0, sizeof ctx->moves.touched[0]);
    std::memset(ctx->moves.touched[1], 0, sizeof ctx->moves.touched[1]);
    ctx->moves.parkedFormulas = 0;
    RngAction(ctx, range, &SSFixFormulas, nullptr);
    if (ctx->moves.parkedFormulas) {
      TouchedAction(ctx, ctx->moves.touched[0], ctx->moves.touched[1], ctx->moves.touched[2],
                    &UnGorch, nullptr, 0);
      ctx->moves.parkedFormulas = 0;
    }
  }
  Mv2Names(ctx, range, range);
  TaskFree(OwnerTask(ctx), s.entries);
  // The state outlives this call, so it must not keep a pointer to the freed block.
  s.entries = nullptr;
}

}  // namespace gridwork
