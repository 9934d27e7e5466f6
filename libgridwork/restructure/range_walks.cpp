// Sparse walks over the row and column tables; an action may change cells,
// so each row's column table is read again after every call.
#include "restructure/range_walks.h"

#include <cstring>

#include "model/cell_kinds.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

// Visits the existing cells of a range by going from the sheet's row table to each row's column
// table, and hands the action each non-zero cell id with its address. SSaction runs the same walk
// over the whole grid with null data. Absent tables and zero ids are skipped, and without document
// globals the walk ends at once with 1.
int RngAction(SSContext* ctx, const SSRange* r, SSCellAction action, void* data) {
  if (!ctx->docGlobals) return 1;
  const int firstSheet = r->firstSheet < 0 ? 0 : r->firstSheet;
  const int lastSheet = r->lastSheet < kPlateLimit ? r->lastSheet : kPlateLimit - 1;
  const int firstRow = r->firstRow < 0 ? 0 : r->firstRow;
  // A negative first row selects every row, and lastRow is then ignored; columns work the same
  // way.
  const int lastRow = r->firstRow < 0 ? kMaxRows - 1 : r->lastRow;
  const int firstColumn = r->firstColumn < 0 ? 0 : r->firstColumn;
  const int lastColumn = r->firstColumn < 0 ? kMaxColumns - 1 : r->lastColumn;
  for (int p = firstSheet; p <= lastSheet; ++p) {
    uint32_t rows = RowTableOf(ctx->docGlobals, p);
    if (rows == 0) continue;
    for (int row = firstRow; row <= lastRow && row < zSizeArray(ctx, rows); ++row) {
      for (int column = firstColumn; column <= lastColumn; ++column) {
        uint32_t columns = ssGetRowTable(ctx, p, row);
        // A short or absent column table has nothing further right, so the row ends here.
        if (columns == 0 || column >= zSizeArray(ctx, columns)) break;
        uint32_t id = static_cast<uint32_t>(zReadArray(ctx, columns, nullptr, column, nullptr));
        if (id == 0) continue;
        SSCoord addr{row, static_cast<int16_t>(column), static_cast<int16_t>(p)};
        if (action(ctx, id, &addr, data) == 0) return 0;
      }
    }
  }
  return 1;
}

int SSaction(SSContext* ctx, SSCellAction action) {
  SSRange all{0, kMaxRows - 1, 0, 0, kMaxColumns - 1, kPlateLimit - 1};
  return RngAction(ctx, &all, action, nullptr);
}

}  // namespace gridwork
