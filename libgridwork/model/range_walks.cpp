// Sparse walks: each step searches the row table (then the row's column
// table) for the next non-zero entry, so the cost follows the rows and cells
// that exist, not the size of the range. Tables are read through the heap's
// direct element access, and read again after every action, which may have
// moved them by changing cells.
#include "model/range_walks.h"

#include <algorithm>

#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/range_arith.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "state/display_context.h"

namespace gridwork {

namespace {

// The first index at or after `from` and not after `last` whose entry is a
// table or cell id (ids are positive), or -1; with its entry.
int32_t nextEntry(SSContext* ctx, uint32_t table, int32_t from, int32_t last, int32_t* entry) {
  const auto* a = static_cast<const zArray*>(ObjPtr(ctx, table));
  const auto* ids = reinterpret_cast<const int32_t*>(a + 1);
  const int32_t end = std::min(last + 1, a->count);
  for (int32_t i = std::max(from, 0); i < end; ++i) {
    if (ids[i] > 0) {
      *entry = ids[i];
      return i;
    }
  }
  return -1;
}

// The walk of one plate over the rows and columns of the range.
int walkPlate(SSContext* ctx, int plate, const SSRange& r, SSCellAction action, void* data) {
  const uint32_t rows = RowTableOf(ctx->docGlobals, plate);
  if (rows == 0) return 1;
  const int32_t lastRow = std::min<int32_t>(r.lastRow, kMaxRow);
  const int32_t lastColumn = std::min<int32_t>(r.lastColumn, kMaxColumn);
  int32_t columns = 0;
  for (int32_t row = nextEntry(ctx, rows, r.firstRow, lastRow, &columns); row >= 0;
       row = nextEntry(ctx, rows, row + 1, lastRow, &columns)) {
    int32_t id = 0;
    const auto table = static_cast<uint32_t>(columns);
    for (int32_t column = nextEntry(ctx, table, r.firstColumn, lastColumn, &id); column >= 0;
         column = nextEntry(ctx, table, column + 1, lastColumn, &id)) {
      ++ctx->moves.walkCount;
      SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(plate)};
      if (action(ctx, static_cast<uint32_t>(id), &at, data) == 0) return 0;
    }
  }
  return 1;
}

}  // namespace

int RngAction(SSContext* ctx, const SSRange* range, SSCellAction action, void* data) {
  ctx->moves.walkCount = 0;
  if (!ctx->docGlobals) return 1;
  const int last = std::min<int>(range->lastSheet, kPlateLimit - 1);
  for (int plate = std::max<int>(range->firstSheet, 0); plate <= last; ++plate)
    if (walkPlate(ctx, plate, *range, action, data) == 0) return 0;
  return 1;
}

int RngActionAll(SSContext* ctx, const SSRange* range, SSCellAction action, void* data) {
  if (RngAction(ctx, range, action, data) == 0) return 0;
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g) return 1;
  const int lastSheet = std::min<int>(range->lastSheet, g->sheetCount - 1);
  const int32_t lastRow = std::min<int32_t>(range->lastRow, kMaxRow);
  for (int sheet = std::max<int>(range->firstSheet, 0); sheet <= lastSheet; ++sheet) {
    for (int32_t row = std::max<int32_t>(range->firstRow, 0); row <= lastRow; ++row) {
      const SSRowColFormat* entry = ssGetRowColFormat(ctx, sheet, row, 1);
      for (int column = std::max<int>(range->firstColumn, 0);
           entry && column <= range->lastColumn && column < entry->slotCount; ++column) {
        if (entry->slots[column] == 0) continue;
        SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
        if (action(ctx, 0, &at, data) == 0) return 0;
        // The action may have changed the row's formats.
        entry = ssGetRowColFormat(ctx, sheet, row, 1);
      }
    }
  }
  return 1;
}

void SSaction(SSContext* ctx, SSCellAction action) {
  for (int plate = 0; plate < kPlateLimit; ++plate) {
    const SSRange whole{
        0, kMaxRow, 0, static_cast<int16_t>(plate), kMaxColumn, static_cast<int16_t>(plate)};
    RngAction(ctx, &whole, action, nullptr);
  }
}

void SSactionAll(SSContext* ctx, SSCellAction action) {
  for (int plate = 0; plate < kPlateLimit; ++plate) {
    const SSRange whole{
        0, kMaxRow, 0, static_cast<int16_t>(plate), kMaxColumn, static_cast<int16_t>(plate)};
    RngActionAll(ctx, &whole, action, nullptr);
  }
}

}  // namespace gridwork
