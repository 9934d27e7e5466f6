// Ellipses, elliptic arcs and regular polygons as paths. See shape_paths.h.
//
// The ellipse of a frame is four Bezier quadrants from the middle of one side to the middle of the
// next, their controls 0.55 of the way to the corner. An arc starts and ends at points found on
// its first and last quadrant, with handles shortened in proportion to the part of the quadrant
// it covers; a closed arc (a pie) runs back through the centre.
#include <climits>
#include <cmath>
#include <cstdlib>

#include "graphics/ge_state.h"
#include "graphics/shape_paths.h"
#include "runtime/curves.h"

namespace slideconv {

namespace {

constexpr double kBezier = 0.55;

struct Quadrants {
  GEpoint mid[4];   // M0 ... M3
  GEpoint ctrl[8];  // c0 ... c7
};

bool degenerate(const GEpoint* f) {
  return std::hypot(f[1].x - f[0].x, f[1].y - f[0].y) == 0.0 ||
         std::hypot(f[2].x - f[1].x, f[2].y - f[1].y) == 0.0;
}

GEpoint toward(GEpoint m, GEpoint p, double share) {
  return {static_cast<int>(m.x + (p.x - m.x) * share), static_cast<int>(m.y + (p.y - m.y) * share)};
}

// Middles with integer halves, controls truncated after adding (the ellipse).
Quadrants ellipseQuadrants(const GEpoint* f) {
  Quadrants q;
  for (int i = 0; i < 4; ++i)
    q.mid[i] = {(f[i + 1].x - f[i].x) / 2 + f[i].x, (f[i + 1].y - f[i].y) / 2 + f[i].y};
  for (int i = 0; i < 4; ++i) {
    q.ctrl[2 * i] = toward(q.mid[i], f[i + 1], kBezier);
    q.ctrl[2 * i + 1] = toward(q.mid[(i + 1) % 4], f[i + 1], kBezier);
  }
  return q;
}

// Middles with halves in double precision, controls truncated before adding (the polygon).
Quadrants polygonQuadrants(const GEpoint* f) {
  Quadrants q;
  for (int i = 0; i < 4; ++i)
    q.mid[i] = {static_cast<int>((f[i + 1].x - f[i].x) / 2.0) + f[i].x,
                static_cast<int>((f[i + 1].y - f[i].y) / 2.0) + f[i].y};
  auto ctrl = [](GEpoint m, GEpoint p) {
    return GEpoint{static_cast<int>((p.x - m.x) * kBezier) + m.x,
                   static_cast<int>((p.y - m.y) * kBezier) + m.y};
  };
  for (int i = 0; i < 4; ++i) {
    q.ctrl[2 * i] = ctrl(q.mid[i], f[i + 1]);
    q.ctrl[2 * i + 1] = ctrl(q.mid[(i + 1) % 4], f[i + 1]);
  }
  return q;
}

struct CurvePoint {
  GEpoint at;
  double dx = 0.0, dy = 0.0;  // unit tangent
};

// The point of quadrant `quad` at fraction (angle mod 900) / 900.
CurvePoint onQuadrant(const Quadrants& q, int quad, int angle) {
  const int bezier[4][2] = {{q.mid[quad].x, q.mid[quad].y},
                            {q.ctrl[2 * quad].x, q.ctrl[2 * quad].y},
                            {q.ctrl[2 * quad + 1].x, q.ctrl[2 * quad + 1].y},
                            {q.mid[(quad + 1) % 4].x, q.mid[(quad + 1) % 4].y}};
  CurvePoint c;
  int point[2] = {0, 0};
  WqFindPointOnCurve(angle % 900, 900, 4, bezier, point, &c.dx, &c.dy);
  c.at = {point[0], point[1]};
  return c;
}

double handle(GEpoint corner, GEpoint middle) {
  return std::hypot(kBezier * (corner.x - middle.x), kBezier * (corner.y - middle.y));
}

GEpoint along(GEpoint p, double h, const CurvePoint& t, double a) {
  return {static_cast<int>(p.x + h * t.dx * a), static_cast<int>(p.y + h * t.dy * a)};
}

}  // namespace

void ellToPath(GEstate* ge, const GEpoint* f, int start, int end, int closed, GEpath* out) {
  out->point_count = out->ctrl_count = 0;
  if (degenerate(f)) return;
  const Quadrants q = ellipseQuadrants(f);
  const GEpoint centre{(((f[0].x + f[1].x) / 2) + ((f[2].x + f[3].x) / 2)) / 2,
                       (((f[1].y + f[2].y) / 2) + ((f[0].y + f[3].y) / 2)) / 2};
  const int qs = get_quad(ge, start), qe = get_quad(ge, end);
  const CurvePoint s = onQuadrant(q, qs, start), e = onQuadrant(q, qe, end);
  int segments;
  if (qs < qe)
    segments = qe - qs + 1;
  else if (qe < qs)
    segments = qe - qs + 5;
  else
    segments = std::abs(end - start) < 901 ? 1 : 5;
  const double hs = handle(f[qs + 1], q.mid[qs]);
  const double he = handle(f[qe + 1], q.mid[(qe + 1) % 4]);
  GEpoint arcEnd = e.at;
  if (segments == 1) {
    const double a = (end - start) / 900.0;
    appendSegment(out, s.at, along(s.at, hs, s, a), along(e.at, -he, e, a), e.at);
  } else {
    for (int r = 0; r < segments; ++r) {
      const int quad = (qs + r) % 4;
      const GEpoint from = q.mid[quad], to = q.mid[(quad + 1) % 4];
      if (r == 0) {
        const double a = (900 - start % 900) / 900.0;
        appendSegment(out, s.at, along(s.at, hs, s, a), toward(to, q.ctrl[2 * quad + 1], a), to);
      } else if (r < segments - 1) {
        appendSegment(out, from, q.ctrl[2 * quad], q.ctrl[2 * quad + 1], to);
      } else if (end % 900 == 0) {
        arcEnd = from;
      } else {
        const double a = (end % 900) / 900.0;
        appendSegment(out, from, toward(from, q.ctrl[2 * quad], a), along(e.at, -he, e, a), e.at);
      }
    }
  }
  if (closed) {
    appendSegment(out, arcEnd, arcEnd, centre, centre);
    appendSegment(out, centre, centre, s.at, s.at);
  }
}

void rpolyToPath(GEstate* ge, const GEpoint* f, int start, int sides, GEpath* out) {
  out->point_count = out->ctrl_count = 0;
  if (sides < 1 || sides == INT_MAX || degenerate(f)) return;  // the closing point must count
  const Quadrants q = polygonQuadrants(f);
  for (int k = 0; k < sides; ++k) {
    const int a = static_cast<int>(start + 3600.0 / sides * k);
    out->points[k] = onQuadrant(q, get_quad(ge, a), a).at;
  }
  out->points[sides] = out->points[0];
  out->point_count = sides + 1;
}

}  // namespace slideconv
