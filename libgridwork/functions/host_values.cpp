// Task memory in the context's owner task, and the planes x rows x columns
// view of nested macro arrays. The number of levels is read from the first
// element of each level; a non-array element where a level is expected
// stands for a one-element array of itself.
#include "functions/host_values.h"

#include <algorithm>

#include "model/ss_context.h"

namespace gridwork {

void* ssTaskAlloc(SSContext* ctx, size_t size) { return TaskAlloc(OwnerTask(ctx), size); }
void* ssTaskCalloc(SSContext* ctx, size_t count, size_t size) {
  return TaskCalloc(OwnerTask(ctx), count, size);
}
void* ssTaskRealloc(SSContext* ctx, void* block, size_t size) {
  return TaskRealloc(OwnerTask(ctx), block, size);
}
void ssTaskFree(SSContext* ctx, void* block) { TaskFree(OwnerTask(ctx), block); }

namespace {

int32_t lengthOf(MoxData v) { return WqIsArray(v) ? WqArraySize(v) : 1; }

// Element i of a level: the array's element, or the value itself at 0.
MoxData step(MoxData v, int32_t i) {
  if (WqIsArray(v)) return i >= 0 && i < WqArraySize(v) ? WqArrayElement(v, i) : 0;
  return i == 0 ? v : 0;
}

int levelsOf(MoxData array) {
  if (WqArraySize(array) == 0) return 1;
  const MoxData first = WqArrayElement(array, 0);
  if (!WqIsArray(first)) return 1;
  if (WqArraySize(first) > 0 && WqIsArray(WqArrayElement(first, 0))) return 3;
  return 2;
}

// Longest row among the rows of one level-2 value.
int32_t longestRow(MoxData plane) {
  int32_t longest = 0;
  const int32_t rows = lengthOf(plane);
  for (int32_t r = 0; r < rows; ++r) longest = std::max(longest, lengthOf(step(plane, r)));
  return longest;
}

}  // namespace

int getArrayDimensions(SSContext*, MoxData array, int32_t* planes, int32_t* rows,
                       int32_t* columns) {
  if (!WqIsArray(array)) return 0;
  const int32_t n = WqArraySize(array);
  switch (levelsOf(array)) {
    case 1:
      *planes = 0, *rows = 0, *columns = n;
      break;
    case 2:
      *planes = 0, *rows = n, *columns = longestRow(array);
      break;
    default: {
      int32_t r = 0, c = 0;
      for (int32_t p = 0; p < n; ++p) {
        const MoxData plane = WqArrayElement(array, p);
        r = std::max(r, lengthOf(plane));
        c = std::max(c, longestRow(plane));
      }
      *planes = n, *rows = r, *columns = c;
      break;
    }
  }
  return 1;
}

MoxData getDataFromArray(SSContext*, MoxData array, int32_t plane, int32_t row, int32_t column) {
  MoxData v = array;
  if (plane >= 0) v = step(v, plane);
  if (row >= 0) v = step(v, row);
  return v ? step(v, column) : 0;
}

int ssArrayIsPerfectPlane(SSContext*, MoxData array) {
  if (!WqIsArray(array)) return 0;
  const int levels = levelsOf(array);
  if (levels == 1) return 1;
  int32_t length = -1;
  const int32_t planes = levels == 3 ? WqArraySize(array) : 1;
  for (int32_t p = 0; p < planes; ++p) {
    const MoxData plane = levels == 3 ? WqArrayElement(array, p) : array;
    const int32_t rows = lengthOf(plane);
    for (int32_t r = 0; r < rows; ++r) {
      const int32_t n = lengthOf(step(plane, r));
      if (length >= 0 && n != length) return 0;
      length = n;
    }
  }
  return 1;
}

}  // namespace gridwork
