// Writing macro arrays into the grid: an array formula's result spread over
// its output cells, and the cell writers that the macro commands share.
// The writers store through PutCell (mode 2) and then link the cell to the
// array formula; a refused store answers 0 and changes nothing.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// The hook for the formula's own display styles; it does nothing.
void fixCellFormulaStyles(SSContext* ctx, uint32_t id);

// Spreads the result of the formula cell being computed: over its array
// formula's output range (reshaped by rows when its shape differs), else
// only its first datum; the cell takes the first element as its value and
// kind. The caller keeps result. Returns 1.
int ssPutArrayIntoGrid(SSContext* ctx, MoxData result, MoxData displayStyle, uint32_t id,
                       const SSCoord* addr, int numberStyle, int precision, int* changed);
// Writes every element of the three-level cube but the anchor's into the
// range's cells, linked to arrayIndex; value and textFlag get the anchor's
// value (a text as a shared string with one reference). Returns 1.
int ssPutMoxDataInGrid(SSContext* ctx, MoxData cube, MoxData displayStyle, double* value,
                       int* textFlag, const SSRange* range, int arrayIndex, int numberStyle,
                       int precision, int* changed);

// One element into a cell: a text as typed input (typed set) or as a text
// cell, a number, an error or not-available value, or a missing element as
// a formatted empty cell.
void PutMoxDataInCell(SSContext* ctx, MoxData element, const SSCoord* addr, int arrayIndex,
                      int typed);
// A value cell of the kind (sSPLERROR becomes an error cell); the cell id.
uint32_t PutValueIntoCell(SSContext* ctx, const SSCoord* addr, double value, int kind,
                          int arrayIndex, int32_t textId);
// A text cell; the cell id.
uint32_t PutStringIntoCell(SSContext* ctx, const SSCoord* addr, const char* text, int kind,
                           int arrayIndex);

}  // namespace gridwork
