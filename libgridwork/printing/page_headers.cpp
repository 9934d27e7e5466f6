// Headers and grid lines of a page (page_headers.h). Least bodies until
// the printed page layers land: a page prints without them.
#include "printing/page_headers.h"

namespace gridwork {

void DrawHeaders_mil(SSContext*, int32_t, int32_t) {}
void DrawGridLines_mil(SSContext*, int, int32_t, int32_t) {}

}  // namespace gridwork
