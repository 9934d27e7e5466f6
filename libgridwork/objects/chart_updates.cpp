// Chart updates. Least body until the charts land: a document has no
// charts to redraw.
#include "objects/chart_updates.h"

namespace gridwork {

void DrawGraphs(SSContext*) {}

}  // namespace gridwork
