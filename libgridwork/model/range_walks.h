// Walks over the cells that exist: of a range, or of every plate 0-259,
// sheet by sheet, row by row, column by column, all ascending. The "All"
// walks also visit empty positions that carry a row slot format of their own
// (cell id 0). A walk stops when the action answers 0.
//
// An action may change the cell it is given; it must not add or remove
// entries of the row or column tables ahead of the walk.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

using SSCellAction = int (*)(SSContext* ctx, uint32_t id, SSCoord* addr, void* data);

// 1 when the walk ended, 0 when the action stopped it. RngAction counts its
// action calls in ctx->moves.walkCount (reset at its start).
int RngAction(SSContext* ctx, const SSRange* range, SSCellAction action, void* data);
int RngActionAll(SSContext* ctx, const SSRange* range, SSCellAction action, void* data);
// Every plate with a row table, whole (null caller data); an action's 0 ends
// only the walk of its plate.
void SSaction(SSContext* ctx, SSCellAction action);
void SSactionAll(SSContext* ctx, SSCellAction action);

}  // namespace gridwork
