// Rounded rectangles, bound rectangles and path copies. See shape_paths.h.
#include "graphics/shape_paths.h"

#include <cmath>
#include <cstring>

#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

// Builds outlines of boxes and rounded rectangles, copies paths and answers small questions about
// rectangles and ellipses. Curved outlines are kept as segments, each adding two end points and,
// at the same indices, two control points, so a joint between segments is stored twice.
// convertPath doubles the joints of a path with controls, and compactPoints takes the doubles out
// again. The segment builders write into arrays the caller has sized, while the copying functions
// allocate their own.
GEpoint operator+(GEpoint a, GEpoint b) { return {a.x + b.x, a.y + b.y}; }
GEpoint operator-(GEpoint a, GEpoint b) { return {a.x - b.x, a.y - b.y}; }

// A straight side has its control points on its ends, so it fits among the curved segments.
void straight(GEpath* out, GEpoint a, GEpoint b) { appendSegment(out, a, a, b, b); }

bool copyArray(GEstate* ge, const GEpoint* src, int n, GEpoint** dst) {
  *dst = nullptr;
  if (n <= 0 || !src) return true;
  *dst = model::resizeArray<GEpoint>(ge, nullptr, n);
  if (!*dst) return false;
  std::memcpy(*dst, src, sizeof(GEpoint) * static_cast<std::size_t>(n));
  return true;
}

}  // namespace

// Both arrays need room for two more elements; point_count gives the index for both, so the two
// counts must be equal on entry.
void appendSegment(GEpath* out, GEpoint a, GEpoint ca, GEpoint cb, GEpoint b) {
  const int i = out->point_count;
  out->points[i] = a;
  out->points[i + 1] = b;
  out->ctrls[i] = ca;
  out->ctrls[i + 1] = cb;
  out->point_count = out->ctrl_count = i + 2;
}

void boxFrame(const GEbox& b, GEpoint* out) {
  out[0] = {b.x1, b.y1};
  out[1] = {b.x2, b.y1};
  out[2] = {b.x2, b.y2};
  out[3] = {b.x1, b.y2};
  out[4] = {b.x1, b.y1};
}

// The corners in f run in order round the frame, and the plain case also reads a fifth, closing
// point. A rounded outline has eight segments, so out needs room for 16 points and 16 controls.
void rectToPath(GEstate*, const GEpoint* f, int rx, int ry, GEpath* out) {
  out->point_count = out->ctrl_count = 0;
  if (rx == 0 && ry == 0) {
    for (int i = 0; i < 5; ++i) out->points[i] = f[i];
    out->point_count = 5;
    return;
  }
  // Sides in double: a frame read from a file may span more than an int holds.
  const double hx = double(f[1].x) - f[0].x, hy = double(f[1].y) - f[0].y;
  const double lx = double(f[2].x) - f[1].x, ly = double(f[2].y) - f[1].y;
  const double h = std::hypot(hx, hy);
  const double l = std::hypot(lx, ly);
  // A side without length has no direction to divide by, so the path stays empty.
  if (h == 0.0 || l == 0.0) return;
  // Limiting a radius to half its side keeps neighbouring arcs from overlapping: on a side of 100,
  // rx 80 becomes 50.
  if (rx > h / 2.0) rx = static_cast<int>(h / 2.0);
  if (ry > l / 2.0) ry = static_cast<int>(l / 2.0);
  // Working along the sides' own unit vectors lets the same code round a rotated frame.
  const double ux = hx / h, uy = hy / h;
  const double vx = lx / l, vy = ly / l;
  const GEpoint a{static_cast<int>(rx * ux), static_cast<int>(rx * uy)};
  const GEpoint b{static_cast<int>(ry * vx), static_cast<int>(ry * vy)};
  const int hrx = static_cast<int>(rx * 0.55), hry = static_cast<int>(ry * 0.55);
  const GEpoint ha{static_cast<int>(hrx * ux), static_cast<int>(hrx * uy)};
  const GEpoint hb{static_cast<int>(hry * vx), static_cast<int>(hry * vy)};
  // For corners (0,0), (100,0), (100,60), (0,60) with radii 20 and 10, q0 to q3 are (20,0),
  // (80,0), (100,10) and (100,50); the first arc's controls are (91,0) and (100,5).
  const GEpoint q0 = f[0] + a, q1 = f[1] - a, q2 = f[1] + b, q3 = f[2] - b;
  const GEpoint q4 = f[2] - a, q5 = f[3] + a, q6 = f[3] - b, q7 = f[0] + b;
  straight(out, q0, q1);
  appendSegment(out, q1, q1 + ha, q2 - hb, q2);
  straight(out, q2, q3);
  appendSegment(out, q3, q3 + hb, q4 + ha, q4);
  straight(out, q4, q5);
  appendSegment(out, q5, q5 - ha, q6 + hb, q6);
  straight(out, q6, q7);
  appendSegment(out, q7, q7 - hb, q0 - ha, q0);
}

void bounderToPath(GEstate* ge, const Thing* t, GEpath* path) {
  GEpoint* pts = model::resizeArray<GEpoint>(ge, path->points, 5);
  // On failure the path keeps its old points and controls.
  if (!pts) return;
  boxFrame(t->bounds, pts);
  path->points = pts;
  path->point_count = 5;
  // The frame has straight sides, so leftover controls would no longer match the points.
  model::release(ge, path->ctrls);
  path->ctrl_count = 0;
}

int isRectForm(GEstate*, const GEpoint* p) {
  if (p[4].x != p[0].x || p[4].y != p[0].y) return 0;
  // The first form starts with a horizontal side, the second with a vertical one.
  const bool a = p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[2].y == p[3].y;
  const bool b = p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y;
  return a || b ? 1 : 0;
}

int close_ell(GEstate*, const Thing* t) {
  const GEellipse* e = ellipseData(t);
  // Angles are in tenths of a degree, so 0 to 3600 is a full ellipse and needs no closing; a
  // partial arc does only when it has a fill.
  if (!e || (e->start_angle == 0 && e->end_angle == 3600)) return 0;
  return t->attrs.fillValue != 0 || t->attrs.fillType != 0 ? 1 : 0;
}

int get_quad(GEstate*, int angle) {
  if ((angle >= 2700 && angle <= 3599) || (angle >= 6300 && angle <= 7199)) return 3;
  if ((angle >= 1800 && angle <= 2699) || (angle >= 5400 && angle <= 6299)) return 2;
  if ((angle >= 900 && angle <= 1799) || (angle >= 4500 && angle <= 5399)) return 1;
  // Besides the first quadrant of both turns, negative angles and those from 7200 up end here.
  return 0;
}

void convertPath(GEstate* ge, const GEpath* src, GEpath* dst) {
  *dst = GEpath{};
  const int n = src->point_count;
  if (src->ctrl_count == 0 || n < 2) {
    if (copyArray(ge, src->points, n, &dst->points)) dst->point_count = dst->points ? n : 0;
    if (copyArray(ge, src->ctrls, src->ctrl_count, &dst->ctrls))
      dst->ctrl_count = dst->ctrls ? src->ctrl_count : 0;
    return;
  }
  // Inner points are written twice: p0 p1 p2 p3 becomes p0 p1 p1 p2 p2 p3, six points for three
  // segments.
  const int pairs = 2 * n - 2;
  dst->points = model::resizeArray<GEpoint>(ge, nullptr, pairs);
  if (!dst->points) return;
  dst->points[0] = src->points[0];
  for (int i = 1; i <= n - 2; ++i) dst->points[2 * i - 1] = dst->points[2 * i] = src->points[i];
  dst->points[pairs - 1] = src->points[n - 1];
  dst->point_count = pairs;
  if (copyArray(ge, src->ctrls, src->ctrl_count, &dst->ctrls)) dst->ctrl_count = src->ctrl_count;
}

GEpath* copyPaths(GEstate* ge, int count, const GEpath* paths) {
  if (count <= 0 || !paths) return nullptr;
  GEpath* out = model::zeroedArray<GEpath>(ge, count);
  if (!out) return nullptr;
  for (int i = 0; i < count; ++i) {
    // Each array is copied on its own; if one fails, its count stays zero and the rest are still
    // copied.
    if (copyArray(ge, paths[i].points, paths[i].point_count, &out[i].points))
      out[i].point_count = out[i].points ? paths[i].point_count : 0;
    if (copyArray(ge, paths[i].ctrls, paths[i].ctrl_count, &out[i].ctrls))
      out[i].ctrl_count = out[i].ctrls ? paths[i].ctrl_count : 0;
  }
  return out;
}

int compactPoints(const GEpath* pairs, GEpoint* out) {
  if (pairs->point_count < 1) return 0;
  int n = 0;
  // Even indices give each segment's start and the last point closes the list, so p0 p1 p1 p2 p2
  // p3 yields p0 p1 p2 p3.
  for (int i = 0; i < pairs->point_count; i += 2) out[n++] = pairs->points[i];
  out[n++] = pairs->points[pairs->point_count - 1];
  return n;
}

}  // namespace slideconv
