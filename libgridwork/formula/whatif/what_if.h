// What-if evaluation, series fill and data tables.
//
// WhatIf puts trial values into input cells, computes a formula cell and
// everything between, reads its result and puts every touched cell back
// from its restore slot: it leaves the document exactly as it found it. The
// data tables fill a block with PREDICT formulas that each run WhatIf; the
// series fill writes an arithmetic progression. Ranges of more than 32,767
// cells are left untouched, without a message.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// One input cell of a what-if run: the caller fills the address and the
// value; WhatIf fills the rest.
struct SSWhatIfPair {
  int16_t column;
  int16_t row;
  int16_t sheet;
  int32_t cellId;
  SSCell* cell;
  double value;
  int16_t kind;  // the kind the cell had; -1 until read
};

// At most this many input pairs in one run (PREDICT's limit).
inline constexpr int kMaxWhatIfPairs = 20;

// The formula cell's kind under the trial values (100, 200, 204, or an
// error kind 104-117) with its value in *out; kind 104 and sSPLERROR when
// 9 runs are in progress or an input cell is missing or unusable.
int WhatIf(SSContext* ctx, double* out, uint32_t formula, const SSCoord* formulaAddr, int count,
           SSWhatIfPair* pairs);

// Writes start, start + step, ... down each column of the range, sheet by
// sheet, until the stop value is passed (unless noStop); a non-zero number
// style and precision are given to every cell written. Messages 27681 (stop
// on the wrong side), 27682 (the range ended first), 27707 (too large).
void FillRange(SSContext* ctx, const SSRange* range, int noStop, double start, double step,
               double stop, int style, int precision);

// Fills the table's second column with PREDICT formulas of the formula cell
// for the input cell, each reading its trial value from the first column.
void Table1(SSContext* ctx, const SSRange* table, const SSCoord* input, const SSCoord* formula);
// Fills the table's interior with PREDICT formulas pairing the value at the
// start of each row (row input) with the value at the top of each column
// (column input).
void Table2(SSContext* ctx, const SSRange* table, const SSCoord* rowInput,
            const SSCoord* columnInput, const SSCoord* formula);

}  // namespace gridwork
