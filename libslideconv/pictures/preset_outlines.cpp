// Outlines of preset shapes. See preset_outlines.h.
#include "pictures/preset_outlines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/model_alloc.h"
#include "graphics/shape_paths.h"
#include "graphics/thing.h"

namespace slideconv {

namespace {

constexpr int kGrid = 21600, kMid = kGrid / 2;
constexpr int kRoundRange = 1 << 29;

// Shape codes: the presentation shape types plus one.
enum Code : int {
  kRoundRectangle = 3,
  kDiamond = 5,
  kIsoscelesTriangle = 6,
  kRightTriangle = 7,
  kParallelogram = 8,
  kTrapezoid = 9,
  kHexagon = 10,
  kOctagon = 11,
  kPlus = 12,
  kStar = 13,
  kRightArrow = 14,
  kHomePlate = 16,
  kChevron = 56,
  kPentagon = 57,
  kLeftArrow = 67,
  kDownArrow = 68,
  kUpArrow = 69,
  kLeftRightArrow = 70,
  kUpDownArrow = 71,
  kDecision = 111,
  kStar4 = 188,
};

struct GridPoint {
  double x, y;
};

using Outline = std::vector<GridPoint>;

// `count` corners round a circle, the first up, every second one at `inner` of the radius (a star
// when below 1), stretched to fill the grid.
Outline ring(int count, double inner) {
  Outline o;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int k = 0; k < count; ++k) {
    const double a = -M_PI / 2 + k * 2 * M_PI / count, r = k % 2 == 0 ? 1.0 : inner;
    o.push_back({r * std::cos(a), r * std::sin(a)});
    x1 = std::min(x1, o.back().x), x2 = std::max(x2, o.back().x);
    y1 = std::min(y1, o.back().y), y2 = std::max(y2, o.back().y);
  }
  for (GridPoint& p : o) p = {(p.x - x1) * kGrid / (x2 - x1), (p.y - y1) * kGrid / (y2 - y1)};
  return o;
}

// The outline of a code in grid units, empty for a code drawn as its frame. a and b are the first
// two adjust values, held to the grid.
Outline outlineOf(int code, double a, double b) {
  const double g = kGrid, m = kMid;
  switch (code) {
    case kDiamond:
    case kDecision:
      return {{m, 0}, {g, m}, {m, g}, {0, m}};
    case kIsoscelesTriangle:
      return {{a, 0}, {g, g}, {0, g}};
    case kRightTriangle:
      return {{0, 0}, {g, g}, {0, g}};
    case kParallelogram:
      return {{a, 0}, {g, 0}, {g - a, g}, {0, g}};
    case kTrapezoid:
      return {{0, 0}, {g, 0}, {g - a, g}, {a, g}};
    case kHexagon:
      return {{a, 0}, {g - a, 0}, {g, m}, {g - a, g}, {a, g}, {0, m}};
    case kOctagon:
      return {{a, 0}, {g - a, 0}, {g, a}, {g, g - a}, {g - a, g}, {a, g}, {0, g - a}, {0, a}};
    case kPlus:
      return {{a, 0},     {g - a, 0}, {g - a, a}, {g, a},     {g, g - a}, {g - a, g - a},
              {g - a, g}, {a, g},     {a, g - a}, {0, g - a}, {0, a},     {a, a}};
    case kStar:
      return ring(10, std::sin(M_PI / 10) / std::sin(7 * M_PI / 10));
    case kStar4:
      return {{0, m}, {a, a}, {m, 0}, {g - a, a}, {g, m}, {g - a, g - a}, {m, g}, {a, g - a}};
    case kRightArrow:  // a: where the head starts, b: the shaft's top
      return {{0, b}, {a, b}, {a, 0}, {g, m}, {a, g}, {a, g - b}, {0, g - b}};
    case kLeftArrow:
      return {{g, b}, {a, b}, {a, 0}, {0, m}, {a, g}, {a, g - b}, {g, g - b}};
    case kDownArrow:  // a: where the head starts, b: the shaft's left side
      return {{b, 0}, {b, a}, {0, a}, {m, g}, {g, a}, {g - b, a}, {g - b, 0}};
    case kUpArrow:
      return {{b, g}, {b, a}, {0, a}, {m, 0}, {g, a}, {g - b, a}, {g - b, g}};
    case kLeftRightArrow:  // a: the heads' length, b: the shaft's top
      return {{0, m}, {a, 0},     {a, b},         {g - a, b}, {g - a, 0},
              {g, m}, {g - a, g}, {g - a, g - b}, {a, g - b}, {a, g}};
    case kUpDownArrow:  // a: the shaft's left side, b: the heads' length
      return {{m, 0}, {g, b},     {g - a, b}, {g - a, g - b}, {g, g - b},
              {m, g}, {0, g - b}, {a, g - b}, {a, b},         {0, b}};
    case kHomePlate:
      return {{0, 0}, {a, 0}, {g, m}, {a, g}, {0, g}};
    case kChevron:
      return {{0, 0}, {a, 0}, {g, m}, {a, g}, {0, g}, {g - a, m}};
    case kPentagon:
      return ring(5, 1.0);
    default:
      return {};
  }
}

double length(const GEpoint& a, const GEpoint& b) {
  return std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
}

// A path in segment-pair form as a new compact path.
bool compactCopy(GEstate* ge, const GEpath& pairs, GEpath* out) {
  std::vector<GEpoint> pts(static_cast<std::size_t>(pairs.point_count) + 1);
  const int n = compactPoints(&pairs, pts.data());
  out->points = model::resizeArray<GEpoint>(ge, nullptr, n);
  out->ctrls = model::resizeArray<GEpoint>(ge, nullptr, pairs.ctrl_count);
  if (out->points == nullptr || out->ctrls == nullptr) {
    gfree(ge, out->points);
    gfree(ge, out->ctrls);
    *out = GEpath{};
    return false;
  }
  std::memcpy(out->points, pts.data(), sizeof(GEpoint) * static_cast<std::size_t>(n));
  std::memcpy(out->ctrls, pairs.ctrls,
              sizeof(GEpoint) * static_cast<std::size_t>(pairs.ctrl_count));
  out->point_count = n;
  out->ctrl_count = pairs.ctrl_count;
  return true;
}

}  // namespace

bool presetOutline(GEstate* ge, const Thing* t, GEpath* out) {
  *out = GEpath{};
  const GErect* r = rectData(t);
  if (t->kind != ThingKind::RECTANGLE || r == nullptr || r->radius_x != 0 || r->radius_y != 0 ||
      t->paths == nullptr || t->path_count < 1 || t->paths[0].point_count < 5)
    return false;
  const GEpoint* frame = t->paths[0].points;
  const double a = std::clamp(r->sshape[1], 0, kGrid), b = std::clamp(r->sshape[2], 0, kGrid);
  if (r->sshape[0] == kRoundRectangle) {
    // The corner generator works in int: a frame beyond a quarter of its range stays square.
    if (std::any_of(frame, frame + 5, [](const GEpoint& p) {
          return p.x > kRoundRange || p.x < -kRoundRange || p.y > kRoundRange || p.y < -kRoundRange;
        }))
      return false;
    const double side = std::min(length(frame[0], frame[1]), length(frame[0], frame[3]));
    const int radius = static_cast<int>(a * side / kGrid);
    if (radius <= 0) return false;
    GEpoint pts[kRectPathRoom], ctrls[kRectPathRoom];
    GEpath pairs{0, 0, pts, ctrls};
    rectToPath(ge, frame, radius, radius, &pairs);
    return pairs.point_count > 0 && compactCopy(ge, pairs, out);
  }
  const Outline o = outlineOf(r->sshape[0], a, b);
  if (o.empty()) return false;
  out->points = model::resizeArray<GEpoint>(ge, nullptr, static_cast<std::int64_t>(o.size()) + 1);
  if (out->points == nullptr) return false;
  const double ux = static_cast<double>(frame[1].x) - frame[0].x,
               uy = static_cast<double>(frame[1].y) - frame[0].y;
  const double vx = static_cast<double>(frame[3].x) - frame[0].x,
               vy = static_cast<double>(frame[3].y) - frame[0].y;
  for (std::size_t i = 0; i <= o.size(); ++i) {
    const GridPoint& p = o[i % o.size()];
    out->points[i] = {
        static_cast<std::int32_t>(std::lround(frame[0].x + (ux * p.x + vx * p.y) / kGrid)),
        static_cast<std::int32_t>(std::lround(frame[0].y + (uy * p.x + vy * p.y) / kGrid))};
  }
  out->point_count = static_cast<std::int32_t>(o.size()) + 1;
  return true;
}

}  // namespace slideconv
