// Least bodies (weak) of the object services the pointer code calls, until
// objects are drawn on sheets: no object is ever under the pointer, so no
// object drag starts; the rest have nothing to act on. A window rectangle
// maps to the document one to one.
#include "objects/object_hits.h"

#include "state/display_context.h"

namespace gridwork {

__attribute__((weak)) SSObject* IsGraphicObjHotSpot(SSContext*, int, int, SSStrokeState*) {
  return nullptr;
}
__attribute__((weak)) void SSSetPointerShape(SSContext*, SSObject*) {}
__attribute__((weak)) int ssGetObjRectFromWinList(SSContext*, SSObject*, SSRect*) { return 0; }
__attribute__((weak)) void SSUnMarkAllObjs(SSContext*, int) {}
__attribute__((weak)) void SSSelectObj(SSContext*, SSObject*) {}
__attribute__((weak)) void SSMarkAllSelectedObjs(SSContext*) {}
__attribute__((weak)) int WasGraphicObjScaled(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) int SSStartDragging(SSContext*, SSObject*, int, int, SSStrokeState*) {
  return 0;
}
__attribute__((weak)) void SSMoveDragging(SSContext*, SSObject*, int, int, SSStrokeState*) {}
__attribute__((weak)) void SSEndDragging(SSContext*, SSObject*, SSObject*, int, int,
                                         SSStrokeState*) {}
__attribute__((weak)) int SSStartDragMoveRngObj(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) int IsRngACell(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) int OpenCellObjectIntersect(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) void ssDoOpenInsetObject(SSContext*, SSObject*, int) {}
__attribute__((weak)) void SSCreateObjFromCurSelection(SSContext*) {}
__attribute__((weak)) void ssObjScreenToDocPos(SSContext*, const SSRect* screen, SSRect* doc) {
  *doc = *screen;
}
__attribute__((weak)) void ssHandleHideDeleteObj(SSContext*, SSObject*, int) {}

}  // namespace gridwork
