// Primitive builders. See prim_builders.h.
#include "graphics/prim_builders.h"

#include <algorithm>

#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/shape_paths.h"

namespace slideconv {

namespace {

// A new copy of the points, each moved by (dx, dy); false when there is no memory.
bool movedCopy(GEstate* ge, const GEpoint* pts, int n, int dx, int dy, GEpoint** out) {
  *out = nullptr;
  // An empty source is a success with *out null, which is why givePath tests the pointer as well
  // as the answer before it sets a count.
  if (n <= 0 || !pts) return true;
  *out = model::resizeArray<GEpoint>(ge, nullptr, n);
  if (!*out) return false;
  for (int i = 0; i < n; ++i) (*out)[i] = {pts[i].x + dx, pts[i].y + dy};
  return true;
}

// The caller shares one flag between its calls: the first point seen replaces the old bounds, and
// later points, also those of a second array, only widen them. With no points at all the bounds
// stay as they were.
void growBounds(Thing* t, const GEpoint* pts, int n, bool& first) {
  for (int i = 0; pts && i < n; ++i) {
    if (first) t->bounds = {pts[i].x, pts[i].y, pts[i].x, pts[i].y};
    first = false;
    growBox(t->bounds, pts[i]);
  }
}

// Gives the Thing one path of n points and m control points moved by (dx, dy).
GEpath* givePath(GEstate* ge, Thing* t, const GEpoint* pts, int n, const GEpoint* ctrls, int m,
                 int dx, int dy) {
  GEpath* path = model::zeroedArray<GEpath>(ge, 1);
  if (!path) return nullptr;
  t->paths = path;
  t->path_count = 1;
  // Each count is set only when its array exists, so a failed copy leaves a zero count beside a
  // null pointer, and the path stays attached to the Thing.
  if (movedCopy(ge, pts, n, dx, dy, &path->points) && path->points) path->point_count = n;
  if (movedCopy(ge, ctrls, m, dx, dy, &path->ctrls) && path->ctrls) path->ctrl_count = m;
  return path;
}

// An importer's geometry: shifted by the origin offset, the bounds around points and controls.
void giveShiftedPath(GEstate* ge, Thing* t, const GEpoint* pts, int n, const GEpoint* ctrls,
                     int m) {
  const GEpath* path = givePath(ge, t, pts, n, ctrls, m, ge->origin_x, ge->origin_y);
  if (!path) return;
  bool first = true;
  // The bounds are taken from the moved copies, so they already include the origin offset.
  growBounds(t, path->points, path->point_count, first);
  growBounds(t, path->ctrls, path->ctrl_count, first);
}

// The closed rectangle of the Thing's bounds as its one path.
void giveFrame(GEstate* ge, Thing* t) {
  GEpoint frame[5];
  boxFrame(t->bounds, frame);
  // The offset is zero here because the callers have already added the origin to the bounds;
  // passing it again would shift the frame twice.
  givePath(ge, t, frame, 5, nullptr, 0, 0, 0);
}

// The box reaches half the size to each side of the centre: centre (100, 50) with halves 30 and 20
// and a zero origin gives (70, 30) to (130, 70). The path holds only this frame; the arc is kept
// as angles in the ellipse data.
Thing* ellipseAround(GEstate* ge, CvtFileRec* rec, GEpoint c, int halfW, int halfH, int start,
                     int end) {
  Thing* t = CvtPrim(ge, rec, ThingKind::ELLIPSE, 1);
  if (!t) return nullptr;
  t->bounds = {c.x - halfW + ge->origin_x, c.y - halfH + ge->origin_y, c.x + halfW + ge->origin_x,
               c.y + halfH + ge->origin_y};
  giveFrame(ge, t);
  GEellipse* e = ellipseData(t);
  e->sides = 0;
  e->start_angle = start;
  e->end_angle = end;
  return t;
}

}  // namespace

Thing* makePrim(GEstate* ge, ThingKind kind) { return makeThing(ge, kind, &ge->def_attrs); }

void tAddToPaintList(GEstate* ge, Thing* t, int position) { cvtAddToPaintList(ge, t, position); }

int CvtLine(GEstate* ge, CvtFileRec* rec, int x1, int y1, int x2, int y2) {
  if (Thing* t = CvtPrim(ge, rec, ThingKind::LINE, 1)) {
    const GEpoint pts[2] = {{x1, y1}, {x2, y2}};
    giveShiftedPath(ge, t, pts, 2, nullptr, 0);
  }
  return 1;
}

// A polyline is a spline without control points, so both end up as POLYLINE things.
int CvtPoly(GEstate* ge, CvtFileRec* rec, const GEpoint* points, int n) {
  return CvtSpline(ge, rec, n, points, 0, nullptr);
}

int CvtSpline(GEstate* ge, CvtFileRec* rec, int n, const GEpoint* points, int m,
              const GEpoint* ctrls) {
  if (Thing* t = CvtPrim(ge, rec, ThingKind::POLYLINE, 1))
    giveShiftedPath(ge, t, points, n, ctrls, m);
  return 1;
}

int CvtCircle(GEstate* ge, CvtFileRec* rec, GEpoint centre, int radius) {
  // A circle takes its arc from the file record, whereas CvtEllipse gets the angles from its
  // caller.
  ellipseAround(ge, rec, centre, radius, radius, rec->arc_start, rec->arc_end);
  return 1;
}

int CvtEllipse(GEstate* ge, CvtFileRec* rec, GEpoint centre, int width, int height, int start,
               int end) {
  // Integer halving drops the odd unit: a width of 31 gives a half of 15 and a box 30 wide.
  ellipseAround(ge, rec, centre, width / 2, height / 2, start, end);
  return 1;
}

// The thing is returned without being put on the paint list or made current here; CvtRect and
// CvtRoundRect do both afterwards, which lets the latter set its radii first.
Thing* CvtRectOrg(GEstate* ge, CvtFileRec* rec, int x1, int y1, int x2, int y2) {
  Thing* t = CvtPrim(ge, rec, ThingKind::RECTANGLE, 0);
  if (!t) return nullptr;
  t->bounds = {x1 + ge->origin_x, y1 + ge->origin_y, x2 + ge->origin_x, y2 + ge->origin_y};
  giveFrame(ge, t);
  return t;
}

int CvtRect(GEstate* ge, CvtFileRec* rec, int x1, int y1, int x2, int y2) {
  if (Thing* t = CvtRectOrg(ge, rec, x1, y1, x2, y2)) {
    cvtAddToPaintList(ge, t, -1);
    rec->current_thing = t;
  }
  return 1;
}

int CvtRoundRect(GEstate* ge, CvtFileRec* rec, int x1, int y1, int x2, int y2, int cornerWidth,
                 int cornerHeight) {
  if (Thing* t = CvtRectOrg(ge, rec, x1, y1, x2, y2)) {
    // Only the radii record the rounding; the path from CvtRectOrg remains the square-cornered
    // frame.
    GErect* r = rectData(t);
    r->radius_x = cornerWidth;
    r->radius_y = cornerHeight;
    cvtAddToPaintList(ge, t, -1);
    rec->current_thing = t;
  }
  return 1;
}

GEpath* ppt_path_from_extents(GEstate* ge, void*, int x1, int y1, int x2, int y2) {
  GEpath* path = model::zeroedArray<GEpath>(ge, 1);
  if (!path) return nullptr;
  path->points = model::resizeArray<GEpoint>(ge, nullptr, 5);
  if (!path->points) {
    // The record is freed so that the caller gets either a complete path or null, unlike givePath,
    // which keeps a path without points.
    gfree(ge, path);
    return nullptr;
  }
  boxFrame({x1, y1, x2, y2}, path->points);
  path->point_count = 5;
  return path;
}

}  // namespace slideconv
