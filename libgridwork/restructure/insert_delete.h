// Insert and delete of rows, columns and sheets. Each operation is one move
// of the cells beyond the insertion or deletion point (with the deleted
// block for deletions): every formula and name is adjusted before any cell
// moves, then the store is reshaped and views, array formulas, formats,
// objects, the copy source and the used area follow. A refusal happens
// before any change, with its message, and every mode flag is clear again
// when an operation returns.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// 1 done, 0 refused. A negative count counts as its absolute value.
int InsertRows(SSContext* ctx, const SSRange* range, int32_t n);
int InsertCols(SSContext* ctx, const SSRange* range, int32_t n);
int InsertSheets(SSContext* ctx, const SSRange* range, int32_t n);
// 1 done, 0 refused; the range is widened to whole rows, columns or sheets.
int DeleteRows(SSContext* ctx, SSRange* range);
int DeleteCols(SSContext* ctx, SSRange* range);
int DeleteSheets(SSContext* ctx, SSRange* range);

// The key handler of the insert keys (rows 75 and 93); it does nothing.
int Insert_One_RowCol(SSContext* ctx, int32_t argument);

}  // namespace gridwork
