// Formula cells and back-pointers: registering a formula's references when
// it enters a cell and dropping them when it leaves, and each cell's list of
// dependents (one inline with flag bit 12, else an int array where a removed
// entry reads -1).
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// on 1: registers the cell's formula; on 0: unregisters it, releases the
// formula and zeroes the cell's objId.
void form_mgr(SSContext* ctx, int on, uint32_t id, SSCell* cell, const SSCoord* addr);
// Non-zero when the cell still has a dependent.
int have_bkptrs(SSContext* ctx, const SSCell* cell);
// Dependent number i of the cell; 0 past the last (-1 marks a removed entry).
int32_t GetBkptr(SSContext* ctx, const SSCell* cell, int i);

}  // namespace gridwork
