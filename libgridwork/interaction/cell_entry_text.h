// What the entry of a cell's text knows of the cell: whether it lies in
// the target range of an external link.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSNameEntry;

// The external link whose target range holds the cell, null when none.
const SSNameEntry* CellInExtRange(SSContext* ctx, int sheet, int32_t row, int column, int mode);

}  // namespace gridwork
