// Bezier flattening through the Bernstein form, a point and unit direction on a curve, and
// ellipse or pie-slice outlines from a sine table in 6-degree steps (index k stands for 6k
// degrees; angles are tenths of a degree, 0 at the top and growing clockwise on the page).
#include "runtime/curves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace wqrt {
namespace {

// 16384 x sin(6i degrees), i = 0 .. 15.
constexpr short kCoeffs[16] = {0,     1713,  3406,  5063,  6664,  8192,  9630,  10963,
                               12176, 13255, 14189, 14968, 15582, 16026, 16294, 16384};

// Sine of 6i degrees for i from -15 to 15, using sin(-x) = -sin(x): Table(-5) is -8192, the sine
// of -30 degrees.
short Table(int i) { return i < 1 ? static_cast<short>(-kCoeffs[-i]) : kCoeffs[i]; }

// -cos and sin of 6j degrees for 0 <= j <= 60, in units of 1/16384.
void EndValues(int j, short* a, short* b) {
  *a = Table(j < 31 ? j - 15 : 45 - j);
  *b = Table(j < 16 ? j : (j < 46 ? 30 - j : j - 60));
}

// Gives the sine and negated cosine of 6j degrees for j from 0 to 60, in the opposite order to
// EndValues. The cosine is negated because y grows downwards while angle 0 is at the top. For j =
// 5 the values are 8192 and -14189.
void TablePoint(int j, int* sin6, int* mcos6) {
  if (j < 16) {
    *sin6 = kCoeffs[j], *mcos6 = -kCoeffs[15 - j];
  } else if (j < 31) {
    *sin6 = kCoeffs[30 - j], *mcos6 = kCoeffs[j - 15];
  } else if (j < 46) {
    *sin6 = -kCoeffs[j - 30], *mcos6 = kCoeffs[45 - j];
  } else {
    *sin6 = -kCoeffs[60 - j], *mcos6 = -kCoeffs[j - 45];
  }
}

int Scaled(int radius, int unit) {
  // The product is formed in 64 bits, and the shift divides by 16384, rounding down: radius 1 with
  // 8192 gives 0, but with -8192 gives -1.
  return static_cast<int>((static_cast<long long>(radius) * unit) >> 14);
}

void CurvePoint(int n, const double (*p)[2], double t, double* x, double* y) {
  *x = *y = 0.0;
  for (int j = 0; j < n; ++j) {
    const double w = atm_blend_func(j, n - 1, t);
    *x += w * p[j][0];
    *y += w * p[j][1];
  }
}

}  // namespace
}  // namespace wqrt

extern "C" {

// The Bernstein weight C(n, k) t^k (1-t)^(n-k). For n = 3 and k = 1 the loops give 6 / 2 = 3. The
// products are exact for n up to 12, as 12! fits in 32 bits and 13! does not.
RT_API double atm_blend_func(int k, int n, double t) {
  std::int32_t numerator = 1, denominator = 1;
  for (int i = n; i > k; --i)
    numerator = static_cast<std::int32_t>(numerator * static_cast<std::int64_t>(i));
  for (int i = n - k; i > 1; --i)
    denominator = static_cast<std::int32_t>(denominator * static_cast<std::int64_t>(i));
  double value = static_cast<double>(numerator) / denominator;
  // Repeated multiplication makes a zero power equal 1 even at t = 0, so a curve starts exactly on
  // its first point.
  for (int i = 0; i < k; ++i) value *= t;
  for (int i = 0; i < n - k; ++i) value *= 1.0 - t;
  return value;
}

// Writes steps + 1 points, both ends included, so `out` needs that much room. `steps` must be at
// least 1 because it divides the parameter. Coordinates are truncated towards zero.
RT_API void WqBezierCurve(int steps, int n, const int (*points)[2], int (*out)[2]) {
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    double x = 0.0, y = 0.0;
    for (int j = 0; j < n; ++j) {
      const double w = atm_blend_func(j, n - 1, t);
      x += w * points[j][0];
      y += w * points[j][1];
    }
    out[i][0] = static_cast<int>(x);
    out[i][1] = static_cast<int>(y);
  }
}

RT_API void WqFindPointOnCurve(int i, int n, int count, const int (*points)[2], int* point,
                               double* dx, double* dy) {
  if (count <= 0) return;
  // Together with the lower limit below, this holds the parameter between 0 and 1.
  if (i > n) i = n;
  const double denominator = n > 0 ? n : 1;
  const double t = std::max(0.0, i / denominator);
  std::vector<double> scaled(2 * static_cast<std::size_t>(count));
  auto* p = reinterpret_cast<double(*)[2]>(scaled.data());
  double x = 0.0, y = 0.0;
  for (int j = 0; j < count; ++j) {
    const double w = atm_blend_func(j, count - 1, t);
    x += w * points[j][0];
    y += w * points[j][1];
    // The direction comes from two points very close together; enlarging the coordinates a million
    // times keeps their difference well above rounding error.
    p[j][0] = points[j][0] * 1000000.0;
    p[j][1] = points[j][1] * 1000000.0;
  }
  point[0] = static_cast<int>(x);
  point[1] = static_cast<int>(y);
  const double t1 = std::max(0.0, (i * 1e8) / (denominator * 1e8));
  // The second point lies just before the first: for i = 5 and n = 10 the parameters are 0.5 and
  // 0.5 less 1e-9. Their difference points along the curve.
  const double t2 = std::max(0.0, t1 - 1.0 / (denominator * 1e8));
  double x1, y1, x2, y2;
  wqrt::CurvePoint(count, p, t1, &x1, &y1);
  wqrt::CurvePoint(count, p, t2, &x2, &y2);
  double ex = x1 - x2, ey = y1 - y2;
  double len = (ex == 0.0 && ey == 0.0) ? 0.0 : std::hypot(ex, ey);
  // At the start both parameters are 0 and the points coincide, so the direction from the first to
  // the second control point is used. If these coincide too, the direction is 0, 0.
  if (len == 0.0 && count > 1) {
    ex = p[1][0] - p[0][0];
    ey = p[1][1] - p[0][1];
    len = (ex == 0.0 && ey == 0.0) ? 0.0 : std::hypot(ex, ey);
  }
  *dx = len != 0.0 ? ex / len : 0.0;
  *dy = len != 0.0 ? ey / len : 0.0;
}

// Turns each path into a polyline allocated with malloc, which the caller releases through
// wqFreePolylinePoints. An empty path or a failed allocation leaves count 0 and a null pointer for
// that path, and the others still go ahead.
RT_API void convertPols(int npaths, const GEpath* paths, int* counts, int** points, int) {
  for (int i = 0; i < npaths; ++i) {
    const GEpath& path = paths[i];
    counts[i] = 0;
    points[i] = nullptr;
    if (path.point_count <= 0 || path.points == nullptr) continue;
    if (path.ctrl_count <= 0 || path.ctrls == nullptr) {
      int* out = static_cast<int*>(
          std::malloc((static_cast<std::size_t>(path.point_count) + 1) * 2 * sizeof(int)));
      if (out == nullptr) continue;
      for (int k = 0; k < path.point_count; ++k) {
        out[2 * k] = path.points[k].x;
        out[2 * k + 1] = path.points[k].y;
      }
      counts[i] = path.point_count;
      points[i] = out;
      continue;
    }
    // Every segment takes two points, its start and end, and two controls. The smaller number of
    // pairs decides, so an unpaired leftover is ignored.
    const int segments = std::min(path.point_count / 2, path.ctrl_count / 2);
    int* out = static_cast<int*>(
        std::malloc((26 * static_cast<std::size_t>(segments) + 1) * 2 * sizeof(int)));
    if (out == nullptr) continue;
    int n = 0;
    for (int s = 0; s < segments; ++s) {
      const GEpoint p0 = path.points[2 * s], p3 = path.points[2 * s + 1];
      const GEpoint c1 = path.ctrls[2 * s], c2 = path.ctrls[2 * s + 1];
      // Controls lying on their end points mean a straight line, which needs just two points
      // instead of 26.
      if (c1.x == p0.x && c1.y == p0.y && c2.x == p3.x && c2.y == p3.y) {
        out[2 * n] = p0.x, out[2 * n + 1] = p0.y;
        out[2 * n + 2] = p3.x, out[2 * n + 3] = p3.y;
        n += 2;
        continue;
      }
      const int control[4][2] = {{p0.x, p0.y}, {c1.x, c1.y}, {c2.x, c2.y}, {p3.x, p3.y}};
      // 25 steps write 26 points, matching both the room reserved per segment and the advance of
      // `n`.
      WqBezierCurve(25, 4, control, reinterpret_cast<int(*)[2]>(out + 2 * n));
      n += 26;
    }
    counts[i] = n;
    points[i] = out;
  }
}

// Releases the polylines but not the `points` array itself. The cleared entries make a repeated
// call do nothing.
RT_API void wqFreePolylinePoints(int** points, int npaths) {
  if (points == nullptr) return;
  for (int i = 0; i < npaths; ++i) {
    std::free(points[i]);
    points[i] = nullptr;
  }
}

RT_API int WqEndArc(int angle, short* a, short* b, short* k) {
  // Angles beyond one wrap of the table are brought into a single turn first.
  if (angle < 0 || angle > 7199) angle = ((angle % 3600) + 3600) % 3600;
  // A table step is 60 tenths of a degree, so this counts hundredths of a step: angle 450 gives
  // 750, which is index 7 and f = 50, halfway between 42 and 48 degrees.
  const int q = angle * 10 / 6;
  const int index = q / 100, f = q % 100;
  // `k` keeps the index before folding, up to 119, so that the end of a slice crossing the top
  // still lies after its start.
  const int j = index > 60 ? index - 60 : index;
  wqrt::EndValues(j, a, b);
  *k = static_cast<short>(index);
  if (f != 0) {
    int next = index + 1;
    if (next > 60) next -= 60;
    short a2 = 0, b2 = 0;
    wqrt::EndValues(next, &a2, &b2);
    *a = static_cast<short>(*a + (a2 - *a) * f / 100);
    *b = static_cast<short>(*b + (b2 - *b) * f / 100);
  }
  // Tells the caller whether the angle fell exactly on a table entry.
  return f == 0;
}

// Returns the number of points written, at most 63: centre, start, 59 table points, end and the
// closing point. An extent of 3600 or more draws the whole ellipse from the top and ignores
// `start`.
RT_API int ellipse(const int* rect, short start, short extent, int (*out)[2]) {
  int rx = rect[2] >> 1, ry = rect[3] >> 1;
  const int cx = rect[0] + rx, cy = rect[1] + ry;
  rx = std::abs(rx);
  ry = std::abs(ry);
  const int r = std::min(rx, ry);
  // Small shapes take fewer points: a smaller radius of 10 gives step 4, or 24 degrees, and above
  // 30 the step is 1.
  const int step = (r == 0 ? 30 : 30 / r) + 1;
  int n = 0, k0 = 0, k1 = 59;
  short a1 = 0, b1 = 0;
  const bool pie = extent < 3600;
  if (pie) {
    short a0 = 0, b0 = 0, s0 = 0, s1 = 0;
    WqEndArc(start, &a0, &b0, &s0);
    const int exact = WqEndArc(start + extent, &a1, &b1, &s1);
    k0 = s0;
    // If the end falls on a table entry, that entry is left out of the loop because the end point
    // is added separately.
    k1 = s1 - (exact ? 1 : 0);
    // A slice never goes round more than once.
    if (k1 > k0 + 59) k1 = k0 + 59;
    out[n][0] = cx, out[n][1] = cy, ++n;
    out[n][0] = cx + wqrt::Scaled(rx, b0), out[n][1] = cy + wqrt::Scaled(ry, a0), ++n;
  } else {
    out[n][0] = cx, out[n][1] = cy - ry, ++n;
  }
  for (int k = k0 + step; k <= k1; k += step) {
    int j = k;
    while (j > 60) j -= 60;
    int sin6 = 0, mcos6 = 0;
    wqrt::TablePoint(j, &sin6, &mcos6);
    out[n][0] = cx + wqrt::Scaled(rx, sin6), out[n][1] = cy + wqrt::Scaled(ry, mcos6), ++n;
  }
  if (pie) out[n][0] = cx + wqrt::Scaled(rx, b1), out[n][1] = cy + wqrt::Scaled(ry, a1), ++n;
  // Repeats the first point to close the outline.
  out[n][0] = out[0][0], out[n][1] = out[0][1], ++n;
  return n;
}

RT_API void unionRectangle(const std::int32_t* a, const std::int32_t* b, std::int32_t* result) {
  // Edges are added in 64 bits because x plus width can exceed 32. An empty rectangle is not
  // skipped: {10, 10, 5, 5} with {0, 0, 0, 0} gives {0, 0, 15, 15}. The result may share storage
  // with an input, as it is written last.
  const std::int64_t x = std::min(a[0], b[0]), y = std::min(a[1], b[1]);
  const std::int64_t right =
      std::max<std::int64_t>(std::int64_t{a[0]} + a[2], std::int64_t{b[0]} + b[2]);
  const std::int64_t bottom =
      std::max<std::int64_t>(std::int64_t{a[1]} + a[3], std::int64_t{b[1]} + b[3]);
  result[0] = static_cast<std::int32_t>(x);
  result[1] = static_cast<std::int32_t>(y);
  result[2] = static_cast<std::int32_t>(right - x);
  result[3] = static_cast<std::int32_t>(bottom - y);
}

}  // extern "C"
