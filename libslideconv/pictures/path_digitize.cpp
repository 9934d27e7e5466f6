// Path things in the rasteriser. See path_digitize.h.
#include "pictures/path_digitize.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics/colours/colormap.h"
#include "graphics/colours/colour_convert.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/marker_shapes.h"
#include "graphics/model_alloc.h"
#include "graphics/shape_paths.h"
#include "graphics/thing.h"
#include "graphics/thing_attrs.h"
#include "graphics/thing_outlines.h"
#include "pictures/fill_maps.h"
#include "pictures/pixel_table.h"
#include "pictures/preset_outlines.h"
#include "pictures/raster_frame.h"
#include "pictures/raster_primitives.h"
#include "pictures/raster_records.h"
#include "runtime/curves.h"

namespace slideconv {

namespace {

using raster::milsToPixels;

// A dash pattern, an arrow or the markers take effect only when their bit is set in tagWord; a
// lineStyle or leftArrow value left in the attributes draws nothing by itself.
constexpr std::uint32_t kTagDashes = 1u << 9;
constexpr std::uint32_t kTagFirstArrow = 1u << 11;
constexpr std::uint32_t kTagLastArrow = 1u << 12;
constexpr std::uint32_t kTagMarkers = 1u << 13;
constexpr std::uint32_t kTagSolid = 0x1 | 0x2 | 0x10 | 0x20;

// A decoration: a POLYLINE carrying the thing's attributes, in no group.
Thing* decorationOf(GEstate* ge, const Thing* thing) {
  // The attributes are copied at this moment, so the decoration starts with the thing's shadow
  // colour and offsets. Callers must check for null.
  Thing* d = makeThing(ge, ThingKind::POLYLINE, &thing->attrs);
  if (d != nullptr) d->layer = thing->layer;
  return d;
}

void freeDecoration(GEstate* ge, Thing* d) {
  if (d != nullptr) disposeThing(ge, d, 1);
}

// The decorations of one path thing, made once and drawn in every copy.
struct Decorations {
  // An arrowhead carries its outline in its own paths, while the marker thing has none: its
  // outlines stay in marker_paths and must be freed separately.
  Thing* first = nullptr;
  Thing* last = nullptr;
  Thing* markers = nullptr;
  int marker_count = 0;
  GEpath* marker_paths = nullptr;
};

// The order is the path, then the arrowheads, then the markers, so decorations come after the line
// they sit on. All take the same offset, which keeps a displaced copy in one piece.
void drawAll(GEstate* ge, CvtFileRec* rec, Thing* thing, int npaths, GEpath* paths, Decorations& d,
             int dx, int dy) {
  cvt_digitize_path(ge, rec, thing, npaths, paths, dx, dy);
  for (Thing* head : {d.first, d.last})
    if (head != nullptr) cvt_digitize_path(ge, rec, head, head->path_count, head->paths, dx, dy);
  for (int i = 0; d.markers != nullptr && i < d.marker_count; ++i)
    cvt_digitize_path(ge, rec, d.markers, 1, &d.marker_paths[i], dx, dy);
}

// Colours of a shadow copy: the shadow colour, backgrounds kept where they are transparent; in
// the main pass the copy is solid.
void shadowAttrs(GEstate* ge, GEattrs* a, int pass) {
  const int shadow = a->shadowColor;
  a->fillFore = a->lineFore = shadow;
  if (ge_rgb_from_cmap(ge, 0, a->fillBack) != kNoColour) a->fillBack = shadow;
  if (ge_rgb_from_cmap(ge, 0, a->lineBack) != kNoColour) a->lineBack = shadow;
  // In the other pass only the colours change; fill and line types and values stay as the thing
  // has them.
  if (pass != 0) return;
  a->tagWord |= kTagSolid;
  a->fillType = 5;
  a->fillValue = 1000;
  a->lineType = 5;
  a->lineValue = 1000;
}

void paintColours(GEattrs* a, int colour) {
  a->fillFore = a->fillBack = a->lineFore = a->lineBack = colour;
}

// The shadow (and emboss) copies of a thing with its decorations; every attribute block is put
// back, and the emboss colour leaves colour map 0 again.
void drawShadow(GEstate* ge, CvtFileRec* rec, Thing* thing, int npaths, GEpath* paths,
                Decorations& d, int pass) {
  // The thing comes first and is not null, so saved[0] holds its attributes. The decorations may
  // be null and are skipped in each loop.
  Thing* all[] = {thing, d.first, d.last, d.markers};
  GEattrs saved[4];
  for (int i = 0; i < 4; ++i)
    if (all[i] != nullptr) {
      saved[i] = all[i]->attrs;
      shadowAttrs(ge, &all[i]->attrs, pass);
    }
  const int sx = thing->attrs.shadowX, sy = thing->attrs.shadowY;
  drawAll(ge, rec, thing, npaths, paths, d, sx, sy);
  if (tEmbossed(ge, thing, pass == 1 ? 1 : 2)) {
    GEcolor washed{};
    // The emboss colour is worked out from the saved shadow colour.
    grWashoutColor(ge, 0, saved[0].shadowColor, &washed);
    int index = 0;
    const int added = grGetTempColor(ge, washed.cyan, washed.magenta, washed.yellow, washed.black,
                                     washed.transparent, washed.value, &index);
    for (Thing* t : all)
      if (t != nullptr) paintColours(&t->attrs, index);
    // The emboss copy is displaced the opposite way: a shadow at (30, 20) gives one at (-30, -20).
    // Negating as double avoids the overflow that negating the smallest int would cause.
    drawAll(ge, rec, thing, npaths, paths, d, raster::truncToInt(-static_cast<double>(sx)),
            raster::truncToInt(-static_cast<double>(sy)));
    // Removed only when this call added it, and only after the drawing, because the attributes
    // refer to the colour by its index until then.
    if (added) gDeleteColor(ge, 0, index);
  }
  for (int i = 0; i < 4; ++i)
    if (all[i] != nullptr) all[i]->attrs = saved[i];
}

// The line section of a path attribute record painted as its fill.
void lineAsFill(GEpathattr* a) {
  // The fill section's own pat_name is kept across the struct copy.
  TXStr* name = a->fill.pat_name;
  a->fill = a->line;
  a->fill.pat_name = name;
  // In each pair the first bit belongs to the line and the second to the fill. No target bit is
  // also a source, so the order of the pairs does not matter. Flags of 0x404 become 0x606, and
  // 0x22 becomes 0, since a fill bit is cleared when its line bit is not set.
  constexpr std::uint32_t moves[][2] = {
      {0x400, 0x200}, {0x4, 0x2}, {0x10, 0x8}, {0x80, 0x20}, {0x100, 0x40}};
  for (const auto& m : moves) a->flags = (a->flags & ~m[1]) | ((a->flags & m[0]) ? m[1] : 0);
}

}  // namespace

int pathWidthPixels(const CvtFileRec* rec, int thickness) {
  const int res = rec->bitmap != nullptr ? rec->bitmap->res_x : rec->res_x;
  const int w = thickness < 2 ? thickness : milsToPixels(res, thickness);
  return std::max(w, 0);
}

// A width of 0 or less gives 8 by 10, and a width of 2 gives 16 by 20. These are the factors
// cvt_path_joins multiplies the shape's points by.
void markerSize(int width, int* fx, int* fy) {
  width = std::max(width, 0);
  *fx = 4 * width + 8;
  *fy = 5 * width + 10;
}

// The array grows by one point a call. When no memory is granted the path's fields stay as they
// were and the point is dropped without notice, so an outline can end up short.
void addPointToPath(GEstate* ge, int x, int y, GEpath* path) {
  GEpoint* grown =
      model::resizeArray<GEpoint>(ge, path->points, std::int64_t{path->point_count} + 1);
  if (grown == nullptr) return;
  grown[path->point_count] = GEpoint{x, y};
  path->points = grown;
  ++path->point_count;
}

GEpath* getPathFromThing(GEstate* ge, CvtFileRec*, Thing* thing, int* count) {
  *count = 0;
  // A thing with a single path does not come this way: it goes through the outline code below,
  // like one without paths.
  if (thing->path_count >= 2) {
    GEpath* copy = copyPaths(ge, thing->path_count, thing->paths);
    if (copy == nullptr) return nullptr;
    // The clip is applied to the copy, so the thing's own paths stay whole.
    if (thing->clip != nullptr) modifyPathToClip(ge, copy, thing->path_count, thing->clip);
    *count = thing->path_count;
    return copy;
  }
  auto* path = model::zeroedArray<GEpath>(ge, 1);
  if (path == nullptr) return nullptr;
  // extractPath is tried only when presetOutline declines, and its result counts only if it has at
  // least one point.
  if (!presetOutline(ge, thing, path) &&
      (!extractPath(ge, thing, path) || path->point_count <= 0)) {
    disposePaths(ge, 1, path);
    return nullptr;
  }
  *count = 1;
  return path;
}

// Gives a curve's inner points twice, so that each segment has a start and an end of its own to go
// with its two controls. Four points with six controls become the points 0, 1, 1, 2, 2, 3.
void cvt_adjust_path(GEstate* ge, GEpath* path) {
  const int n = path->point_count;
  // Once the points are as many as the controls there is nothing to do. The same paths are drawn
  // again for the shadow, emboss and main copies, and this test keeps them from being doubled
  // twice.
  if (path->ctrl_count <= 0 || path->ctrls == nullptr || n >= path->ctrl_count || n < 2) return;
  auto* points = model::zeroedArray<GEpoint>(ge, path->ctrl_count);
  if (points == nullptr) return;
  points[0] = path->points[0];
  for (int k = 1; k <= n - 2; ++k) points[2 * k - 1] = points[2 * k] = path->points[k];
  points[path->ctrl_count - 1] = path->points[n - 1];
  // The old points are released only after the new block is filled; without memory the path keeps
  // them.
  gfree(ge, path->points);
  path->points = points;
  path->point_count = path->ctrl_count;
}

int cvt_digitize_path(GEstate* ge, CvtFileRec* rec, Thing* thing, int npaths, GEpath* paths, int dx,
                      int dy) {
  const CvtBitmap* b = rec->bitmap;
  if (b == nullptr || npaths <= 0 || paths == nullptr) return 0;
  // Must come before the estimate below, which reads the adjusted point counts.
  for (int i = 0; i < npaths; ++i) cvt_adjust_path(ge, &paths[i]);
  // The flattened outlines are the rasteriser's own blocks: they are held to the model's budget.
  std::int64_t flattened = 0;
  for (int i = 0; i < npaths; ++i) {
    const GEpath& p = paths[i];
    // A curve is counted as 26 points for each pair of its points, a straight path as its own
    // points, and one more is added for closing. Six points with six controls give 3 * 26 + 1 = 79
    // points, or 632 bytes with a 4-byte int.
    const std::int64_t n = p.ctrl_count > 0 && p.ctrls != nullptr
                               ? 26 * std::int64_t{std::min(p.point_count, p.ctrl_count) / 2}
                               : std::int64_t{p.point_count};
    flattened += (n + 1) * 2 * std::int64_t{sizeof(int)};
  }
  // The hold lives until the function returns, which is after the point blocks have been freed.
  const BudgetHold hold(flattened);
  // Dividing by the bytes of one point turns the estimate back into a number of points for the
  // work limit. If either limit refuses, nothing is drawn and the answer is still 0.
  if (!hold.ok() || !modelWorkTake(flattened / (2 * std::int64_t{sizeof(int)}) * kWorkPerPoint))
    return 0;
  std::vector<int> counts(static_cast<std::size_t>(npaths)), fillCounts(counts);
  std::vector<int*> points(static_cast<std::size_t>(npaths), nullptr);
  convertPols(npaths, paths, counts.data(), points.data(), 0);
  for (int i = 0; i < npaths; ++i) {
    int* p = points[i];
    for (int k = 0; p != nullptr && k < counts[i]; ++k) {
      // The offset and the bitmap's origin are applied in mils, before scaling. The sum is made in
      // double, so large coordinates do not overflow an int.
      p[2 * k] = milsToPixels(b->res_x, static_cast<double>(p[2 * k]) + dx - b->origin_x);
      p[2 * k + 1] = milsToPixels(b->res_y, static_cast<double>(p[2 * k + 1]) + dy - b->origin_y);
    }
    // One buffer serves two counts. An open path of three points is filled with four, the last
    // repeating the first, but stroked with three, so that no line appears along the closing edge.
    fillCounts[i] = counts[i];
    // convertPols leaves room for one point more: the fill outline is always closed.
    if (p != nullptr && counts[i] > 0 &&
        (p[0] != p[2 * (counts[i] - 1)] || p[1] != p[2 * (counts[i] - 1) + 1])) {
      p[2 * counts[i]] = p[0];
      p[2 * counts[i] + 1] = p[1];
      ++fillCounts[i];
    }
  }
  // The fill goes first so that the stroke is laid over its edge.
  cvt_fill_poly(ge, rec, thing, npaths, fillCounts.data(), points.data());
  cvt_stroke_poly(ge, rec, thing, npaths, counts.data(), points.data());
  wqFreePolylinePoints(points.data(), npaths);
  return 0;
}

void cvt_stroke_poly(GEstate* ge, CvtFileRec* rec, Thing* thing, int npaths, const int counts[],
                     int* points[]) {
  CvtBitmap* b = rec->bitmap;
  const GEattrs& a = thing->attrs;
  if (b == nullptr || a.thickness <= 0) return;
  // A thickness of 1 is one pixel at all resolutions, and a thicker line never falls below one
  // pixel.
  const int w = a.thickness == 1 ? 1 : std::max(milsToPixels(b->res_x, a.thickness), 1);
  // A negative style, like one past the table, strokes solid.
  const CvtDashPattern* dash =
      (a.tagWord & kTagDashes) && a.lineStyle >= 0 && a.lineStyle < b->dash_count
          ? &b->dashes[a.lineStyle]
          : nullptr;
  const int fg = ge_rgb_from_cmap(ge, 0, a.lineFore), bg = ge_rgb_from_cmap(ge, 0, a.lineBack);
  GEpathattr paint;
  gsetPathAttrFromAttr(ge, &a, &paint);
  // The map builder works from the fill section, so the line's paint has to be moved there first.
  lineAsFill(&paint);
  // Paint alike everywhere needs no map as large as the stroke's box: the brush takes its colour.
  std::int32_t solid = 0;
  const bool uniform = uniformPaint(ge, rec, &paint, &solid);
  if (uniform) {
    destroy_fillmap(ge, rec);
  } else if (!create_gmap(ge, rec, &paint, npaths, counts, points, w)) {
    // Without a map there is no paint to take colours from, so the stroke is left out.
    return;
  }
  for (int i = 0; i < npaths; ++i) {
    const int* p = points[i];
    // Each pair of neighbouring points is a separate line; a path of one point draws nothing.
    for (int k = 1; p != nullptr && k < counts[i]; ++k)
      dline(ge, rec, p[2 * k - 2], p[2 * k - 1], p[2 * k], p[2 * k + 1], w, 0,
            const_cast<CvtDashPattern*>(dash), uniform ? solid : fg, uniform ? solid : bg,
            transfer_pixel);
  }
  if (!uniform) destroy_fillmap(ge, rec);
}

// Finds the direction of an arrow at one end of the path (dir 1 is the start) and pulls that end
// back by length. Answers 0, with the path unchanged, when no reference point is far enough away.
int digitizeCalcArrow(GEpath* path, int dir, ArrowEnd* end, int length) {
  *end = ArrowEnd{};
  const int n = path->point_count;
  if (n < 2 || path->points == nullptr) return 0;
  // A reference into the path, so writing to it below moves the end itself.
  GEpoint& e = dir == 1 ? path->points[0] : path->points[n - 1];
  const auto neighbour = [&](int skipped) {
    return dir == 1 ? path->points[1 + skipped] : path->points[n - 2 - skipped];
  };
  const bool curved = path->ctrl_count > 0 && path->ctrls != nullptr;
  // A curve first takes its direction from the control next to the end, which lies on its tangent.
  GEpoint ref =
      curved ? (dir == 1 ? path->ctrls[0] : path->ctrls[path->ctrl_count - 1]) : neighbour(0);
  bool onControl = curved;
  int skipped = 0;
  long long ddx = 0, ddy = 0;
  for (;;) {
    ddx = static_cast<long long>(e.x) - ref.x;
    ddy = static_cast<long long>(e.y) - ref.y;
    // The reference must be more than about 31 mils away, or rounding would dominate the
    // direction: (30, 10) gives exactly 1000 and is refused, (32, 0) gives 1024 and passes.
    if (ddx * ddx + ddy * ddy > 1000) break;
    // A control that is too close gives way to the nearest point, and that one to the points
    // further along.
    if (onControl) {
      onControl = false;
    } else {
      ++skipped;
      // Stops before neighbour would read past the other end of the path.
      if (n - skipped < 2) return 0;
    }
    ref = neighbour(skipped);
  }
  // The tip is recorded before the end is moved, so the arrowhead still points at the original
  // end.
  end->tip_x = e.x;
  end->tip_y = e.y;
  end->dir_x = static_cast<std::int32_t>(ddx);
  end->dir_y = static_cast<std::int32_t>(ddy);
  end->length = raster::truncToInt(std::hypot(static_cast<double>(ddx), static_cast<double>(ddy)));
  long long px = ddx, py = ddy;
  int len = end->length;
  // When near points were skipped, the end is moved along its own short segment, while the arrow
  // keeps the direction of the farther reference.
  if (skipped > 0) {
    const GEpoint nb = neighbour(0);
    px = static_cast<long long>(e.x) - nb.x;
    py = static_cast<long long>(e.y) - nb.y;
    len = raster::truncToInt(std::hypot(static_cast<double>(px), static_cast<double>(py)));
  }
  // The nearest point may coincide with the end; then the end stays where it is.
  if (len != 0) {
    // With the end at (300, 400), a reference at (0, 0) and a length of 50, the distance is 500
    // and the end moves to (270, 360).
    e.x = raster::truncToInt(static_cast<double>(e.x) - (length * px) / len);
    e.y = raster::truncToInt(static_cast<double>(e.y) - (length * py) / len);
  }
  return 1;
}

// Builds the closed outline from the vector v, which has the arrow's direction and the given size,
// and from a vector across it. A direction of (100, 0) with length 100 and size 320 gives v =
// (320, 0), a base 320 behind the tip and, for a narrow head, corners 80 to each side.
void digitizeCalcArrowPoints(GEstate* ge, const ArrowEnd* end, int size, int i, GEpath* out) {
  const long long len = end->length != 0 ? end->length : 1;
  const long long vx = size * static_cast<long long>(end->dir_x) / len;
  const long long vy = size * static_cast<long long>(end->dir_y) / len;
  const long long tx = end->tip_x, ty = end->tip_y;
  const long long bx = tx - vx, by = ty - vy;
  const bool wide = i == 1 || i == 3 || i == 6 || i == 7;
  const double share = wide ? 10.0 / 32 : 8.0 / 32;
  const long long wx = static_cast<long long>(vx * share), wy = static_cast<long long>(vy * share);
  const long long ppx = -wy, ppy = wx;
  // Three quarters of the half width, measured along the arrow: 60 in the narrow example, 75 for a
  // wide head.
  const long long nx = (3 * wx) >> 2, ny = (3 * wy) >> 2;
  std::vector<std::pair<long long, long long>> pts;
  const auto B = [&](long long ox, long long oy) { pts.emplace_back(bx + ox, by + oy); };
  const auto T = [&](long long ox, long long oy) { pts.emplace_back(tx + ox, ty + oy); };
  // Consecutive styles share cases because they differ in fill, not in outline; cvt_path_ends
  // chooses the fill value.
  switch (i) {
    case 0:
    case 2:
      B(ppx, ppy), T(0, 0), B(-ppx, -ppy), B(ppx, ppy);
      break;
    case 1:
    case 3:
      // The fourth point moves the middle of the base forward, which notches the back of the head.
      B(ppx, ppy), T(0, 0), B(-ppx, -ppy), B(nx, ny), B(ppx, ppy);
      break;
    case 4:
    case 5:
      // The outline passes through the tip twice to add a bar across it.
      B(ppx, ppy), T(0, 0), T(ppx, ppy), T(-ppx, -ppy), T(0, 0), B(-ppx, -ppy), B(ppx, ppy);
      break;
    case 6:
    case 7:
      B(ppx, ppy), T(0, 0), T(ppx, ppy), T(-ppx, -ppy), T(0, 0), B(-ppx, -ppy), B(nx, ny),
          B(ppx, ppy);
      break;
    case 8:
    case 9: {
      const long long q1x = ppx + nx, q1y = ppy + ny, q2x = -ppx + nx, q2y = -ppy + ny;
      // Both sides run past the tip: in the narrow example they end 60 beyond it, with the tip as
      // the notch between them.
      B(0, 0), B(q1x, q1y), B(q1x + vx, q1y + vy), T(0, 0), B(q2x + vx, q2y + vy), B(q2x, q2y),
          B(0, 0);
      break;
    }
    case 10:
    case 11: {
      // An octagon over the front half of v: in the narrow example it runs from 160 behind the tip
      // up to the tip and is 160 wide.
      const long long hx = vx / 2, hy = vy / 2, mx = bx + hx, my = by + hy;
      const long long oct[9][2] = {{hy / 4, -hx / 4},
                                   {hy / 2 + hx / 4, hy / 4 - hx / 2},
                                   {hy / 2 + 3 * hx / 4, 3 * hy / 4 - hx / 2},
                                   {hx + hy / 4, hy - hx / 4},
                                   {hx - hy / 4, hy + hx / 4},
                                   {3 * hx / 4 - hy / 2, hx / 2 + 3 * hy / 4},
                                   {hx / 4 - hy / 2, hx / 2 + hy / 4},
                                   {-hy / 4, hx / 4},
                                   {hy / 4, -hx / 4}};
      for (const auto& o : oct) pts.emplace_back(mx + o[0], my + o[1]);
      break;
    }
    default:
      break;
  }
  for (const auto& p : pts)
    addPointToPath(ge, raster::truncToInt(static_cast<double>(p.first)),
                   raster::truncToInt(static_cast<double>(p.second)), out);
}

void cvt_path_ends(GEstate* ge, CvtFileRec* rec, Thing* thing, GEpath* paths, Thing** first,
                   Thing** last) {
  *first = *last = nullptr;
  if (thing->kind == ThingKind::RECTANGLE || paths == nullptr) return;
  const GEattrs& a = thing->attrs;
  // An arrow whose tag bit is not set counts as style 0, none.
  const int arrows[2] = {(a.tagWord & kTagFirstArrow) ? a.leftArrow : 0,
                         (a.tagWord & kTagLastArrow) ? a.rightArrow : 0};
  if (arrows[0] == 0 && arrows[1] == 0) return;
  const int res = rec->bitmap != nullptr ? rec->bitmap->res_x : rec->res_x;
  const int w = pathWidthPixels(rec, a.thickness);
  // Three line widths turned back from pixels into mils: 3 pixels at a resolution of 300 give 30.
  const int s = raster::truncToInt(3.0 * w * 1000 / res + 0.5);
  Thing** out[2] = {first, last};
  for (int e = 0; e < 2; ++e) {
    const int style = arrows[e];
    if (style == 0) continue;
    const int i = style - 1;
    ArrowEnd end;
    // This shortens the caller's path. On a straight line of two points, the second arrow measures
    // from a start that the first may already have pulled back.
    if (!digitizeCalcArrow(&paths[0], e == 0 ? 1 : -1, &end, style < 10 ? s : s / 2)) continue;
    Thing* head = decorationOf(ge, thing);
    if (head == nullptr) continue;
    GEattrs& h = head->attrs;
    h.leftArrow = h.rightArrow = h.marker = h.lineStyle = 0;
    h.lineType = 5;
    h.lineValue = 1000;
    h.fillFore = a.lineFore;
    h.fillBack = a.lineBack;
    h.fillType = 0;
    // Styles 1 and 2 get 5, 3 and 4 get 1, and from 5 on they alternate between 1 and 5, which
    // tells apart the styles that share an outline.
    h.fillValue = (i >= 0 && i <= 3) ? (i <= 1 ? 5 : 1) : (i % 2 == 0 ? 1 : 5);
    head->paths = model::zeroedArray<GEpath>(ge, 1);
    if (head->paths != nullptr) {
      head->path_count = 1;
      // The head is 180 longer than the basic pull-back, so the shortened line ends inside it:
      // with s = 30 the head is 210 long and the line stops at most 30 from the tip.
      digitizeCalcArrowPoints(ge, &end, s + 180, i, head->paths);
    }
    *out[e] = head;
  }
}

void cvt_path_joins(GEstate* ge, CvtFileRec* rec, Thing* thing, GEpath* paths, Thing** markerThing,
                    int* count, GEpath** markerPaths) {
  *markerThing = nullptr;
  *count = 0;
  *markerPaths = nullptr;
  const GEattrs& a = thing->attrs;
  // A marker below -5 has no shape, like one past 5.
  if (!(a.tagWord & kTagMarkers) || a.marker == 0 || a.marker >= 6 || a.marker < -5 ||
      paths == nullptr)
    return;
  // The sign of the marker does not affect the shape, and 3 and -3 take the star of lines instead
  // of the table's entry.
  const MarkerShape& shape =
      std::abs(a.marker) == 3 ? kMarkerStarLines : kMarkerShapes[std::abs(a.marker) - 1];
  // An end that has an arrow gets no marker. Five points with both arrows give n = 4 and a loop
  // from 1 to 3; out[0] then stays an empty path but is still counted.
  const int n = paths[0].point_count - (a.rightArrow != 0 ? 1 : 0);
  if (n <= 0) return;
  const int res = rec->bitmap != nullptr ? rec->bitmap->res_x : rec->res_x;
  Thing* m = decorationOf(ge, thing);
  auto* out = model::zeroedArray<GEpath>(ge, n);
  // Both allocations are needed, so if one fails the other is given back and the outputs stay
  // empty.
  if (m == nullptr || out == nullptr) {
    freeDecoration(ge, m);
    gfree(ge, out);
    return;
  }
  GEattrs& ma = m->attrs;
  ma.lineTransparency = 3;
  // The outline of a marker is drawn in the thing's fill colours.
  ma.lineFore = a.fillFore;
  ma.lineBack = a.fillBack;
  ma.fillType = 0;
  ma.fillValue = 1;
  ma.lineStyle = 0;
  ma.lineType = 5;
  ma.lineValue = 1000;
  ma.leftArrow = ma.rightArrow = ma.marker = 0;
  // One pixel expressed in mils: 10 at a resolution of 100.
  ma.thickness = raster::truncToInt(1.0 * 1000 / res + 0.5);
  int fx = 0, fy = 0;
  markerSize(pathWidthPixels(rec, a.thickness), &fx, &fy);
  for (int v = a.leftArrow != 0 ? 1 : 0; v < n; ++v) {
    const GEpoint at = paths[0].points[v];
    for (int k = 0; k < shape.count; ++k)
      addPointToPath(ge, raster::truncToInt(static_cast<double>(at.x) + fx * shape.points[k][0]),
                     raster::truncToInt(static_cast<double>(at.y) + fy * shape.points[k][1]),
                     &out[v]);
  }
  *markerThing = m;
  *count = n;
  *markerPaths = out;
}

// Pass 1 draws only the back shadow. Pass 0 draws a local shadow, if there is one, and then the
// thing itself, so that the thing lies over its shadow.
int digitizePathPart(GEstate* ge, Thing* thing, CvtFileRec* rec, int pass) {
  if (thing == nullptr || rec->bitmap == nullptr) return 0;
  const bool back = tBackShadowed(ge, thing) != 0;
  if (pass == 1 && !back) return 0;
  int npaths = 0;
  GEpath* paths = getPathFromThing(ge, rec, thing, &npaths);
  if (paths == nullptr) return 0;
  Decorations d;
  // Runs before any drawing because it shortens the first path, and the shadow must show the same
  // shortened line. The path is a copy, so the thing keeps its true ends.
  cvt_path_ends(ge, rec, thing, paths, &d.first, &d.last);
  cvt_path_joins(ge, rec, thing, paths, &d.markers, &d.marker_count, &d.marker_paths);
  if ((pass == 1 && back) || (pass == 0 && tLocalShadowed(ge, thing)))
    drawShadow(ge, rec, thing, npaths, paths, d, pass);
  if (pass == 0) drawAll(ge, rec, thing, npaths, paths, d, 0, 0);
  disposePaths(ge, npaths, paths);
  freeDecoration(ge, d.first);
  freeDecoration(ge, d.last);
  disposePaths(ge, d.marker_count, d.marker_paths);
  freeDecoration(ge, d.markers);
  return 0;
}

}  // namespace slideconv
