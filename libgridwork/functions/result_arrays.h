// Array results of the mathematical, matrix and regression functions: a
// cube made by ssMakeMoxArray (formula/arrays/array_values.h) is filled row by row.
//
// The array belongs to the calling task. A handler keeps its working array
// in the call's result-data slot (freed by CallBuiltin, also after a trap)
// and hands back a copy, or hands the array back itself when nothing can
// fail between making and returning it.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

// The row array of the cube (element row of element plane).
MoxData ssResultRow(MoxData cube, int32_t plane, int32_t row);
// Stores value at (plane, row, column) of the cube.
void ssResultPut(MoxData cube, int32_t plane, int32_t row, int32_t column, double value);

}  // namespace gridwork
