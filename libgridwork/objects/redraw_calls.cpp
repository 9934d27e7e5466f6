// Least bodies (weak) of what the objects ask of object drawing, dragging,
// embedded documents and charts, until that work lands: no region is kept,
// nothing is redrawn, a finished drag tells no move, charts keep no cached
// copy, and an object prints when its print flag is set.
#include "objects/redraw_calls.h"

#include "objects/object_hits.h"
#include "objects/sheet_object.h"

namespace gridwork {

__attribute__((weak)) void ssResetGraphicObjRgns(SSContext*) {}
__attribute__((weak)) void RedisplayGraphObj(SSContext*, SSObject*) {}
__attribute__((weak)) void ssRedispDamagedObjs(SSContext*, SSObject*) {}
__attribute__((weak)) int WasGraphicObjMoved(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) void SSScaleObj(SSContext*, SSObject*, int, int) {}
__attribute__((weak)) void GraphObjRelease(SSContext*, int) {}
__attribute__((weak)) int SSCacheDestroyGid(SSContext*, int) { return 0; }
__attribute__((weak)) void ssDrawFinalDragOutline(SSContext*, const SSRect&) {}
__attribute__((weak)) int ssObjIsPrintAble(SSContext*, SSObject* object) {
  return (object->flags & objflag::kPrint) != 0 ? 1 : 0;
}

// Dragging, the range object and opening for editing: no drag starts and
// nothing opens.
__attribute__((weak)) int WasGraphicObjScaled(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) int SSStartDragging(SSContext*, SSObject*, int, int, SSStrokeState*) {
  return 0;
}
__attribute__((weak)) void SSMoveDragging(SSContext*, SSObject*, int, int, SSStrokeState*) {}
__attribute__((weak)) void SSEndDragging(SSContext*, SSObject*, SSObject*, int, int,
                                         SSStrokeState*) {}
__attribute__((weak)) int SSStartDragMoveRngObj(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) void ssDoOpenInsetObject(SSContext*, SSObject*, int) {}
__attribute__((weak)) void SSCreateObjFromCurSelection(SSContext*) {}

}  // namespace gridwork
