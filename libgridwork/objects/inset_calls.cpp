// Least bodies (weak) of the embedded-document calls until embedded
// documents run as child tasks (inset_calls.h): no inset starts, so an
// object that needs one stays without a child task; nothing is loaded or
// measured. The two size derivations are whole.
#include "objects/inset_calls.h"

#include "host/interpreter.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "objects/object_geometry.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "views/view_spans.h"

namespace gridwork {

__attribute__((weak)) int ssCreateInsetObj(SSContext*, SSObject* o, const char*) {
  const auto kind = (o->flags & objflag::kButtonKindMask) >> objflag::kButtonKindShift;
  if (o->type == objtype::kButton && kind != 1) return 0;
  o->childTaskId = -1;
  return MOX_ERR_UNDEFINED_FUNCTION;
}
__attribute__((weak)) int ssReadInsetFile(SSContext*, SSObject**, const char*) { return 0; }
__attribute__((weak)) int ssMeasureInsetSize(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) int ssQueryInsetSizesForOldObject(SSContext*, SSObject*) { return 0; }
__attribute__((weak)) int ssDestroyInsetObj(SSContext*, SSObject* o) {
  return o->childTaskId == -1 ? -1 : 0;
}
__attribute__((weak)) void ssSetBuilderContainerContext(SSContext*, SSObject*) {}
__attribute__((weak)) void ssDoDrawInsetObj(SSContext*, void*, SSObject*, int32_t, int32_t, int32_t,
                                            int32_t, const SSRect*, double, double, const SSRect*,
                                            int, int) {}

void ssObjDstSizeFromSrcSize(SSContext* ctx, SSObject* o) {
  SSView* view = ssWindowViewPtr(ctx);
  const int32_t w = SSxmiltopix(ctx, o->sourceSize[0]), h = SSymiltopix(ctx, o->sourceSize[1]);
  o->displaySize[0] = o->sourceSize[0];
  o->displaySize[1] = o->sourceSize[1];
  if (view == nullptr) {
    o->rect.width = w;
    o->rect.height = h;
    return;
  }
  if (ctx->docGlobals->zoom == 100) {
    o->rect.width = w;
    o->rect.height = h;
    ssSetObjRngFromPos(ctx, view, o, &o->rect);
    return;
  }
  SSCvtNonZoomObjPosToRng(ctx, o, view, w, h);
  ssGetObjDocPos(ctx, view, &o->anchor, o->topXOff, o->topYOff, o->botXOff, o->botYOff, &o->rect);
}

void ssObjSrcSizeFromDstSize(SSContext* ctx, SSObject* o, SSView* view) {
  if (view == nullptr || ctx->docGlobals->zoom == 100) {
    o->displaySize[0] = SSxpixtomil(ctx, o->rect.width);
    o->displaySize[1] = SSypixtomil(ctx, o->rect.height);
    o->sourceSize[0] = o->displaySize[0];
    o->sourceSize[1] = o->displaySize[1];
    if (view != nullptr) ssSetObjRngFromPos(ctx, view, o, &o->rect);
    return;
  }
  ssSetObjRngFromPos(ctx, view, o, &o->rect);
  SSRect t;
  ssGetTrueObjPos(ctx, view, &o->anchor, o->topXOff, o->topYOff, o->botXOff, o->botYOff, &t);
  o->displaySize[0] = o->sourceSize[0] = SSxpixtomil(ctx, t.width);
  o->displaySize[1] = o->sourceSize[1] = SSypixtomil(ctx, t.height);
}

}  // namespace gridwork
