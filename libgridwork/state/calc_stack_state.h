// The context's calculation record (formula/eval/calc_stack.h): the
// explanation record, which keeps the first explanation of a computation, the
// cell being computed and the last failed call of a macro-language function.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

// The explanation record: the first error explanation recorded for the cell
// under explanation, or (written by CallBuiltin whatever cell is under
// explanation) the first failing worksheet function of a calculation.
struct SSHelpRecord {
  int32_t recorded;    // 1 once an explanation is kept
  int32_t cellId;      // the cell under explanation
  int32_t code;        // explanation code (error kind)
  int32_t builtinRow;  // Zbuiltins row of the failing function
  int32_t row;         // the cell the explanation names; -1 when none
  int16_t column;
  int16_t sheet;
};

// The cell being computed: id 0 and address {0, 0, 0} outside evaluation.
struct SSCalcCurrent {
  int32_t cellId;
  SSCoord addr;
};

// The context's calculation record.
struct SSCalcStack {
  SSHelpRecord help;
  SSCalcCurrent current;
};

}  // namespace gridwork
