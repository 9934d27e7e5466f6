// Insert and delete of rows, columns and sheets.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// The six structural operations; 1 done, 0 refused.
int InsertRows(SSContext* ctx, SSRange* range, int32_t count);
int InsertCols(SSContext* ctx, SSRange* range, int32_t count);
int DeleteRows(SSContext* ctx, SSRange* range);
int DeleteCols(SSContext* ctx, SSRange* range);
int DeleteSheets(SSContext* ctx, SSRange* range);

// The key handler of the insert keys (rows 75 and 93); it does nothing.
int Insert_One_RowCol(SSContext* ctx, int32_t argument);

}  // namespace gridwork
