// Polyline markers: one of thirteen closed outlines on a grid from -4 to 4, drawn reversed at every
// point of a polyline, scaled by the line thickness. A MARKER attribute outside 1 to 13 draws the
// first outline, as 0 does.
#include <algorithm>
#include <iterator>

#include "graphics/ge_state.h"
#include "graphics/marker_shapes.h"
#include "graphics/model_alloc.h"
#include "graphics/prim_builders.h"

namespace slideconv {

namespace {

const MarkerShape& shapeOf(int marker) {
  if (marker < 1 || marker > static_cast<int>(std::size(kMarkerShapes))) marker = 1;
  return kMarkerShapes[marker - 1];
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
      const signed char* m = shape.points[shape.count - 1 - k];
      p.points[k] = {src.points[i].x + (6 * a + 12) * m[0], src.points[i].y + (7 * a + 14) * m[1]};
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
