// Clipping edges and paths against a Thing's clip rectangle. An edge that crosses the rectangle
// keeps the part inside it, the outside ends moved to where the edge meets the border (computed
// from the edge's slope and its first end, truncated); an edge that misses the rectangle has each
// end pressed onto it, so a clipped closed path stays closed and inside.
#include <algorithm>
#include <vector>

#include "graphics/extents.h"
#include "graphics/ge_state.h"

namespace slideconv {

namespace {

struct ClipRect {
  int xmin, ymin, xmax, ymax;
};

bool clipRectOf(const GEclip* clip, ClipRect* r) {
  if (!clip || !clip->paths || clip->count < 1 || clip->paths[0].point_count < 3 ||
      !clip->paths[0].points)
    return false;
  const GEpoint* c = clip->paths[0].points;
  *r = {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
        std::max(c[0].y, c[2].y)};
  return true;
}

bool inside(const ClipRect& r, int x, int y) {
  return x >= r.xmin && x <= r.xmax && y >= r.ymin && y <= r.ymax;
}

enum class Border { NONE, VERTICAL, HORIZONTAL };

// Where the edge from (x1, y1) meets the border at `at`.
GEpoint onBorder(Border border, double at, int x1, int y1, int x2, int y2) {
  if (border == Border::VERTICAL) {
    if (y1 == y2) return {static_cast<int>(at), y1};
    const double m = static_cast<double>(y2 - y1) / (x2 - x1);
    return {static_cast<int>(at), static_cast<int>(y1 + (at - x1) * m)};
  }
  if (x1 == x2) return {x1, static_cast<int>(at)};
  const double m = static_cast<double>(y2 - y1) / (x2 - x1);
  return {static_cast<int>(x1 + (at - y1) / m), static_cast<int>(at)};
}

}  // namespace

void intersect_edge_to_clip(GEstate*, const GEclip* clip, int* x1, int* y1, int* x2, int* y2) {
  ClipRect r;
  if (!clipRectOf(clip, &r)) return;
  const bool in1 = inside(r, *x1, *y1), in2 = inside(r, *x2, *y2);
  if (in1 && in2) return;
  // Parametric entry and exit of the segment, with the border each lies on.
  const double dx = *x2 - *x1, dy = *y2 - *y1;
  double tIn = 0.0, tOut = 1.0;
  Border bIn = Border::NONE, bOut = Border::NONE;
  double atIn = 0.0, atOut = 0.0;
  bool misses = false;
  auto limit = [&](double p, double q, Border border, double at) {
    if (p == 0.0) {
      if (q < 0.0) misses = true;
      return;
    }
    const double t = q / p;
    if (p < 0.0) {
      if (t > tIn) {
        tIn = t;
        bIn = border;
        atIn = at;
      }
    } else if (t < tOut) {
      tOut = t;
      bOut = border;
      atOut = at;
    }
  };
  limit(-dx, *x1 - r.xmin, Border::VERTICAL, r.xmin);
  limit(dx, r.xmax - *x1, Border::VERTICAL, r.xmax);
  limit(-dy, *y1 - r.ymin, Border::HORIZONTAL, r.ymin);
  limit(dy, r.ymax - *y1, Border::HORIZONTAL, r.ymax);
  if (misses || tIn > tOut) {
    *x1 = std::clamp(*x1, r.xmin, r.xmax);
    *y1 = std::clamp(*y1, r.ymin, r.ymax);
    *x2 = std::clamp(*x2, r.xmin, r.xmax);
    *y2 = std::clamp(*y2, r.ymin, r.ymax);
    return;
  }
  const int ox1 = *x1, oy1 = *y1, ox2 = *x2, oy2 = *y2;
  if (!in1 && bIn != Border::NONE) {
    const GEpoint p = onBorder(bIn, atIn, ox1, oy1, ox2, oy2);
    *x1 = p.x;
    *y1 = p.y;
  }
  if (!in2 && bOut != Border::NONE) {
    const GEpoint p = onBorder(bOut, atOut, ox1, oy1, ox2, oy2);
    *x2 = p.x;
    *y2 = p.y;
  }
}

void modifyPathToClip(GEstate* ge, GEpath* paths, int count, const GEclip* clip) {
  std::vector<GEpoint> original;
  auto clipChain = [&](GEpoint* pts, int n) {
    if (!pts || n < 3) return;
    original.assign(pts, pts + n);
    for (int j = 1; j < n; ++j) {
      int x1 = original[j - 1].x, y1 = original[j - 1].y;
      int x2 = original[j].x, y2 = original[j].y;
      intersect_edge_to_clip(ge, clip, &x1, &y1, &x2, &y2);
      if (j == 1) pts[0] = {x1, y1};
      pts[j] = {x2, y2};
    }
  };
  for (int i = 0; paths && i < count; ++i) {
    clipChain(paths[i].points, paths[i].point_count);
    clipChain(paths[i].ctrls, paths[i].ctrl_count);
  }
}

void clipPathExtent(GEstate* ge, Thing* t, GEbox* out) {
  if (!t->paths || t->path_count < 1 || t->paths[0].point_count < 1) return;
  bool first = true;
  GEbox b{};
  auto add = [&](int x, int y) {
    if (first) b = {x, y, x, y};
    first = false;
    growBox(b, {x, y});
  };
  for (int i = 0; i < t->path_count; ++i) {
    const GEpath& p = t->paths[i];
    if (p.point_count <= 2 || !p.points) continue;
    for (int j = 1; j < p.point_count; ++j) {
      int x1 = p.points[j - 1].x, y1 = p.points[j - 1].y, x2 = p.points[j].x, y2 = p.points[j].y;
      intersect_edge_to_clip(ge, t->clip, &x1, &y1, &x2, &y2);
      add(x1, y1);
      add(x2, y2);
    }
  }
  if (!first) *out = b;
}

}  // namespace slideconv
