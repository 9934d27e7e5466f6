// Sorting the rows of a range by up to three key columns, or its columns by
// up to three key rows, within one sheet. Each row (column) becomes an entry
// of its number and key values; the entries are sorted with a comparison
// that puts empty and error positions first, then numbers, then texts (in
// the host's collation), applies each key's direction and keeps equal
// entries in their old order, so the order is fully determined. The rows
// (columns) are then read in the new order and written back once,
// carrying values, formulas and formats. The range is journalled for undo
// first.
//
// The comparison reads the sort state through the sort running on the
// calling thread, since qsort passes no context.
#pragma once

#include <cstdint>
#include <cstring>

#include "state/cell.h"
#include "state/sort_state.h"

namespace gridwork {

struct SSContext;

// Bytes of one entry: u32 index, i16 sheet, then the key values from byte 8.
inline constexpr int32_t kSortEntryHead = 8;
inline int32_t ssSortEntrySize(int keys) { return kSortEntryHead + 8 * keys; }

// Sorts the range. Message 20727 when the entries cannot be had.
void SortRange(SSContext* ctx, const SSRange* range, int byRows, int key1, int key2, int key3,
               int direction1, int direction2, int direction3, int caseSensitive);
// Stores the directions, drops repeated keys and sets the number of keys.
void setNumKeysSort(SSContext* ctx, int* key1, int* key2, int* key3, int direction1, int direction2,
                    int direction3);
uint8_t* get_sort_entry(SSContext* ctx, int32_t i);
// Journals every position of the range's first sheet.
void NoteSort(SSContext* ctx, const SSRange* range);

// The key value of a position (the cell computed first when obsolete in
// automatic mode): sSPLFLOOR for nothing or an error, +1.000000001e306 for a
// text (compared separately), else the value.
double ssGetValue(SSContext* ctx, uint32_t cellId, int sheet, int32_t row, int column, int* text);
double SSGetValue(SSContext* ctx, uint32_t cellId, int sheet, int32_t row, int column);
// The texts of two entries at the key position, compared by the host.
int LongCompareStrings(SSContext* ctx, const uint8_t* a, const uint8_t* b, int byRows, int key);
// The comparisons take no context: they read the sort state of the sort
// running on the calling thread, which SortRange names for the duration.
class SSSortScope {
 public:
  explicit SSSortScope(SSContext* ctx);
  ~SSSortScope();
  SSSortScope(const SSSortScope&) = delete;
  SSSortScope& operator=(const SSSortScope&) = delete;

 private:
  SSContext* saved_;
};
SSContext* ssSortingContext();
// The key value that stands for a text; two of them compare by the texts.
inline constexpr double kSortTextKey = 1.000000001e306;
// The comparison of two entries on the first Keys keys of the sort state
// (the context's): never 0.
template <int Keys>
int ssCompareEntries(SSContext* ctx, const SSSortState& s, const uint8_t* a, const uint8_t* b);
// Comparisons with one, two or three keys: never 0.
int Do1Compare(const void* a, const void* b);
int Do2Compare(const void* a, const void* b);
int Do3Compare(const void* a, const void* b);

// Rewrite the rows (columns) of the range in the sorted order.
void MoveRowSort(SSContext* ctx, const SSRange* range);
void MoveColSort(SSContext* ctx, const SSRange* range);
// Adjusts the references of a formula cell after the sort; 1.
int SSFixFormulas(SSContext* ctx, uint32_t cellId, SSCoord* addr, void* data);

template <int Keys>
int ssCompareEntries(SSContext* ctx, const SSSortState& s, const uint8_t* a, const uint8_t* b) {
  for (int k = 0; k < Keys; ++k) {
    double x, y;
    std::memcpy(&x, a + kSortEntryHead + 8 * k, 8);
    std::memcpy(&y, b + kSortEntryHead + 8 * k, 8);
    int r = 0;
    if (x > y)
      r = 1;
    else if (x < y)
      r = -1;
    else if (x == y && x >= kSortTextKey)
      r = LongCompareStrings(ctx, a, b, s.byRows, s.keys[k]);
    if (r == 0) continue;
    r = r > 0 ? 1 : -1;
    return s.directions[k] ? r : -r;
  }
  uint32_t ia, ib;
  std::memcpy(&ia, a, 4);
  std::memcpy(&ib, b, 4);
  return ia < ib ? -1 : 1;
}

}  // namespace gridwork
