// Least bodies (weak) of what the objects ask of dragged cells, embedded
// documents and charts, until that work lands: charts keep no cached copy.
#include "objects/redraw_calls.h"

#include "objects/object_hits.h"
#include "objects/sheet_object.h"

namespace gridwork {

__attribute__((weak)) void GraphObjRelease(SSContext*, int) {}
__attribute__((weak)) int SSCacheDestroyGid(SSContext*, int) { return 0; }

// The range object and opening for editing: dragged cells do not start
// and nothing opens.
__attribute__((weak)) int SSStartDragMoveRngObj(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) int ssHandleDragDrop(SSContext*, SSObject*, SSObject*, int) { return 0; }
__attribute__((weak)) void ssDoOpenInsetObject(SSContext*, SSObject*, int) {}
__attribute__((weak)) void SSCreateObjFromCurSelection(SSContext*) {}

}  // namespace gridwork
