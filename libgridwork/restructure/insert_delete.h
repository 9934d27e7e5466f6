// Insert and delete of rows, columns and sheets.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The key handler of the insert keys (rows 75 and 93); it does nothing.
int Insert_One_RowCol(SSContext* ctx, int32_t argument);

}  // namespace gridwork
