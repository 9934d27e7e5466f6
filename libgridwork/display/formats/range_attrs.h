// Attribute changes over ranges of cells: every cell of the range, empty
// positions too (through the slots of their rows), each change noted for
// undo; and protection of ranges and of whole rows and columns.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSAttrSet;

// Lays the change set over every position of the range, last to first.
// With rowColumnDone an empty position that its row entry gives no index of
// its own is skipped (its row or column format already took the change).
// Returns 1.
int ssSetRangeAllAttrs(SSContext* ctx, const SSRange* range, const SSAttrSet* set,
                       int rowColumnDone);
// Merges the change set into one cell's attribute index.
void setCellStyle(SSContext* ctx, uint32_t cellId, const SSAttrSet* set);
// Sets (1) or clears (0) the protection of the range's cells (whole rows or
// columns as far as the used area).
void Protect(SSContext* ctx, const SSRange* range, int protection);
// Sets the protection value of the range's cells and, for whole rows or
// columns, of their formats first (the cells then only as far as the used
// area).
void ProtectRange(SSContext* ctx, const SSRange* range, int protection);

}  // namespace gridwork
