// The field bounder of a WqText: installing caller outlines (curves flattened, every polygon
// closed), moving them, and the fitting rectangle of a fixed-width field. The bounder and its
// arrays belong to the text; a bounder that cannot be built leaves the old one in place.
#include <cstring>

#include "runtime/curves.h"
#include "runtime/text_geometry.h"
#include "runtime/text_layout.h"
#include "runtime/text_xform.h"
#include "text_internal.h"

namespace wqrt {
namespace {

// A bounder comes about in one of two ways: wqtSetBounder turns caller outlines into polygons
// through FlattenClosed, while wqtIntSetFieldWidth computes one rectangle from anchor, zoom,
// alignment and width and installs it through wqtIntSetRectBounder. Both build the new arrays
// before releasing the old ones, and both refresh the cached top and bottom. The kBounderRect flag
// tells the computed rectangle from a caller's outline. A bounder already in place stops the
// rectangle from being built. The extent below serves as the rectangle's height, and as its width
// when none is set.
constexpr std::int32_t kFieldExtent = 1020000;

// Least and greatest y of the points. Page coordinates lie far beyond 32767 (the canvas puts the
// page at y 58000), so the extremes start at the ends of the 32-bit range.
void YRange(const GEpath* polys, int count, std::int32_t* top, std::int32_t* bottom) {
  *top = 2147483647;
  *bottom = -2147483647 - 1;
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < polys[i].point_count; ++k) {
      if (polys[i].points[k].y < *top) *top = polys[i].points[k].y;
      if (polys[i].points[k].y > *bottom) *bottom = polys[i].points[k].y;
    }
  }
  if (*top > *bottom) *top = *bottom = 0;  // no points
}

void FreePaths(GEpath* paths, int count) {
  for (int i = 0; i < count; ++i) {
    txfree(paths[i].points);
    txfree(paths[i].ctrls);
  }
  txfree(paths);
}

// The caller's outlines as closed polygons without control points, or null without memory.
GEpath* FlattenClosed(const TxBounder* given, std::uint32_t handle) {
  const int n = given->count;
  auto* fixed = static_cast<GEpath*>(txcalloc(handle, n * sizeof(GEpath)));
  auto* flat = static_cast<GEpath*>(txcalloc(handle, n * sizeof(GEpath)));
  auto* counts = static_cast<int*>(txcalloc(handle, n * sizeof(int)));
  auto* points = static_cast<int**>(txcalloc(handle, n * sizeof(int*)));
  // wqtFixPaths runs only when all four arrays exist, because the && chain stops at the first
  // null.
  bool ok = fixed && flat && counts && points && wqtFixPaths(n, given->polys, fixed, handle);
  if (ok) {
    convertPols(n, fixed, counts, points, 0);
    for (int i = 0; i < n; ++i) {
      if (fixed[i].point_count > 0 && points[i] == nullptr) ok = false;
      flat[i].point_count = counts[i];
      // The point array passes to flat here, which is why only the outer points array is freed
      // below and the inner ones are left alone.
      flat[i].points = reinterpret_cast<GEpoint*>(points[i]);
      GEpoint* p = flat[i].points;
      const int c = counts[i];
      // convertPols leaves room for one more point.
      if (c > 0 && (p[c - 1].x != p[0].x || p[c - 1].y != p[0].y)) {
        // An open triangle of 3 points becomes 4 with the first repeated at the end; a polygon
        // whose ends already meet keeps its count.
        p[c] = p[0];
        ++flat[i].point_count;
      }
    }
  }
  // The intermediate copy goes on success and failure alike; flat is given up only on failure.
  if (fixed != nullptr) FreePaths(fixed, n);
  txfree(counts);
  txfree(points);
  if (!ok && flat != nullptr) {
    FreePaths(flat, n);
    flat = nullptr;
  }
  return flat;
}

}  // namespace
}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API int wqtFixPaths(int count, const GEpath* source, GEpath* destination, std::uint32_t handle) {
  // Every entry is cleared before the first allocation, so after a return of 0 the caller can
  // still free the whole array, including entries never reached.
  for (int i = 0; i < count; ++i) destination[i] = GEpath{};
  for (int i = 0; i < count; ++i) {
    const GEpath& s = source[i];
    GEpath& d = destination[i];
    const bool curved = s.ctrl_count > 0 && s.ctrls != nullptr;
    const int n = s.points != nullptr && s.point_count > 0 ? s.point_count : 0;
    // A curved outline stores both ends of each segment, so inner points appear twice: 4 points
    // give 2 * 4 - 2 = 6, in the order 0, 1, 1, 2, 2, 3. A curved outline with fewer than two
    // points gives none.
    const int points = curved ? (2 * n - 2 > 0 ? 2 * n - 2 : 0) : n;
    if (points > 0) {
      d.points = static_cast<GEpoint*>(txloc(handle, points * sizeof(GEpoint)));
      if (d.points == nullptr) return 0;
      if (curved) {
        for (int k = 0; k + 1 < n; ++k) {
          d.points[2 * k] = s.points[k];
          d.points[2 * k + 1] = s.points[k + 1];
        }
      } else {
        std::memcpy(d.points, s.points, n * sizeof(GEpoint));
      }
    }
    d.point_count = points;
    if (curved) {
      d.ctrls = static_cast<GEpoint*>(txloc(handle, s.ctrl_count * sizeof(GEpoint)));
      if (d.ctrls == nullptr) return 0;
      std::memcpy(d.ctrls, s.ctrls, s.ctrl_count * sizeof(GEpoint));
      d.ctrl_count = s.ctrl_count;
    }
  }
  return 1;
}

RT_API void wqtSetBounder(WqText* text, const TxBounder* paths, int left, int right, int top,
                          int bottom, TxLineFormatter formatter, TxInterceptsFunc intercepts) {
  if (text == nullptr) return;
  GEpath* flat = nullptr;
  if (paths != nullptr && paths->count > 0 && paths->polys != nullptr) {
    // Flattening comes before any change to the text, so a failure returns with bounder, margins
    // and layout state untouched.
    flat = FlattenClosed(paths, text->handle);
    if (flat == nullptr) return;
  }
  MarkForLayout(text);
  // Null paths keep the present bounder and replace only margins and callbacks; non-null paths
  // without outlines remove it.
  if (paths != nullptr && (text->bounder.count > 0 || text->bounder.polys != nullptr)) {
    freeBounder(&text->bounder);
    text->bounder = TxBounder{};
  }
  text->margin_left = left;
  text->margin_right = right;
  text->margin_top = top;
  text->margin_bottom = bottom;
  if (flat != nullptr) {
    text->bounder.count = paths->count;
    text->bounder.polys = flat;
    YRange(flat, paths->count, &text->bounder_top, &text->bounder_bottom);
  }
  text->bounder.flags &= ~kBounderRect;
  text->formatter = formatter;
  text->intercepts = intercepts;
  text->state &= ~(kStateMeasured | kStateDisplayable);
}

// Returns 1 only for a fixed-width field, whose bounder is not moved here. Otherwise the result is
// 0, whether outlines were shifted or there were none.
RT_API int wqtUpdateBounder(WqText* text, int dx, int dy) {
  if (text == nullptr) return 0;
  if (text->flags & kTextFixedWidth) return 1;
  if (text->bounder.count <= 0) return 0;
  for (int i = 0; i < text->bounder.count; ++i) {
    GEpath& p = text->bounder.polys[i];
    for (int k = 0; k < p.point_count; ++k) p.points[k].x += dx, p.points[k].y += dy;
    for (int k = 0; k < p.ctrl_count; ++k) p.ctrls[k].x += dx, p.ctrls[k].y += dy;
  }
  text->state &= ~(kStateMeasured | kStateDisplayable);
  return 0;
}

// Takes over the arrays of the given bounder by a shallow copy, so the caller must not free them
// afterwards. Only the first polygon counts for the y range.
RT_API void wqtIntSetRectBounder(WqText* text, TxBounder* bounder) {
  if (text == nullptr || bounder == nullptr) return;
  YRange(bounder->polys, bounder->count > 0 ? 1 : 0, &text->bounder_top, &text->bounder_bottom);
  freeBounder(&text->bounder);
  text->bounder = *bounder;
  text->bounder.flags |= kBounderRect;
}

RT_API void wqtIntSetFieldWidth(WqText* text, int widest, const TxXform* xform) {
  if (text == nullptr) return;
  text->widest = widest;
  // The widest line is recorded even when a bounder exists; only the rectangle is skipped.
  if (text->bounder.count > 0) return;
  const int h = text->line_height != 0 ? text->line_height : getDefaultLineHeight(text);
  int x = text->anchor.x, y = text->anchor.y;
  // Zoom is in thousandths, so the anchor is brought back to unzoomed units: x = 3000 at zoom 2000
  // gives 1500. The product is 64-bit because x * 1000 leaves the 32-bit range once x passes about
  // 2.1 million. A zoom of 0 leaves the coordinate alone, which avoids dividing by zero.
  if (text->zoom_x != 1000 || text->zoom_y != 1000) {
    if (text->zoom_x != 0) x = static_cast<int>(std::int64_t{x} * 1000 / text->zoom_x);
    if (text->zoom_y != 0) y = static_cast<int>(std::int64_t{y} * 1000 / text->zoom_y);
  }
  int w = text->field_width != 0 ? text->field_width : kFieldExtent;
  int height = kFieldExtent;
  int left = x;
  // The rectangle is placed around the widest line. With x = 1000, widest = 400 and w = 600,
  // alignment 1 gives 1000 + 200 - 300 = 900 and alignment 2 gives 1000 + 400 - 600 = 800.
  if (text->alignment == 1) left = x + widest / 2 - w / 2;
  if (text->alignment == 2) left = x + widest - w;
  const int top = y - h - 1;
  GEpoint pts[5] = {
      {left, top}, {left + w, top}, {left + w, top + height}, {left, top + height}, {left, top}};
  if (xform != nullptr && !(xform->flags & kXformIdentity)) {
    float s = 1.0f;
    extractYscale(xform, &s);
    // With a very large scale the side is divided beforehand, so that the transform brings it back
    // to about its old length: at s = 1000 the height 1020000 shrinks to 1020.
    if (s > 500.0f) {
      height = static_cast<int>(height / s);
      pts[2].y = pts[3].y = top + height;
    }
    extractXscale(xform, &s);
    if (s > 500.0f) {
      w = static_cast<int>(w / s);
      pts[1].x = pts[2].x = left + w;
    }
    // The corners are transformed relative to the anchor, so rotation and scaling leave the anchor
    // point in place.
    for (GEpoint& p : pts) {
      forwardSXRT(p.x - x, p.y - y, &p.x, &p.y, xform);
      p.x += x;
      p.y += y;
    }
  }
  auto* poly = static_cast<GEpath*>(txcalloc(text->handle, sizeof(GEpath)));
  auto* points = static_cast<GEpoint*>(txloc(text->handle, sizeof pts));
  // One of the two may have been allocated, so both are released; the text then stays without a
  // rectangle.
  if (poly == nullptr || points == nullptr) {
    txfree(poly);
    txfree(points);
    return;
  }
  std::memcpy(points, pts, sizeof pts);
  poly->point_count = 5;
  poly->points = points;
  TxBounder rect{0, 1, poly};
  wqtIntSetRectBounder(text, &rect);
}

}  // extern "C"
