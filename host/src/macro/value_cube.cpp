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

bool IsArray(const Value* v) { return v && v->kind == Kind::kArray; }

// Elements at a level: an array's own, a non-array value stands for itself.
int32_t Extent(const Value* v) {
  if (!v) return 0;
  return IsArray(v) ? static_cast<int32_t>(v->elements.size()) : 1;
}

MoxData At(MoxData container, int32_t index) {
  const Value* v = Find(container);
  if (!v || index < 0) return 0;
  if (!IsArray(v)) return index == 0 ? container : 0;
  return static_cast<size_t>(index) < v->elements.size() ? v->elements[static_cast<size_t>(index)] : 0;
}

bool AnyArrayElement(const Value* v) {
  return IsArray(v) && std::any_of(v->elements.begin(), v->elements.end(),
                                   [](MoxData e) { return IsArray(Find(e)); });
}

void Measure(WqCubeRec& cube) {
  const Value* top = Find(cube.value);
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
    for (MoxData e : top->elements)
      if (AnyArrayElement(Find(e))) cube.depth = 3;
  }
  if (cube.depth == 1) {
    cube.planes = cube.rows = 1;
    cube.columns = Extent(top);
  } else if (cube.depth == 2) {
    cube.planes = 1;
    cube.rows = Extent(top);
    for (MoxData row : top->elements) cube.columns = std::max(cube.columns, Extent(Find(row)));
  } else {
    cube.planes = Extent(top);
    for (MoxData plane : top->elements) {
      cube.rows = std::max(cube.rows, Extent(Find(plane)));
      for (int32_t r = 0; r < Extent(Find(plane)); ++r)
        cube.columns = std::max(cube.columns, Extent(Find(At(plane, r))));
    }
  }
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
    case 0: return cube->value;
    case 1: return At(cube->value, column);
    case 2: return At(At(cube->value, row), column);
    default: return At(At(At(cube->value, plane), row), column);
  }
}

void WqFreeCube(WqCube cube) { delete cube; }

}  // extern "C"
