// Result cubes of the array-returning functions (see the header).
#include "functions/result_arrays.h"

namespace gridwork {

MoxData ssNewResultCube(SSContext*, int32_t planes, int32_t rows, int32_t columns) {
  MoxData cube = WqMakeArray(planes);
  for (int32_t p = 0; p < planes; ++p) {
    MoxData plane = WqMakeArray(rows);
    for (int32_t r = 0; r < rows; ++r) plane = WqWriteArray(plane, r, WqMakeArray(columns));
    cube = WqWriteArray(cube, p, plane);
  }
  return cube;
}

MoxData ssResultRow(MoxData cube, int32_t plane, int32_t row) {
  return WqArrayFromArray(WqArrayFromArray(cube, plane), row);
}

void ssResultPut(MoxData cube, int32_t plane, int32_t row, int32_t column, double value) {
  WqAddFloatToArray(ssResultRow(cube, plane, row), column, value);
}

}  // namespace gridwork
