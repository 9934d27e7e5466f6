// Headers and footers on a page (hdrftr_draw.h). A least body until the
// printed page layers land: a page prints without its header and footer
// lines.
#include "printing/hdrftr_draw.h"

namespace gridwork {

void DrawHdrsFtrs(SSContext*, const SSHdrsFtrs*, const SSPageSetup*, int32_t, int32_t, int32_t,
                  int32_t, int, int32_t, const char*, const char*, int32_t) {}

}  // namespace gridwork
