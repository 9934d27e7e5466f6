// Format tables of a scan and the split of a range at the used area.
#include "model/formats/format_arrays.h"

#include <algorithm>

#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/range_overlap.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Stores the table's entries at their numbers; the highest number. Every
// entry is looked at, so an unsorted bucket gives the right highest too.
int Index(SSContext* ctx, int sheet, int isRow, SSRowColFormat** slots, int count) {
  // Stays -1 when the sheet has no table or no entry below count. The stored pointers lead into
  // the buckets themselves, so they last only until a bucket is changed or sorted.
  int highest = -1;
  SSRowColTable* table = ssRowColTable(ctx, sheet, isRow);
  if (table == nullptr) return highest;
  for (SSRowColBucket* bucket : table->buckets) {
    for (int i = 0; bucket != nullptr && i < bucket->count; ++i) {
      SSRowColFormat& e = bucket->entries[i];
      if (e.number >= count) continue;
      slots[e.number] = &e;
      highest = std::max<int>(highest, e.number);
    }
  }
  return highest;
}

// The part is a task block that the caller has to free. When memory runs out it is null, which
// looks the same as no part.
SSRange* Part(SSContext* ctx, const SSRange& r) {
  auto* p = static_cast<SSRange*>(TaskAlloc(OwnerTask(ctx), sizeof(SSRange)));
  if (p != nullptr) *p = r;
  return p;
}

}  // namespace

// Clears only the slots of the range, then stores the entries of the whole first sheet. The
// highest numbers can therefore lie outside the range, and a slot outside it without an entry
// keeps its former content.
void CreateFormatArrayFromRowCol(SSContext* ctx, const SSRange* range, SSRowColFormat** rows,
                                 SSRowColFormat** columns, int* highestRow, int* highestColumn) {
  std::fill(rows + std::max(range->firstRow, 0),
            rows + std::min(range->lastRow + 1, kFormatRowSlots), nullptr);
  std::fill(columns + std::max<int>(range->firstColumn, 0),
            columns + std::min(range->lastColumn + 1, kFormatColumnSlots), nullptr);
  *highestRow = Index(ctx, range->firstSheet, 1, rows, kFormatRowSlots);
  *highestColumn = Index(ctx, range->firstSheet, 0, columns, kFormatColumnSlots);
}

void ssSplitRangesForFormat(SSContext* ctx, SSRange* range, SSRange** right, SSRange** lower) {
  *right = nullptr;
  *lower = nullptr;
  const SSDocGlobals* g = ctx->docGlobals;
  // The used area is taken on the range's first sheet only, from row and column 0 to the
  // document's last used ones.
  const SSRange used{0, g->lastRow, 0, range->firstSheet, g->lastColumn, range->firstSheet};
  const bool oneCell = range->firstRow == range->lastRow &&
                       range->firstColumn == range->lastColumn &&
                       range->firstSheet == range->lastSheet;
  // A single cell, or a range wholly inside the used area, stays whole and both parts stay null.
  if (oneCell || RngInRng(ctx, range, &used)) return;
  if (RngXRng(ctx, range, &used) == 0) {
    *right = Part(ctx, *range);
    // The full range must already be copied to right, because it is narrowed here to its first
    // column on its first sheet; its rows are kept.
    range->lastColumn = range->firstColumn;
    range->lastSheet = range->firstSheet;
    return;
  }
  // With a used area ending at row 99 and column 9, a range of rows 0-199 and columns 0-19 becomes
  // three pieces: inner rows 0-99 with columns 0-9, right rows 0-199 with columns 10-19, and lower
  // rows 100-199 with columns 0-9. The range itself is overwritten last, since both parts are
  // built from it.
  SSRange inner = *range;
  inner.lastRow = std::min(range->lastRow, used.lastRow);
  inner.lastColumn = std::min(range->lastColumn, used.lastColumn);
  if (range->lastColumn > inner.lastColumn) {
    SSRange r = *range;
    r.firstColumn = static_cast<int16_t>(inner.lastColumn + 1);
    *right = Part(ctx, r);
  }
  if (range->lastRow > inner.lastRow) {
    SSRange r = *range;
    r.firstRow = inner.lastRow + 1;
    // The corner below and to the right already belongs to the right part; stopping at the inner
    // last column keeps the two from overlapping.
    r.lastColumn = inner.lastColumn;
    *lower = Part(ctx, r);
  }
  *range = inner;
}

}  // namespace gridwork
