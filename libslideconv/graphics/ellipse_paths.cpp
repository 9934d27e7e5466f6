// Ellipses, elliptic arcs and regular polygons as paths. See shape_paths.h.
#include "graphics/shape_paths.h"

#include "graphics/ge_state.h"

namespace slideconv {

// Least bodies until the runtime's curve evaluation (WqFindPointOnCurve) is there: no outline.
void ellToPath(GEstate*, const GEpoint*, int, int, int, GEpath* out) {
  out->point_count = out->ctrl_count = 0;
}

void rpolyToPath(GEstate*, const GEpoint*, int, int, GEpath* out) {
  out->point_count = out->ctrl_count = 0;
}

}  // namespace slideconv
