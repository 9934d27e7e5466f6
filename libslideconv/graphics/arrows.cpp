// Arrow heads, markers and the integer square root. See arrows.h.
#include "graphics/arrows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/shape_paths.h"

namespace slideconv {

namespace {

// A direction point lies clearly away from the tip beyond this squared distance.
constexpr std::int64_t kArrowNear = 5000;

// Coordinates come from files and may sit at the ends of int: the head's
// arithmetic is done wide and each result saturates instead of wrapping,
// symmetrically, so that a saturated difference can still be squared.
int saturated(double v) {
  return v <= -INT_MAX ? -INT_MAX : v >= INT_MAX ? INT_MAX : static_cast<int>(v);
}
GEpoint pointAt(double x, double y) { return {saturated(x), saturated(y)}; }

// Worked in double because the squares of two far-apart ints can pass 64 bits. An offset of (50,
// 50) gives exactly 5000 and is still near; (71, 0) gives 5041 and is far.
bool farFrom(const GEpoint& tip, const GEpoint& p) {
  const double dx = static_cast<double>(tip.x) - p.x, dy = static_cast<double>(tip.y) - p.y;
  return dx * dx + dy * dy > kArrowNear;
}

// The vector runs from the direction point to the tip, so the head points out of the line. The
// style is handed through as the caller's result.
int arrowFrom(GEstate* ge, const GEpoint& tip, const GEpoint& dir, int style, GEarrow* out) {
  out->tip_x = tip.x;
  out->tip_y = tip.y;
  out->dx = saturated(static_cast<double>(tip.x) - dir.x);
  out->dy = saturated(static_cast<double>(tip.y) - dir.y);
  out->length = pythag(ge, out->dx, out->dy);
  return style;
}

void growOver(GEbox& b, const GEpath& p) {
  for (int i = 0; i < p.point_count; ++i) growBox(b, p.points[i]);
}

void setPoints(GEpath& p, std::initializer_list<GEpoint> pts) {
  p.point_count = 0;
  p.ctrl_count = 0;
  for (const GEpoint& q : pts) p.points[p.point_count++] = q;
}

}  // namespace

int pythag(GEstate*, int a, int b) {
  // Zero has no set bit, so the mask loop below would never end.
  if (a == 0 && b == 0) return 0;
  // Two sides no larger than INT_MAX either way keep the sum inside 64 bits, which the symmetric
  // limit in saturated ensures for arrowFrom.
  const std::int64_t wide = std::int64_t{a} * a + std::int64_t{b} * b;
  // Sums past 32 bits would wrap in the shift estimate; their root is taken directly, and kept at
  // the 32-bit limit (two sides at the limit have a longer hypotenuse).
  if (wide > std::numeric_limits<std::int32_t>::max())
    return static_cast<int>(std::min(std::sqrt(static_cast<double>(wide)),
                                     double{std::numeric_limits<std::int32_t>::max()}));
  const std::int32_t s = static_cast<std::int32_t>(wide);
  std::int32_t mask = static_cast<std::int32_t>(0xC0000000u);
  int k = 0;
  // Finds the highest pair of bits in use, which sets the first estimate. Sides 3 and 4 give s =
  // 25: the loop stops at k = 13, e starts at 8, and the three Newton steps give 5, 5 and 5.
  while ((mask & s) == 0) {
    mask >>= 2;  // arithmetic: the higher bits stay set
    ++k;
  }
  std::int32_t e = 0x10000 >> k;
  for (int i = 0; i < 3; ++i) e = (e + s / e) >> 1;
  return e;
}

int gsetArrowSize(GEstate*, int thickness) {
  const int w = thickness < 2 ? thickness : thickness - 1;
  // Thickness 101 gives w = 100, n = 7 and a size of 376; up to thickness 14 n is 0 and the size
  // stays 180.
  const long long n = static_cast<long long>(w * 75.0 / 1000.0);
  // A thickness read from a file can be anything: the size saturates instead of wrapping.
  return n <= 0 ? 180 : static_cast<int>(std::min<long long>(28 * n + 180, INT_MAX));
}

void mrkrSize(GEstate*, int index, int* width, int* height) {
  // A negative index counts as 0, giving 12 by 14; index 5 gives 42 by 49.
  if (index < 0) index = 0;
  *width = static_cast<int>(std::min<long long>(6LL * index + 12, INT_MAX));
  *height = static_cast<int>(std::min<long long>(7LL * index + 14, INT_MAX));
}

// Answers the style and fills out, or answers 0 with out untouched. The first control point gives
// the direction if it is far enough from the tip; otherwise the first path point that is far
// enough does.
int gCalcArrow1(GEstate* ge, const GEpath* path, const Thing* t, GEarrow* out) {
  const int style = t->attrs.leftArrow;
  if (style == 0 || !path || path->point_count < 1 || !path->points) return 0;
  const GEpoint& tip = path->points[0];
  if (path->ctrl_count > 0 && path->ctrls && farFrom(tip, path->ctrls[0]))
    return arrowFrom(ge, tip, path->ctrls[0], style, out);
  for (int i = 1; i < path->point_count; ++i)
    if (farFrom(tip, path->points[i])) return arrowFrom(ge, tip, path->points[i], style, out);
  return 0;
}

int gCalcArrow2(GEstate* ge, const GEpath* path, const Thing* t, GEarrow* out) {
  const int style = t->attrs.rightArrow;
  if (style == 0 || !path || path->point_count < 1 || !path->points) return 0;
  const int last = path->point_count - 1;
  const GEpoint& tip = path->points[last];
  if (path->ctrl_count > 0 && path->ctrls && farFrom(tip, path->ctrls[path->ctrl_count - 1]))
    return arrowFrom(ge, tip, path->ctrls[path->ctrl_count - 1], style, out);
  for (int i = last - 1; i >= 0; --i)
    if (farFrom(tip, path->points[i])) return arrowFrom(ge, tip, path->points[i], style, out);
  return 0;
}

// style counts from 0 here, one less than what gCalcArrow1 and gCalcArrow2 answer. out needs two
// paths with room for points and controls; both are emptied first, so an early return leaves
// nothing to measure.
void gCreateArrowPath(GEstate* ge, const GEarrow* a, int sizeX, int sizeY, int style, GEpath* out) {
  out[0].point_count = out[0].ctrl_count = 0;
  out[1].point_count = out[1].ctrl_count = 0;
  if (a->length < 1) return;
  // Scales the direction to the head's size: size 180 and (300, 400) of length 500 give (108,
  // 144). The product can pass 32 bits before the division.
  const int hx = static_cast<int>(std::int64_t{sizeX} * a->dx / a->length);
  const int hy = static_cast<int>(std::int64_t{sizeY} * a->dy / a->length);
  const GEpoint tip{a->tip_x, a->tip_y};
  const GEpoint base = pointAt(static_cast<double>(tip.x) - hx, static_cast<double>(tip.y) - hy);
  const double share = (style == 1 || style == 3 || style == 6 || style == 7) ? 10.0 : 8.0;
  // Half the width is 10/32 or 8/32 of the head, and (-v, u) is at right angles to the line. (108,
  // 144) at 10 gives u = 33, v = 45; a tip at (1000, 1000) then has its base at (892, 856), left
  // at (847, 889) and right at (937, 823).
  const int u = static_cast<int>(hx * share / 32.0), v = static_cast<int>(hy * share / 32.0);
  const GEpoint left = pointAt(static_cast<double>(base.x) - v, static_cast<double>(base.y) + u);
  const GEpoint right = pointAt(static_cast<double>(base.x) + v, static_cast<double>(base.y) - u);
  switch (style) {
    case 0:
    case 2:
    case 4:
    case 5:
      setPoints(out[0], {left, tip, right, left});
      break;
    case 1:
    case 3:
    case 6:
    case 7:
      // The fourth point pulls the back edge in, from the base toward the tip by three quarters of
      // (u, v).
      setPoints(
          out[0],
          {left, tip, right,
           pointAt(base.x + std::floor(3.0 * u / 4), base.y + std::floor(3.0 * v / 4)), left});
      break;
    case 8:
    case 9: {
      const GEpoint l1 =
          pointAt(left.x + std::floor(3.0 * u / 4), left.y + std::floor(3.0 * v / 4));
      const GEpoint r1 =
          pointAt(right.x + std::floor(3.0 * u / 4), right.y + std::floor(3.0 * v / 4));
      const GEpoint l2 = pointAt(static_cast<double>(l1.x) + hx, static_cast<double>(l1.y) + hy);
      const GEpoint r2 = pointAt(static_cast<double>(r1.x) + hx, static_cast<double>(r1.y) + hy);
      setPoints(out[0], {base, l1, l2, tip, r2, r1, base});
      break;
    }
    case 10:
    case 11: {
      // The frame is a square centred between base and tip; 1.4, close to the root of 2, makes its
      // sides about as long as the head.
      const int ru = hx / 2, rv = hy / 2;
      const GEpoint k = pointAt(static_cast<double>(base.x) + ru, static_cast<double>(base.y) + rv);
      auto at = [&](double fx, double fy) { return pointAt(k.x + fx, k.y + fy); };
      const GEpoint frame[5] = {at(-1.4 * ru, -1.4 * rv), at(1.4 * rv, -1.4 * ru),
                                at(1.4 * ru, 1.4 * rv), at(-1.4 * rv, 1.4 * ru),
                                at(-1.4 * ru, -1.4 * rv)};
      ellToPath(ge, frame, 0, 3600, 0, &out[0]);
      break;
    }
    default:
      return;
  }
  // These styles add a bar across the tip in the second path, as wide as the head's base.
  if (style >= 4 && style <= 7)
    setPoints(out[1], {pointAt(static_cast<double>(tip.x) - v, static_cast<double>(tip.y) + u),
                       pointAt(static_cast<double>(tip.x) + v, static_cast<double>(tip.y) - u)});
}

// A result of 0 leaves both boxes untouched; with 1 each holds at least its end point, even
// without a head. Only the first path counts.
int gGetArrowSize(GEstate* ge, const Thing* t, GEbox* startBox, GEbox* endBox) {
  if (!t->paths || t->path_count < 1) return 0;
  const GEpath& path = t->paths[0];
  if (path.point_count < 1 || !path.points) return 0;
  const int size = gsetArrowSize(ge, std::max(1, t->attrs.thickness));
  const GEpoint& first = path.points[0];
  const GEpoint& last = path.points[path.point_count - 1];
  *startBox = {first.x, first.y, first.x, first.y};
  *endBox = {last.x, last.y, last.x, last.y};
  GEpoint pts[2][kArrowPathRoom], ctrls[2][kArrowPathRoom];
  GEpath head[2] = {{0, 0, pts[0], ctrls[0]}, {0, 0, pts[1], ctrls[1]}};
  GEarrow arrow;
  if (const int style = gCalcArrow1(ge, &path, t, &arrow)) {
    gCreateArrowPath(ge, &arrow, size, size, style - 1, head);
    growOver(*startBox, head[0]);
    growOver(*startBox, head[1]);
  }
  if (const int style = gCalcArrow2(ge, &path, t, &arrow)) {
    gCreateArrowPath(ge, &arrow, size, size, style - 1, head);
    growOver(*endBox, head[0]);
    growOver(*endBox, head[1]);
  }
  return 1;
}

}  // namespace slideconv
