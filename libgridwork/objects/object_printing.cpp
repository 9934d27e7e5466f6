// Objects on printed pages (object_printing.h). A least body until objects
// are drawn: no object is printable yet, so a page has none to draw.
#include "objects/object_printing.h"

namespace gridwork {

void PrintAllGraphicObjs(SSContext*, int, const SSPageDesc*, int32_t, int32_t, int32_t, int32_t) {}

}  // namespace gridwork
