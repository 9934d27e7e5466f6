// Smooth Bezier control points for the paths of a Thing, and dropping them again. Each interior
// point gets two control points along the line through its neighbours (a fifth of their
// distance); the ends are pulled towards their neighbour's control point, and a closed path is
// smoothed through its first point as well.
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

GEpoint fifthOf(const GEpoint& a, const GEpoint& b) {
  return {static_cast<int>((a.x - b.x) / 5.0), static_cast<int>((a.y - b.y) / 5.0)};
}

void smooth(GEstate* ge, GEpath& p) {
  model::release(ge, p.ctrls);
  const int n = p.point_count;
  const int count = 2 * n - 2;
  p.ctrl_count = 0;
  if (count <= 2 || !p.points) return;
  GEpoint* q = model::zeroedArray<GEpoint>(ge, count);
  if (!q) return;
  const GEpoint* pt = p.points;
  for (int j = 1; j <= n - 2; ++j) {
    const GEpoint d = fifthOf(pt[j - 1], pt[j + 1]);
    q[2 * j - 1] = {pt[j].x + d.x, pt[j].y + d.y};
    q[2 * j] = {pt[j].x - d.x, pt[j].y - d.y};
  }
  const GEpoint& first = pt[0];
  const GEpoint& last = pt[n - 1];
  if (first.x == last.x && first.y == last.y) {
    const GEpoint d0 = {static_cast<int>((pt[1].x - pt[n - 2].x) / 5.0),
                        static_cast<int>((pt[1].y - pt[n - 2].y) / 5.0)};
    q[0] = {first.x + d0.x, first.y + d0.y};
    q[count - 1] = {first.x - d0.x, first.y - d0.y};
  } else {
    q[0] = {static_cast<int>(first.x - (first.x - q[1].x) * 3 / 5.0),
            static_cast<int>(first.y - (first.y - q[1].y) * 3 / 5.0)};
    q[count - 1] = {static_cast<int>(last.x + (q[count - 2].x - last.x) * 3 / 5.0),
                    static_cast<int>(last.y + (q[count - 2].y - last.y) * 3 / 5.0)};
  }
  p.ctrls = q;
  p.ctrl_count = count;
}

}  // namespace

void addCurveToThing(GEstate* ge, Thing* t) {
  for (int i = 0; t && t->paths && i < t->path_count; ++i) smooth(ge, t->paths[i]);
}

void removeCurveFromThing(GEstate* ge, Thing* t) {
  for (int i = 0; t && t->paths && i < t->path_count; ++i) {
    GEpath& p = t->paths[i];
    if (!p.ctrls) continue;
    model::release(ge, p.ctrls);
    p.ctrl_count = 0;
  }
}

}  // namespace slideconv
