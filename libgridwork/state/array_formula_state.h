// The array-formula state of the sheet context (formula/arrays/array_formulas.h).
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

// The array-formula state of the sheet context.
struct SSArrayFormulaState {
  int32_t tableNeedsShrink;  // set when an entry is freed or the document is reset
  SSRange entryRange;        // the range an array formula is entered over
};

}  // namespace gridwork
