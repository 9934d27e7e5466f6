// Array results of the mathematical, matrix and regression functions: a
// new macro array of planes, each of rows, each an array made for its
// columns, ready to be filled with WqAddFloatToArray (or WqWriteArray) per
// row; and the row array of a plane.
//
// The array belongs to the calling task. A handler keeps its working array
// in the call's result-data slot (freed by CallBuiltin, also after a trap)
// and hands back a copy, or hands the array back itself when nothing can
// fail between making and returning it.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

// planes x rows x columns, three levels also for one plane.
MoxData ssNewResultCube(SSContext* ctx, int32_t planes, int32_t rows, int32_t columns);
// The row array of the cube (element row of element plane).
MoxData ssResultRow(MoxData cube, int32_t plane, int32_t row);
// Stores value at (plane, row, column) of a cube made above.
void ssResultPut(MoxData cube, int32_t plane, int32_t row, int32_t column, double value);

}  // namespace gridwork
