// Outlines of Things and their turning into POLYLINEs. See thing_outlines.h.
//
// A rectangle or ellipse turned into a POLYLINE gives up its per-kind data: a POLYLINE has no data
// record, and the shape's child text box would otherwise be owned by nothing.
#include "graphics/thing_outlines.h"

#include <cstring>
#include <vector>

#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/shape_paths.h"

namespace slideconv {

namespace {

// Builds a Thing's outline as a GEpath with its own points, which the caller then owns, and turns
// shapes into POLYLINEs that carry such an outline as their first path. Rounded rectangles and
// ellipses are generated in segment-pair form into arrays on the stack and then compacted into
// allocated memory; regular polygons are written straight into allocated points. The conversions
// read radii and angles from the per-kind data, so they build the new path before that data is
// released.
bool copyPoints(GEstate* ge, const GEpoint* src, int n, GEpath* out) {
  *out = GEpath{};
  // Nothing to copy counts as success with an empty path; false means lack of memory.
  if (n <= 0 || !src) return true;
  out->points = model::resizeArray<GEpoint>(ge, nullptr, n);
  if (!out->points) return false;
  std::memcpy(out->points, src, sizeof(GEpoint) * static_cast<std::size_t>(n));
  out->point_count = n;
  return true;
}

void copyFirstPath(GEstate* ge, const Thing* t, GEpath* out) {
  *out = GEpath{};
  if (!t->paths || t->path_count < 1) return;
  if (GEpath* copy = copyPaths(ge, 1, t->paths)) {
    *out = *copy;
    // Only the block around the record is freed; its points and controls now belong to out.
    gfree(ge, copy);
  }
}

// A generated path in segment-pair form as a new compact path.
void compactCopy(GEstate* ge, const GEpath& pairs, GEpath* out) {
  *out = GEpath{};
  if (pairs.point_count < 1) return;
  std::vector<GEpoint> pts(static_cast<std::size_t>(pairs.point_count) + 1);
  const int n = compactPoints(&pairs, pts.data());
  if (!copyPoints(ge, pts.data(), n, out)) return;
  if (pairs.ctrl_count > 0) {
    // If the controls cannot be allocated, out keeps its points with a control count of 0.
    out->ctrls = model::resizeArray<GEpoint>(ge, nullptr, pairs.ctrl_count);
    if (!out->ctrls) return;
    std::memcpy(out->ctrls, pairs.ctrls, sizeof(GEpoint) * std::size_t(pairs.ctrl_count));
    out->ctrl_count = pairs.ctrl_count;
  }
}

// The shape functions need the five frame points of the first path; with fewer there is no frame
// and the outline comes out empty.
const GEpoint* frameOf(const Thing* t) {
  if (!t->paths || t->path_count < 1 || t->paths[0].point_count < 5) return nullptr;
  return t->paths[0].points;
}

void ellipseOutline(GEstate* ge, const Thing* t, const GEpoint* frame, GEpath* out) {
  const GEellipse* e = ellipseData(t);
  *out = GEpath{};
  if (!e || !frame) return;
  if (e->sides > 0) {
    // The cost is known before the points are made: a polygon the work budget cannot pay for is
    // never made (the refusal answers the conversion out of memory).
    if (!modelWorkTake((std::int64_t{e->sides} + 1) * kWorkPerPoint)) return;
    // Room for one point more than there are sides, 7 for a hexagon. The 64-bit sum cannot
    // overflow, however large the side count.
    GEpath poly{0, 0, model::resizeArray<GEpoint>(ge, nullptr, std::int64_t{e->sides} + 1),
                nullptr};
    if (!poly.points) return;
    rpolyToPath(ge, frame, e->start_angle, e->sides, &poly);
    if (poly.point_count == 0) model::release(ge, poly.points);
    *out = poly;
    return;
  }
  // pairs only borrows these arrays, so its contents must be copied before the function returns.
  GEpoint pts[kEllipsePathRoom], ctrls[kEllipsePathRoom];
  GEpath pairs{0, 0, pts, ctrls};
  ellToPath(ge, frame, e->start_angle, e->end_angle, close_ell(ge, t), &pairs);
  compactCopy(ge, pairs, out);
}

// The Thing's first path becomes `path`, which it owns from now on.
void replaceFirstPath(GEstate* ge, Thing* t, const GEpath& path) {
  // The old path is released first, so `path` must not share memory with it.
  disposeTransform(ge, &t->paths[0]);
  t->paths[0] = path;
}

// A POLYLINE keeps no per-kind data; the shape's child text box goes with it.
void becomePolyline(GEstate* ge, Thing* t) {
  // At most one of the two accessors answers, depending on the kind. The child must go before the
  // record that points to it.
  if (GErect* r = rectData(t)) disposeThing(ge, r->child, 1);
  if (GEellipse* e = ellipseData(t)) disposeThing(ge, e->child, 1);
  model::release(ge, t->data);
  // The kind changes last, since rectData and ellipseData answer null once it is POLYLINE.
  t->kind = ThingKind::POLYLINE;
}

}  // namespace

void getTextboxPath(GEstate* ge, const Thing* t, GEpath* out) {
  if (t->paths) return copyFirstPath(ge, t, out);
  // Without paths the outline is just two opposite corners of the bounds, not a closed rectangle.
  const GEpoint corners[2] = {{t->bounds.x1, t->bounds.y1}, {t->bounds.x2, t->bounds.y2}};
  copyPoints(ge, corners, 2, out);
}

void getImagePath(GEstate* ge, const Thing* t, GEpath* out) {
  if (t->paths) return copyFirstPath(ge, t, out);
  const GEimage* im = imageData(t);
  *out = GEpath{};
  if (im && im->outline.point_count >= 5) copyPoints(ge, im->outline.points, 5, out);
}

void getPolyPath(GEstate* ge, const Thing* t, GEpath* out) {
  copyFirstPath(ge, t, out);
  if (t->clip) modifyPathToClip(ge, out, 1, t->clip);
}

void getStrokPath(GEstate* ge, const Thing* t, GEpath* out) { getPolyPath(ge, t, out); }
void getLinePath(GEstate* ge, const Thing* t, GEpath* out) { getPolyPath(ge, t, out); }

void getRectPath(GEstate* ge, const Thing* t, GEpath* out) {
  *out = GEpath{};
  const GEpoint* frame = frameOf(t);
  const GErect* r = rectData(t);
  if (!frame || !r) return;
  // With square corners the frame already is the outline, so nothing is generated.
  if (r->radius_x == 0 && r->radius_y == 0) {
    copyPoints(ge, frame, 5, out);
    return;
  }
  GEpoint pts[kRectPathRoom], ctrls[kRectPathRoom];
  GEpath pairs{0, 0, pts, ctrls};
  rectToPath(ge, frame, r->radius_x, r->radius_y, &pairs);
  compactCopy(ge, pairs, out);
}

void getEllPath(GEstate* ge, const Thing* t, GEpath* out) {
  ellipseOutline(ge, t, frameOf(t), out);
}

// Answers whether the kind has an outline at all. A 1 can still come with an empty path, for
// example for a rectangle without a frame, so the point count needs its own check.
int extractPath(GEstate* ge, const Thing* t, GEpath* out) {
  *out = GEpath{};
  switch (t->kind) {
    case ThingKind::TEXTBOX:
      getTextboxPath(ge, t, out);
      return 1;
    case ThingKind::IMAGE:
      getImagePath(ge, t, out);
      return 1;
    case ThingKind::POLYLINE:
    case ThingKind::STROKE:
    case ThingKind::LINE:
      getPolyPath(ge, t, out);
      return 1;
    case ThingKind::RECTANGLE:
      getRectPath(ge, t, out);
      return 1;
    case ThingKind::ELLIPSE:
      getEllPath(ge, t, out);
      return 1;
    default:
      return 0;
  }
}

int LineToPoly(GEstate*, Thing* t) {
  t->kind = ThingKind::POLYLINE;
  return 1;
}

// A STROKE has no per-kind record, so changing the kind is enough.
int StrokToPoly(GEstate*, Thing* t) {
  t->kind = ThingKind::POLYLINE;
  return 1;
}

int RectToPoly(GEstate* ge, Thing* t) {
  const GErect* r = rectData(t);
  // A rectangle with square corners keeps its first path as it is.
  if (r && (r->radius_x != 0 || r->radius_y != 0) && frameOf(t)) {
    GEpath rounded;
    getRectPath(ge, t, &rounded);
    replaceFirstPath(ge, t, rounded);
  }
  becomePolyline(ge, t);
  return 1;
}

int EllToPoly(GEstate* ge, Thing* t) {
  if (const GEpoint* frame = frameOf(t)) {
    GEpath outline;
    ellipseOutline(ge, t, frame, &outline);
    // The frame points into the path replaced here, so the outline has to be finished first and
    // the frame must not be used afterwards.
    replaceFirstPath(ge, t, outline);
  }
  becomePolyline(ge, t);
  return 1;
}

int thingToPoly(GEstate* ge, Thing* t) {
  // Fixed Things are refused, even one that is already a POLYLINE.
  if (!t || (t->flags & kThingFixed)) return 0;
  switch (t->kind) {
    case ThingKind::POLYLINE:
      return 1;
    case ThingKind::STROKE:
      return StrokToPoly(ge, t);
    case ThingKind::LINE:
      return LineToPoly(ge, t);
    case ThingKind::RECTANGLE:
      return RectToPoly(ge, t);
    case ThingKind::ELLIPSE:
      return EllToPoly(ge, t);
    default:
      return 0;
  }
}

}  // namespace slideconv
