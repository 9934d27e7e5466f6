// The arc of a 97 shape and the rotation of an ellipse. An arc is a piece of an ellipse whose
// radii are the anchor's size (not half of it, scaled by the geometry's right and bottom when
// the shape gives them), placed so that the piece lies in the anchor; its start and end come
// from adjust values 1 and 2 (16.16 degrees), turned a quarter so that 0 is the top.
#include <cmath>
#include <cstdlib>

#include "convert/conv_state.h"
#include "convert/paint_objects.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/prim_builders.h"

namespace slideconv {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGeometrySize = 21600;

double rad(double degrees) { return degrees * kPi / 180; }
int quadrant(double a) { return static_cast<int>(a) / 90; }

// A radius from the anchor's size and a geometry value; a geometry value of 0 is no divisor and
// counts as absent.
int radius(int size, bool present, int geometry) {
  if (!present || geometry == 0) return size;
  return static_cast<int>(static_cast<std::int64_t>(size) * kGeometrySize / geometry);
}

// The ellipse's centre for an arc from `start` sweeping `sweep` degrees.
GEpoint arcCentre(const GEbox& b, int rx, int ry, int start, int end, double sweep) {
  const bool sameQuadrant = quadrant(start) == quadrant(end);
  const int l = b.x1, t = b.y1, r = b.x2, bt = b.y2;
  if (start < 90) {
    const int y = static_cast<int>(t + ry * std::cos(rad(start)));
    if (sweep >= 270) return {l + rx, t + ry};
    if (sweep >= 180) return {l + rx, y};
    if (sweep >= 90) return {l, y};
    return {l, sameQuadrant ? bt : y};
  }
  if (start < 180) {
    const int x = static_cast<int>(r - rx * std::cos(rad(start - 90)));
    if (sweep > 270) return {l + rx, t + ry};
    if (sweep >= 180) return {l + rx, bt - ry};
    if (sweep >= 90) return {x, t};
    return {sameQuadrant ? l : x, t};
  }
  if (start < 270) {
    const int y = static_cast<int>(bt - ry * std::cos(rad(start - 180)));
    if (sweep >= 180) return {l + rx, t + ry};
    if (sweep >= 90) return {r, y};
    return {r, sameQuadrant ? t : y};
  }
  const int x = static_cast<int>(l + rx * std::cos(rad(start - 270)));
  if (sweep > 270) return {l + rx, t + ry};
  if (sweep >= 180) return {static_cast<int>(l + rx * std::sin(rad(360 - start))), t + ry};
  if (sweep > 90) return {x, bt};
  return {sameQuadrant ? r : x, bt};
}

}  // namespace

Thing* ppt_do_add_paint_arc(GEstate* ge, CvtFileRec* rec, GEbox b) {
  const pptConvState* cs = convState(rec);
  const pptShapeProps none{};
  const pptShapeProps& p = cs && cs->props ? *cs->props : none;
  const int rx = radius(std::abs(b.x1 - b.x2), p.geo_present & kPropGeoRight, p.geo_right);
  const int ry = radius(std::abs(b.y1 - b.y2), p.geo_present & kPropGeoBottom, p.geo_bottom);
  double start = p.adjust[0] >> 16, end = p.adjust[1] >> 16;
  if (p.xform_present & kPropRotation) {
    start += p.rotation;
    end += p.rotation;
  }
  if (end < 0) end += 360;
  if (start < 0) start += 360;
  start += 90;
  end += 90;
  if (end < start) end += 360;
  const double sweep = end - start;
  const int from = static_cast<int>(start) % 360, to = static_cast<int>(end) % 360;
  GEpoint c = arcCentre(b, rx, ry, from, to, sweep);
  c = {c.x - ge->origin_x, c.y - ge->origin_y};
  rec->current_thing = nullptr;
  CvtEllipse(ge, rec, c, 2 * rx, 2 * ry, static_cast<int>(from * 10.0),
             static_cast<int>(to * 10.0));
  Thing* t = rec->current_thing;
  GEellipse* e = ellipseData(t);
  if (!e) return t;
  for (int i = 0; i < kAdjustValues; ++i) e->sshape[1 + i] = p.adjust[i];
  calcExtents(ge, t);
  pptAttachWordArt(ge, rec, t, &e->child);
  return t;
}

void pptRotateEllipse(GEstate* ge, CvtFileRec*, Thing* t, int cx, int cy, double angle) {
  if (angle == 0.0 || !t || !t->paths || t->path_count < 1) return;
  const double c = std::cos(angle), s = std::sin(angle);
  cx += ge->origin_x;
  cy += ge->origin_y;
  GEpath& path = t->paths[0];
  for (int i = 0; path.points && i < path.point_count; ++i) {
    GEpoint& q = path.points[i];
    const double dx = q.x - cx, dy = q.y - cy;
    q.x = cx + static_cast<int>(dx * c + dy * s);
    q.y = cy + static_cast<int>(dy * c - dx * s);
  }
  if (path.points && path.point_count >= 3)
    t->bounds = {path.points[0].x, path.points[0].y, path.points[2].x, path.points[2].y};
}

}  // namespace slideconv
