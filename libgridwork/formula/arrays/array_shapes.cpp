// Shapes of macro arrays: dimensions, the shape tests, element access, the
// first datum, expansion to a target shape and pouring into an array
// formula's range. Missing elements stay missing (null); padding is the
// not-available value as a number element.
#include <algorithm>

#include "formula/arrays/array_values.h"
#include "model/shared_strings.h"
#include "model/special_values.h"

namespace gridwork {

namespace {

// An element as a one-element array of itself when it is not an array.
MoxData asLevel(MoxData value) {
  // Copies even when the value is already an array, so that threeLevels can hand its result to a
  // caller that frees it without touching the operand.
  if (WqIsArray(value)) return WqCopyData(value);
  MoxData a = WqMakeArray(0);
  return WqAddArrayToArray(a, 0, value);
}

// A three-level copy of any value: a single value becomes 1 x 1 x 1, a plain
// list one sheet of one row, a two-level array one sheet.
MoxData threeLevels(SSContext* ctx, MoxData value) {
  int32_t s = 0, r = 0, c = 0;
  MoxData copy = asLevel(value);
  // A single value fails the dimension call and a plain list reports no sheets and no rows; both
  // need two more levels. For example 5 becomes [[[5]]] and the list 1, 2 becomes [[[1, 2]]].
  if (!getArrayDimensions(ctx, value, &s, &r, &c) || (s == 0 && r == 0)) {
    MoxData sheet = WqWriteArray(WqMakeArray(0), 0, copy);
    return WqWriteArray(WqMakeArray(0), 0, sheet);
  }
  if (s == 0) return WqWriteArray(WqMakeArray(0), 0, copy);
  return copy;
}

// Padding is a number element holding sSPLNA, not a host error value, so readers must recognise it
// by comparing the number.
void putNa(MoxData row, int32_t at) { WqAddFloatToArray(row, at, sSPLNA); }

}  // namespace

int getArrayDimensions(SSContext*, MoxData value, int32_t* sheets, int32_t* rows,
                       int32_t* columns) {
  *sheets = *rows = *columns = 0;
  // A zero return with all dimensions 0 separates a single value from an empty list, which returns
  // 1 with the same zeros.
  if (!WqIsArray(value)) return 0;
  const MoxData first = WqArrayElement(value, 0);
  // Depth is judged from element 0 alone. Later sheets or rows of another length or depth do not
  // show in the result, so code that walks them must check their own sizes.
  if (WqIsArray(first) && WqIsArray(WqArrayElement(first, 0))) {
    *sheets = WqArraySize(value);
    *rows = WqArraySize(first);
    *columns = WqArraySize(WqArrayElement(first, 0));
  } else if (WqIsArray(first)) {
    *rows = WqArraySize(value);
    *columns = WqArraySize(first);
  } else {
    *columns = WqArraySize(value);
  }
  return 1;
}

MoxData ssMakeMoxArray(SSContext*, int32_t sheets, int32_t rows, int32_t columns) {
  MoxData cube = WqMakeArray(sheets);
  for (int32_t s = 0; s < sheets; ++s) {
    MoxData sheet = WqMakeArray(rows);
    // Every row is made at full width at once; ssShaper counts on this when it fills rows in
    // place.
    for (int32_t r = 0; r < rows; ++r) sheet = WqWriteArray(sheet, r, WqMakeArray(columns));
    cube = WqWriteArray(cube, s, sheet);
  }
  return cube;
}

int ssArrayIsVector(SSContext*, MoxData value) {
  // A list whose first element is missing still counts as a vector.
  return WqIsArray(value) && !WqIsArray(WqArrayElement(value, 0)) ? 1 : 0;
}

int ssArrayIsPerfectPlane(SSContext*, MoxData value) {
  if (!WqIsArray(value) || !WqIsArray(WqArrayElement(value, 0))) return 0;
  // The first row sets the width, and one row that is shorter, longer or not an array fails the
  // test.
  const int32_t width = WqArraySize(WqArrayElement(value, 0));
  for (int32_t i = 0, n = WqArraySize(value); i < n; ++i) {
    const MoxData row = WqArrayElement(value, i);
    if (!WqIsArray(row) || WqArraySize(row) != width) return 0;
  }
  return 1;
}

int ssArrayIsPerfectCube(SSContext* ctx, MoxData value) {
  if (!WqIsArray(value)) return 0;
  // Each sheet is tested on its own and the sheets are not compared: a 2 x 3 sheet beside a 4 x 1
  // sheet passes.
  for (int32_t i = 0, n = WqArraySize(value); i < n; ++i)
    if (!ssArrayIsPerfectPlane(ctx, WqArrayElement(value, i))) return 0;
  return 1;
}

MoxData getDataFromArray(SSContext*, MoxData value, int32_t sheet, int32_t row, int32_t column) {
  if (!WqIsArray(value)) return 0;
  if (sheet >= 0) value = WqArrayElement(value, sheet);
  // With the row absent the column indexes the level reached so far. For a plain list the call is
  // (-1, -1, column), for a two-level array (-1, row, column).
  if (row < 0) return sheet >= 0 && !WqIsArray(value) ? 0 : WqArrayElement(value, column);
  const MoxData line = WqArrayElement(value, row);
  return WqIsArray(line) ? WqArrayElement(line, column) : 0;
}

int ssGetOneDatumFromArray(SSContext* ctx, MoxData value, int* textFlag, double* out) {
  *textFlag = 0;
  *out = 0.0;
  while (WqIsArray(value)) value = WqArrayElement(value, 0);
  // A missing datum counts as success with 0.0; only a host error value, another non-text element
  // or a failed string share returns 0.
  if (value == 0) return 1;
  if (WqIsNumber(value)) {
    *out = WqFloatFromDataPtr(value);
    return 1;
  }
  if (WqIsString(value)) {
    const uint32_t sid = mkshared(ctx, WqStrPtrFromDataPtr(value));
    if (sid == 0) return 0;
    // The reference passes to the caller along with the id in out, so the caller must store or
    // release it.
    strcopy(ctx, sid);
    *out = static_cast<double>(sid);
    *textFlag = 1;
    return 1;
  }
  return 0;
}

MoxData ssExpandArray(SSContext* ctx, MoxData value, int32_t sheets, int32_t rows,
                      int32_t columns) {
  const MoxData cube = threeLevels(ctx, value);
  int32_t s0 = 0, r0 = 0, c0 = 0;
  getArrayDimensions(ctx, cube, &s0, &r0, &c0);
  // An empty dimension leaves nothing to repeat, so no array is made.
  if (s0 < 1 || r0 < 1 || c0 < 1) {
    WqFreeData(cube);
    return 0;
  }
  MoxData out = WqMakeArray(0);
  const int32_t sheetCount = std::max(sheets, s0);
  for (int32_t s = 0; s < sheetCount; ++s) {
    // A lone sheet stands in for all further ones. With several sheets the extra ones have no
    // source, and the null makes each of their rows padding.
    const MoxData from = s < s0 ? WqArrayElement(cube, s) : (s0 == 1 ? WqArrayElement(cube, 0) : 0);
    MoxData sheet = WqMakeArray(0);
    const int32_t have = WqIsArray(from) ? WqArraySize(from) : 0;
    // The row count follows this sheet's own size, so a longer sheet is kept whole. The surplus
    // never reaches a cell, because the grid walk reads only positions inside the range.
    const int32_t rowCount = std::max(rows, have);
    for (int32_t r = 0; r < rowCount; ++r) {
      // Rows repeat by the same rule, with r0 taken from the first sheet. A 1 x 1 x 3 value fills
      // three rows with the same numbers, while the third row wanted from a 1 x 2 x 3 value is
      // padding.
      const MoxData line = !from      ? 0
                           : r < have ? WqArrayElement(from, r)
                                      : (r0 == 1 ? WqArrayElement(from, 0) : 0);
      MoxData row = WqMakeArray(0);
      const bool isRow = WqIsArray(line);
      const int32_t width = isRow ? WqArraySize(line) : 0;
      const int32_t columnCount = std::max(columns, width);
      // Column c0 of 1 repeats each row's own first element: the column 1, 2, 3 widened to two
      // columns gives 1, 1 then 2, 2 then 3, 3. A two-wide row widened to three gets one
      // not-available element.
      for (int32_t c = 0; c < columnCount; ++c) {
        if (!isRow)
          putNa(row, c);
        else if (c < width)
          row = WqAddArrayToArray(row, c, WqArrayElement(line, c));
        else if (c0 == 1)
          row = WqAddArrayToArray(row, c, WqArrayElement(line, 0));
        else
          putNa(row, c);
      }
      sheet = WqWriteArray(sheet, r, row);
    }
    out = WqWriteArray(out, s, sheet);
  }
  // The working copy can go only now, since the loops read their elements out of it.
  WqFreeData(cube);
  return out;
}

MoxData ssShaper(SSContext* ctx, const SSRange* range, MoxData value, int byRows) {
  int32_t vs = 0, vr = 0, length = 0;
  if (!getArrayDimensions(ctx, value, &vs, &vr, &length)) return 0;
  const int32_t sheets = range->lastSheet - range->firstSheet + 1;
  const int32_t rows = range->lastRow - range->firstRow + 1;
  const int32_t columns = range->lastColumn - range->firstColumn + 1;
  // Only a plain list is poured; byRows has no effect on arrays of two or three levels.
  if (vs != 0 || vr != 0) return ssExpandArray(ctx, value, sheets, rows, columns);
  if (length == 0) return 0;
  // The range must span at least one row and one column, because the next line divides by this
  // product.
  const int32_t perSheet = rows * columns;
  const int32_t whole = std::max(1, length / perSheet);
  MoxData out = ssMakeMoxArray(ctx, sheets, rows, columns);
  const int32_t filled = std::min(whole, sheets);
  for (int32_t s = 0; s < filled; ++s) {
    for (int32_t r = 0; r < rows; ++r) {
      // The handles returned by the writes are dropped, so row must be the array inside out itself
      // for the elements to land there.
      MoxData row = WqArrayFromArray(WqArrayFromArray(out, s), r);
      for (int32_t c = 0; c < columns; ++c) {
        // For two rows and three columns, position row 0, column 1 takes element 1 by rows, but
        // element 2 (0 + 1 * 2) down the columns.
        const int32_t at = byRows ? s * perSheet + r * columns + c : s * perSheet + r + c * rows;
        if (at < length)
          WqAddArrayToArray(row, c, WqArrayElement(value, at));
        else
          putNa(row, c);
      }
    }
  }
  // A list too short for one sheet fills sheet 0 with padding at its end, and the other sheets
  // repeat that padded sheet.
  if (length < perSheet)
    for (int32_t s = 1; s < sheets; ++s) out = WqAddArrayToArray(out, s, WqArrayElement(out, 0));
  return out;
}

}  // namespace gridwork
