// The table search of the lookups, shared by the four table lookups and
// the table form of LOOKUP.
#pragma once

#include <cstdint>

#include "functions/lookup_args.h"

namespace gridwork {

struct SSContext;

// Searches the first length cells of the held table's walk (down its first
// column when vertical, else along its first row) for the key and returns
// the item at the match and the offset (column offset when vertical, row
// offset otherwise), with the remaining arguments marked read. REQUIRES: the
// table is held, its walk at its first cell in the search's order.
double ssHVLOOKUP(SSContext* ctx, int16_t* status, int* textFlag, bool sorted, int32_t length,
                  int32_t offset, const lookup::Key& key, bool skipOthers, bool ignoreCase,
                  bool vertical);

// VLOOKUP (x 0, vertical 1), XVLOOKUP (1, 1), HLOOKUP (0, 0), XHLOOKUP (1, 0).
double ssXHVLOOKUP(SSContext* ctx, int16_t* status, int* textFlag, int x, int vertical);

}  // namespace gridwork
