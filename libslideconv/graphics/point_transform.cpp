// The document's point transform (cvt_shearer), which the presentation shapes' rotation
// (convert/shape_rotation.cpp) turns their paths with.
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/importer_helpers.h"

namespace slideconv {

// Maps one point in place, and only while kZoomTransform is set. Without kSessionShear the point
// is rotated about src, divided by the divisor and placed at dst; with it, one axis is sheared and
// shifted, shear_x taking precedence over shear_y.
void cvt_shearer(GEstate* ge, int* x, int* y) {
  if (!(ge->zoom_flags & kZoomTransform)) return;
  const GEpointxform& t = ge->scaling;
  if (!(ge->session_flags & kSessionShear)) {
    // Both offsets are taken before *x is overwritten, since y needs the old x. With cos 0, sin 1,
    // divisor 1 and dst (100, 100), offset (10, 0) lands on (100, 90).
    const float dx = static_cast<float>(*x - t.src_x), dy = static_cast<float>(*y - t.src_y);
    *x = static_cast<int>(t.dst_x + (dx * t.cos + dy * t.sin) / t.divisor + 0.5);
    *y = static_cast<int>(t.dst_y + (dy * t.cos - dx * t.sin) / t.divisor + 0.5);
  } else if (t.shear_x != 0.0f) {
    *x = static_cast<int>(*x + (*y - t.shear_ref_y) * t.shear_x + (t.dst_x - t.src_x));
  } else if (t.shear_y != 0.0f) {
    *y = static_cast<int>(*y + (*x - t.shear_ref_x) * t.shear_y + (t.dst_y - t.src_y));
  }
}

}  // namespace slideconv
