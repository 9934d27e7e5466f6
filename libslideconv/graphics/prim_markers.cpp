// Polyline markers: one of thirteen closed outlines on a grid from -4 to 4, drawn reversed at every
// point of a polyline, scaled by the line thickness. A MARKER attribute outside 1 to 13 draws the
// first outline, as 0 does.
#include <algorithm>
#include <iterator>

#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/prim_builders.h"

namespace slideconv {

namespace {

struct MarkerShape {
  int count;
  GEpoint pts[25];
};

constexpr MarkerShape markerShape[13] = {
    {5, {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}, {-3, -3}}},
    {13,
     {{-1, -3},
      {1, -3},
      {1, -1},
      {3, -1},
      {3, 1},
      {1, 1},
      {1, 3},
      {-1, 3},
      {-1, 1},
      {-3, 1},
      {-3, -1},
      {-1, -1},
      {-1, -3}}},
    {11,
     {{0, -4},
      {1, -1},
      {4, -1},
      {2, 1},
      {3, 4},
      {0, 2},
      {-3, 4},
      {-2, 1},
      {-4, -1},
      {-1, -1},
      {0, -4}}},
    {9, {{1, -3}, {3, -1}, {3, 1}, {1, 3}, {-1, 3}, {-3, 1}, {-3, -1}, {-1, -3}, {1, -3}}},
    {13,
     {{-3, -2},
      {-2, -3},
      {0, -1},
      {2, -3},
      {3, -2},
      {1, 0},
      {3, 2},
      {2, 3},
      {0, 1},
      {-2, 3},
      {-3, 2},
      {-1, 0},
      {-3, -2}}},
    {5, {{-3, 0}, {0, -3}, {3, 0}, {0, 3}, {-3, 0}}},
    {4, {{-3, 3}, {3, 3}, {0, -3}, {-3, 3}}},
    {5, {{-4, -1}, {0, 2}, {3, -4}, {-1, 0}, {-4, -1}}},
    {4, {{-3, -3}, {3, -3}, {0, 3}, {-3, -3}}},
    {17,
     {{-4, -4},
      {-1, -2},
      {0, -4},
      {1, -2},
      {4, -4},
      {2, -1},
      {4, 0},
      {2, 1},
      {4, 4},
      {1, 2},
      {0, 4},
      {-1, 2},
      {-4, 4},
      {-2, 1},
      {-4, 0},
      {-2, -1},
      {-4, -4}}},
    {25, {{-4, -2}, {-3, -4}, {-1, -2}, {-1, -4}, {1, -4},  {1, -2},  {3, -4}, {4, -2}, {2, -1},
          {4, -1},  {4, 1},   {2, 1},   {4, 2},   {3, 4},   {1, 2},   {1, 4},  {-1, 4}, {-1, 2},
          {-3, 4},  {-4, 2},  {-2, 1},  {-4, 1},  {-4, -1}, {-2, -1}, {-4, -2}}},
    {19,
     {{-3, -1},
      {-2, -2},
      {-1, -1},
      {-1, -3},
      {1, -3},
      {1, -1},
      {2, -2},
      {3, -1},
      {1, 0},
      {3, 1},
      {2, 2},
      {1, 1},
      {1, 3},
      {-1, 3},
      {-1, 1},
      {-2, 2},
      {-3, 1},
      {-1, 0},
      {-3, -1}}},
    {21, {{-1, -1}, {-1, -2}, {-2, -3}, {2, -3}, {1, -2},  {1, -1},  {2, -1},
          {3, -2},  {3, 2},   {2, 1},   {1, 1},  {1, 2},   {2, 3},   {-2, 3},
          {-1, 2},  {-1, 1},  {-2, 1},  {-3, 2}, {-3, -2}, {-2, -1}, {-1, -1}}},
};

const MarkerShape& shapeOf(int marker) {
  if (marker < 1 || marker > static_cast<int>(std::size(markerShape))) marker = 1;
  return markerShape[marker - 1];
}

}  // namespace

int markerLength(int marker) { return shapeOf(marker).count; }

Thing* CvtMarker(GEstate* ge, const Thing* poly) {
  if (!poly || !poly->paths || poly->path_count < 1) return nullptr;
  const GEpath& src = poly->paths[0];
  const int thickness = poly->attrs.thickness;
  const int unit =
      thickness == 0 || thickness == 1 || ge->grid_res == 100 ? thickness : thickness - 1;
  const int a = std::max(0, static_cast<int>(unit * 75 / 1000));
  const MarkerShape& shape = shapeOf(poly->attrs.marker);
  Thing* t = makeThing(ge, ThingKind::POLYLINE, &poly->attrs);
  if (!t) return nullptr;
  t->paths = model::zeroedArray<GEpath>(ge, src.point_count);
  t->path_count = t->paths ? src.point_count : 0;
  for (int i = 0; i < t->path_count; ++i) {
    GEpath& p = t->paths[i];
    p.points = model::resizeArray<GEpoint>(ge, nullptr, shape.count);
    if (!p.points) continue;
    p.point_count = shape.count;
    for (int k = 0; k < shape.count; ++k) {
      const GEpoint& m = shape.pts[shape.count - 1 - k];
      p.points[k] = {src.points[i].x + (6 * a + 12) * m.x, src.points[i].y + (7 * a + 14) * m.y};
    }
  }
  t->attrs.lineFore = 1;
  t->attrs.lineBack = 2;
  t->attrs.fillFore = 1;
  t->attrs.fillBack = 2;
  t->attrs.thickness = 1;
  t->attrs.fillValue = 0;
  return t;
}

}  // namespace slideconv
