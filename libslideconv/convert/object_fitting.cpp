// Fitting an object into a rectangle (see object_fitting.h). Every coordinate is mapped into the
// view (zoom and view offset), fitted about the source origin and mapped back, in double
// precision and truncated toward zero; a coordinate at the origin does not move.
#include "convert/object_fitting.h"

#include <algorithm>

#include "graphics/extents.h"
#include "graphics/ge_state.h"

namespace slideconv {
namespace {

// The fitting of one call: source and destination origin and size, in view coordinates.
struct Fit {
  int src_x, src_y, dst_x, dst_y;
  int src_w, src_h, dst_w, dst_h;
};

int zoomOf(int zoom) { return zoom != 0 ? zoom : 1000; }

int toView(int c, int origin, int zoom, int offset) {
  return static_cast<int>((c - origin) * static_cast<double>(zoomOf(zoom)) / 1000 + offset);
}

int fromView(int c, int origin, int zoom, int offset) {
  return static_cast<int>((c - offset) * 1000.0 / zoomOf(zoom) + origin);
}

int skale(int c, int srcOrigin, int srcSize, int dstOrigin, int dstSize) {
  c -= srcOrigin;
  if (dstSize != srcSize && c != 0)
    c = static_cast<int>(c * (static_cast<double>(dstSize) / srcSize));
  return c + dstOrigin;
}

void oleSkale(const GEstate* ge, const Fit& f, GEpoint& p) {
  int x = toView(p.x, ge->zoom_origin_x, ge->zoom_x, ge->zoom_ref_x);
  int y = toView(p.y, ge->zoom_origin_y, ge->zoom_y, ge->zoom_ref_y);
  x = skale(x, f.src_x, f.src_w, f.dst_x, f.dst_w);
  y = skale(y, f.src_y, f.src_h, f.dst_y, f.dst_h);
  p = {fromView(x, ge->zoom_origin_x, ge->zoom_x, ge->zoom_ref_x),
       fromView(y, ge->zoom_origin_y, ge->zoom_y, ge->zoom_ref_y)};
}

// Every point of the paths and, in curved paths, their control points (two a segment).
void oleSubScalePoly(const GEstate* ge, const Fit& f, int count, GEpath* paths) {
  for (int i = 0; paths && i < count; ++i) {
    GEpath& p = paths[i];
    if (!p.points || p.point_count <= 0) continue;
    for (int k = 0; k < p.point_count; ++k) oleSkale(ge, f, p.points[k]);
    const int ctrls = std::min(p.ctrl_count, 2 * (p.point_count - 1));
    for (int k = 0; p.ctrls && k < ctrls; ++k) oleSkale(ge, f, p.ctrls[k]);
  }
}

void oleUpdatePart(GEstate* ge, const Fit& f, Thing* t) {
  if (const GEplaceholder* ph = placeholderData(t); ph && ph->content) t = ph->content;
  GEbox& b = t->bounds;
  b = {toView(b.x1, ge->zoom_origin_x, ge->zoom_x, ge->zoom_ref_x),
       toView(b.y1, ge->zoom_origin_y, ge->zoom_y, ge->zoom_ref_y),
       toView(b.x2, ge->zoom_origin_x, ge->zoom_x, ge->zoom_ref_x),
       toView(b.y2, ge->zoom_origin_y, ge->zoom_y, ge->zoom_ref_y)};
  switch (t->kind) {
    case ThingKind::TEXTBOX:
      if (GEtextbox* tb = textboxData(t)) oleSubScalePoly(ge, f, 1, &tb->outline);
      break;
    case ThingKind::IMAGE:
      if (GEimage* im = imageData(t)) oleSubScalePoly(ge, f, 1, &im->outline);
      break;
    case ThingKind::POLYLINE:
    case ThingKind::STROKE:
    case ThingKind::LINE:
      oleSubScalePoly(ge, f, t->path_count, t->paths);
      break;
    case ThingKind::RECTANGLE:
    case ThingKind::ELLIPSE:
    case ThingKind::REGULAR_POLY:
      oleSubScalePoly(ge, f, t->path_count > 0 ? 1 : 0, t->paths);
      break;
    case ThingKind::GROUP:
      if (const GEgroup* g = groupData(t))
        for (int i = 0; i < g->count; ++i)
          if (g->members[i]) oleUpdatePart(ge, f, g->members[i]);
      break;
    default:  // insets, placeholders and regions keep their shape
      break;
  }
  calcExtents(ge, t);
}

}  // namespace

void oleScaleObject(GEstate* ge, CvtFileRec*, Thing* t, GEbox rect) {
  if (!t) return;
  const GEbox& b = t->bounds;
  Fit f{};
  f.src_x = toView(b.x1, ge->zoom_origin_x, ge->zoom_x, ge->zoom_ref_x);
  f.src_y = toView(b.y1, ge->zoom_origin_y, ge->zoom_y, ge->zoom_ref_y);
  f.src_w = b.x2 - b.x1 + 1;
  f.src_h = b.y2 - b.y1 + 1;
  if (f.src_w <= 0 || f.src_h <= 0) return;
  const double rw = static_cast<double>(rect.x2 - rect.x1) / f.src_w;
  const double rh = static_cast<double>(rect.y2 - rect.y1) / f.src_h;
  const double ratio = rw < rh ? rw : rh;
  f.dst_w = static_cast<int>(f.src_w * ratio);
  f.dst_h = static_cast<int>(f.src_h * ratio);
  f.dst_x = f.src_x;
  f.dst_y = f.src_y;
  oleUpdatePart(ge, f, t);
  calcExtents(ge, t);
}

}  // namespace slideconv
