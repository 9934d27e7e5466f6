// Macro arrays as formula values: nested host arrays of one ([column]), two
// ([row][column]) or three ([sheet][row][column]) levels whose elements are
// numbers, texts or the host's error and not-available values, or missing.
// Shapes are read from the first sheet and the first row.
//
// This header holds the shape tests and element access, the making and the
// reshaping of arrays (to a target shape, to an array formula's range), the
// element-wise arithmetic of the operators and the number-to-text rule the
// operators share. Every array made here is a new value of the calling task
// owned by the caller; operands are copied before they are reshaped, so the
// caller's values never change.
#pragma once

#include <cstdint>

#include "formula/eval/calc_stack.h"  // SSCalcItem
#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Dimensions of a value: 1 for an array (a plain list has sheets and rows 0,
// a two-level array sheets 0), else 0 with all three 0.
int getArrayDimensions(SSContext* ctx, MoxData value, int32_t* sheets, int32_t* rows,
                       int32_t* columns);
// sheets arrays of rows arrays of columns unset elements.
MoxData ssMakeMoxArray(SSContext* ctx, int32_t sheets, int32_t rows, int32_t columns);
// An array whose element 0 is not an array.
int ssArrayIsVector(SSContext* ctx, MoxData value);
// An array of arrays all as long as the first.
int ssArrayIsPerfectPlane(SSContext* ctx, MoxData value);
// An array whose every element is a perfect plane.
int ssArrayIsPerfectCube(SSContext* ctx, MoxData value);
// The element at (sheet, row, column), -1 for an absent level; 0 for none.
MoxData getDataFromArray(SSContext* ctx, MoxData value, int32_t sheet, int32_t row, int32_t column);
// The first datum, reached through element 0 at every level: a missing one
// is 0.0, a number itself, a text a shared string with one reference taken
// (textFlag set). 0 for an element that is neither number nor text.
int ssGetOneDatumFromArray(SSContext* ctx, MoxData value, int* textFlag, double* out);

// The general text of a number (format 2, precision 15) with the document's
// number symbols: 1, or 0 while the type-conversion option is off.
// REQUIRES: out holds kCalcStrSize bytes.
inline constexpr int kCalcStrSize = 1097;
int ssCalcGetStr(SSContext* ctx, double value, char* out);

// A new three-level array of at least sheets x rows x columns: a dimension
// of 1 is repeated, a longer one still short of the target is padded with
// the not-available value; nothing is cut. 0 when the value has an empty
// dimension.
MoxData ssExpandArray(SSContext* ctx, MoxData value, int32_t sheets, int32_t rows, int32_t columns);
// A new three-level array shaped to the range: arrays of two or three levels
// are expanded, a plain list is poured in by rows (byRows 1) or down the
// columns (0). 0 for a value without dimensions or an empty list.
MoxData ssShaper(SSContext* ctx, const SSRange* range, MoxData value, int byRows);

// ---- Element-wise arithmetic of the operators ----

// One element operand.
struct SSArrayOperand {
  int32_t kind;  // 1 number, 4 text, 5 empty, 8 not available
  double value;
  const char* text;
};
inline constexpr int32_t kOperandNumber = 1;
inline constexpr int32_t kOperandText = 4;
inline constexpr int32_t kOperandEmpty = 5;
inline constexpr int32_t kOperandNa = 8;

// The element-wise result of the operator (a formula token type) over the
// two operands, either of which is an array (kind 7); a plain list that
// yields one row comes back as a list, or as its one element.
MoxData ssPerformArrayArithmetic(SSContext* ctx, const SSCalcItem* left, const SSCalcItem* right,
                                 int op);
// The result array of two three-level arrays of one shape; 0 when the left
// value is not an array.
MoxData getResultArray(SSContext* ctx, MoxData left, MoxData right, int op);
// Stores the result of one element operation at position of the row array.
void ssPerformOperation(SSContext* ctx, SSArrayOperand* left, SSArrayOperand* right, int op,
                        MoxData row, int32_t position);

}  // namespace gridwork
