// The formula evaluator: computes one formula cell and stores its value,
// state and style.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Computes the cell at (column, row, plate); 0 when it was computed.
int CalcCell(SSContext* ctx, uint32_t id, int column, int row, int plate);

}  // namespace gridwork
