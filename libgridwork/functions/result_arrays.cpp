// Filling the result cubes of the array-returning functions.
#include "functions/result_arrays.h"

namespace gridwork {

MoxData ssResultRow(MoxData cube, int32_t plane, int32_t row) {
  return WqArrayFromArray(WqArrayFromArray(cube, plane), row);
}

void ssResultPut(MoxData cube, int32_t plane, int32_t row, int32_t column, double value) {
  WqAddFloatToArray(ssResultRow(cube, plane, row), column, value);
}

}  // namespace gridwork
