// Listing the references a cell's formula makes, for the macro language.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// The most texts ssGetAllCellRef lists: a cell reached along several paths
// is listed once per path, so the walk ends at this bound.
inline constexpr int32_t kMaxCellRefTexts = 100000;
// Appends to the macro array the text of every reference of the cell's
// formula in order (a name as "range <name>"), and when recursive those of
// the formulas it refers to, depth first. A formula already being read on
// the current path is not entered again, so circles end.
MoxData ssGetAllCellRef(SSContext* ctx, uint32_t cell, MoxData list, int recursive);

}  // namespace gridwork
