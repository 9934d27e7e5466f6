// Shading and borders of a page (page_borders.h). Least bodies until the
// printed page layers land: a page prints without them.
#include "printing/page_borders.h"

namespace gridwork {

void SSDrawCellShades(SSContext*, int, int, int, int, int32_t, int32_t, const int16_t*,
                      const int16_t*) {}
void SSDrawCellBorders(SSContext*, int, int, const int16_t*, const int16_t*, int32_t, int32_t) {}

}  // namespace gridwork
