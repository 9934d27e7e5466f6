// The aggregate and statistical list functions' helpers that other families
// share, and the wrappers that run a list function on the current argument
// frame. The handlers themselves are reached through Zbuiltins (rows 49-59,
// 143-145).
#pragma once

#include <cstdint>
#include <vector>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// The ascending order of sort: 1 when a > b, -1 when a < b, else 0.
int dblcomp(const double* a, const double* b);

// Sheets, rows and columns of a range.
void getRngDimensions(SSContext* ctx, const SSRange* range, int32_t* planes, int32_t* rows,
                      int32_t* columns);

// The elements of a macro array in plane, row, column order, every row taking
// `columns` slots and every plane `rows` x `columns` (missing levels count as
// one; slots a shorter row or plane lacks are null). The elements are still
// owned by the array. False when the value is not an array.
bool ssDecomposeMoxData(SSContext* ctx, MoxData array, std::vector<MoxData>* elements);

// SUM, COUNT, AVG, MIN, MAX, VAR and STD of the current argument frame.
double bltSumX(SSContext* ctx, int16_t* status);
double bltCountX(SSContext* ctx, int16_t* status);
double bltAvgX(SSContext* ctx, int16_t* status);
double bltMinX(SSContext* ctx, int16_t* status);
double bltMaxX(SSContext* ctx, int16_t* status);
double bltVarX(SSContext* ctx, int16_t* status);
double bltStdX(SSContext* ctx, int16_t* status);

}  // namespace gridwork
