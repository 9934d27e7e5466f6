// The formula evaluator: computes one formula cell on the document's
// calculation stack and stores its value, state (kinds 100-117) and result
// back into the cell. Obsolete cells it reads are computed first in natural
// order; a chain deeper than SSCalcDepth is computed from its deep end in
// slices; re-entering a cell that is being computed is a circular reference.
//
// Status codes: 1 done, 2 stopped (depth limit, or a circular reference seen
// through a range), 3 interrupted. Every evaluation puts back the stack top,
// current cell and IF position list it found.
#pragma once

#include <cstdint>

#include "formula/eval/calc_stack.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int kCalcDone = 1;
inline constexpr int kCalcStopped = 2;
inline constexpr int kCalcInterrupted = 3;

// Computes the cell at (column, row, sheet) from the start: 1 or 3.
int CalcCell(SSContext* ctx, uint32_t id, int column, int row, int sheet);
// CalcCell from inside an evaluation (a worksheet function's what-if or goal
// seek): the enclosing evaluation's depth count is kept.
int ssCalcCellNested(SSContext* ctx, uint32_t id, int column, int row, int sheet);
// One evaluation at the current depth: 1, 2 or 3.
int ComputeCell(SSContext* ctx, uint32_t id, int column, int row, int sheet);
// Fetches the referenced cell into out (computing an obsolete one first in
// natural order): 1, or 2/3 from a nested evaluation.
int ssCalcHandleCell(SSContext* ctx, uint32_t formula, const SSCoord* addr, int byRef,
                     SSCalcItem* out, int emptyAsMarker);
// Computes one obsolete cell for a range (natural order only).
int CalcOne(SSContext* ctx, uint32_t id, const SSCoord* addr, int32_t* origin);
// Computes the obsolete cells of the range, clipped to the used area.
int RngCalc(SSContext* ctx, const SSRange* range, int32_t* origin);
// 1 one row, 2 one column, 0 neither.
int rngIsVector(SSContext* ctx, const SSRange* range);
// Pops the IF condition into the item.
void ssCalcGetIfCondition(SSContext* ctx, SSCalcItem* out);

// Text comparisons by token type (16 = ... 21 <>), byte-wise and
// case-sensitive; string id 0 reads as the empty text.
int str_logical(SSContext* ctx, uint32_t a, uint32_t b, int type);
int ss_str_logical(SSContext* ctx, const char* a, const char* b, int type);
// Text to number: 1 when converted. ssGetCalcNum needs type conversion on
// and also reads dates.
int ssGetCalcNum(SSContext* ctx, uint32_t stringId, double* out);
int ssCalcStrToNum(SSContext* ctx, const char* text, double* out);

// Gives a cell without a number style of its own the style a worksheet
// function suggested for its result (style 0: none); a precision of 0 is the
// style's default (4 for dates, 0 for times, 15 otherwise). 1 when the
// cell's attributes were set.
int ssSetCalcNumStyle(SSContext* ctx, uint32_t id, int style, int precision);

// 1 when the formula cell is computed on every recalculation.
int forceCalc(SSContext* ctx, uint32_t id);
// The interruption hook: 0.
int ssCalcIsInterruptable(SSContext* ctx);

}  // namespace gridwork
