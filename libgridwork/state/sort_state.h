// The sort state of the sheet context (restructure/sort_range.h), read by the
// comparisons of the sort running on the calling thread.
#pragma once

#include <cstdint>

namespace gridwork {

// The sort state of the context, read by the comparison.
struct SSSortState {
  uint8_t* entries;
  int32_t count;
  int32_t keyCount;       // 1-3
  int32_t keys[3];        // key columns (row sort) or rows (column sort); -1 none
  int32_t directions[3];  // non-zero ascending
  int32_t byRows;
  int32_t caseSensitive;
};

}  // namespace gridwork
