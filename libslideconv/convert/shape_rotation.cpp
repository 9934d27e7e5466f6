// The rotation of a presentation shape's path: done in zoomed units about the middle of the
// outline's corners, through the document's point transform (cvt_shearer), and cleared
// afterwards so that it is applied once.
#include <cmath>

#include "convert/conv_state.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/importer_helpers.h"

namespace slideconv {

namespace {

constexpr double kPi = 3.14159265358979323846;

int zoomOf(int zoom) { return zoom != 0 ? zoom : 1000; }

int toZoomed(int v, int origin, int zoom, int ref) {
  return static_cast<int>((v - origin) * static_cast<double>(zoom) / 1000 + ref);
}

int fromZoomed(int v, int origin, int zoom, int ref) {
  return static_cast<int>((v - ref) * 1000.0 / zoom + origin);
}

}  // namespace

void pptAngleToPath(GEstate* ge, CvtFileRec* rec, GEpath* path) {
  pptShapeProps* props = rec->ppt_shape ? rec->ppt_shape->props : nullptr;
  if (!path || !props || !(props->xform_present & kPropRotation)) return;
  if (path->points && path->point_count >= 4) {
    // A presentation turns its shapes clockwise on the page; the transform turns the other way.
    const double angle = -props->rotation * 10 * kPi / 1800;
    GEpointxform& t = ge->scaling;
    t.cos = static_cast<float>(std::cos(angle));
    t.sin = static_cast<float>(std::sin(angle));
    t.divisor = 1.0f;
    ge->zoom_flags |= kZoomTransform;
    const int zx = zoomOf(ge->zoom_x), zy = zoomOf(ge->zoom_y);
    auto zoomedX = [&](int v) { return toZoomed(v, ge->zoom_origin_x, zx, ge->zoom_ref_x); };
    auto zoomedY = [&](int v) { return toZoomed(v, ge->zoom_origin_y, zy, ge->zoom_ref_y); };
    const GEpoint* p = path->points;
    t.src_x = t.dst_x = (zoomedX(p[0].x) + zoomedX(p[1].x)) / 2;
    t.src_y = t.dst_y = (zoomedY(p[0].y) + zoomedY(p[3].y)) / 2;
    for (int i = 0; i < path->point_count; ++i) {
      int x = zoomedX(path->points[i].x), y = zoomedY(path->points[i].y);
      cvt_shearer(ge, &x, &y);
      path->points[i] = {fromZoomed(x, ge->zoom_origin_x, zx, ge->zoom_ref_x),
                         fromZoomed(y, ge->zoom_origin_y, zy, ge->zoom_ref_y)};
    }
    ge->zoom_flags &= ~kZoomTransform;
  }
  props->xform_present &= ~kPropRotation;
  props->rotation = 0;
}

}  // namespace slideconv
