// The cube view of a nested array: planes x rows x columns over one, two or
// three levels. The view keeps only the array's handle and its extents and
// reads elements live, so it costs nothing to set up beyond measuring.
#include <algorithm>
#include <mutex>
#include <new>

#include "value_table.h"

struct WqCubeRec {
  MoxData value;
  int depth;  // 0 for a non-array value, else the array levels seen (1 to 3)
  int32_t planes, rows, columns;
};

namespace host::values {
namespace {

// The value at `index` of a level: an array's element, a non-array value
// stands for itself at index 0. Null outside.
const Cell* Below(const Cell* v, int32_t index) {
  if (v == nullptr || index < 0) return nullptr;
  if (!IsArray(v)) return index == 0 ? v : nullptr;
  if (static_cast<uint32_t>(index) >= SizeOf(*v)) return nullptr;
  Cell& e = BlockOf(*v)->cells()[index];
  return e.kind == Kind::kFree ? nullptr : Content(e);
}

// Elements at a level: an array's own, a non-array value stands for itself.
int32_t Extent(const Cell* v) {
  if (!v) return 0;
  return IsArray(v) ? static_cast<int32_t>(SizeOf(*v)) : 1;
}

bool AnyArrayElement(const Cell* v) {
  if (!IsArray(v)) return false;
  for (int32_t j = 0; j < Extent(v); ++j)
    if (IsArray(Below(v, j))) return true;
  return false;
}

void Measure(WqCubeRec& cube) {
  const Cell* top = Find(cube.value);
  cube.planes = cube.rows = cube.columns = 0;
  cube.depth = 0;
  if (!top) return;
  if (!IsArray(top)) {
    cube.planes = cube.rows = cube.columns = 1;
    return;
  }
  cube.depth = 1;
  if (AnyArrayElement(top)) {
    cube.depth = 2;
    for (int32_t j = 0; j < Extent(top); ++j)
      if (AnyArrayElement(Below(top, j))) cube.depth = 3;
  }
  if (cube.depth == 1) {
    cube.planes = cube.rows = 1;
    cube.columns = Extent(top);
  } else if (cube.depth == 2) {
    cube.planes = 1;
    cube.rows = Extent(top);
    for (int32_t r = 0; r < cube.rows; ++r)
      cube.columns = std::max(cube.columns, Extent(Below(top, r)));
  } else {
    cube.planes = Extent(top);
    for (int32_t p = 0; p < cube.planes; ++p) {
      const Cell* plane = Below(top, p);
      cube.rows = std::max(cube.rows, Extent(plane));
      for (int32_t r = 0; r < Extent(plane); ++r)
        cube.columns = std::max(cube.columns, Extent(Below(plane, r)));
    }
  }
}

// The handle of element `index` of the array `container` (a non-array
// value at index 0 is itself); 0 outside.
MoxData At(MoxData container, int32_t index) {
  const Cell* s = FindSlot(container);
  if (s == nullptr || index < 0) return 0;
  if (s->kind != Kind::kArray) return index == 0 ? container : 0;
  return ElementHandle(IndexOf(container), static_cast<uint32_t>(index));
}

}  // namespace
}  // namespace host::values

using namespace host::values;

extern "C" {

WqCube WqInitCube(MoxData array, int32_t* planes, int32_t* rows, int32_t* columns) {
  auto* cube = new (std::nothrow) WqCubeRec{array, 0, 0, 0, 0};
  if (cube) {
    std::lock_guard<host::SpinLock> guard(ValuesLock());
    Measure(*cube);
  }
  if (planes) *planes = cube ? cube->planes : 0;
  if (rows) *rows = cube ? cube->rows : 0;
  if (columns) *columns = cube ? cube->columns : 0;
  return cube;
}

MoxData WqCubeElement(WqCube cube, int32_t plane, int32_t row, int32_t column) {
  if (!cube || plane < 0 || row < 0 || column < 0 || plane >= cube->planes || row >= cube->rows ||
      column >= cube->columns)
    return 0;
  std::lock_guard<host::SpinLock> guard(ValuesLock());
  switch (cube->depth) {
    case 0:
      return cube->value;
    case 1:
      return At(cube->value, column);
    case 2:
      return At(At(cube->value, row), column);
    default:
      return At(At(At(cube->value, plane), row), column);
  }
}

void WqFreeCube(WqCube cube) { delete cube; }

}  // extern "C"
