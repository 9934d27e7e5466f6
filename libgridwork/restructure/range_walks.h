// Walks over existing cells: of a range, or of every sheet 0-259, sheet by
// sheet, row by row, column by column. A walk stops when the action answers 0.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

using SSCellAction = int (*)(SSContext* ctx, uint32_t id, SSCoord* addr, void* data);

// 0 when the action stopped the walk, else non-zero.
int SSaction(SSContext* ctx, SSCellAction action);
int RngAction(SSContext* ctx, const SSRange* range, SSCellAction action, void* data);

}  // namespace gridwork
