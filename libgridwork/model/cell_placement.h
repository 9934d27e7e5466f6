// Placing a cell read from a document file.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Places a cell of the kind with its content (a text or formula id; the
// value) and array-formula index; takes the references the cell holds and
// queues it for recalculation when asked. The cell id, or 0 (the load error
// cell -1) for an address outside the grid or at the object limit.
uint32_t AsciiLoadPutCell(SSContext* ctx, const SSCoord* addr, int kind, int arrayIndex,
                          int32_t objId, double value, int recalc);
// True once the heap holds as many objects as a load may place; a cell
// refused for any other reason inside the grid found no memory.
bool ssAtLoadObjectLimit(const SSContext* ctx);

}  // namespace gridwork
