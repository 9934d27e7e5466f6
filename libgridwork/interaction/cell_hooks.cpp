// Cell hooks of the front end. Until the hook settings and the menu status
// land no hook is enabled and nothing asks for the last cell.
#include "interaction/cell_hooks.h"

namespace gridwork {

int SSCallBack(SSContext*, int, const SSCoord*) { return 0; }

void SSStoreLastCell(SSContext*, uint32_t, const SSCoord*) {}

// Nothing shows the express line yet.
void SSUpdateExpressLine(SSContext*) {}

int ToggleAttrs(SSContext*, int32_t) { return 0; }

}  // namespace gridwork
