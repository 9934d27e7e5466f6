// The object floor's redraw calls: each calls its body through the slot
// (redraw_hooks.h); an empty slot draws nothing.
#include "objects/redraw_hooks.h"

#include "objects/object_redisplay.h"
#include "objects/redraw_calls.h"

namespace gridwork {

namespace {
// Forwards the redraw calls of the object code to functions held in one shared table. The table
// starts with null slots and is filled through the reference that ssObjectRedrawHooks returns.
// Being constant initialized, it is ready before dynamic initializers run, so slots installed
// during loading are not wiped later.
constinit SSObjectRedrawHooks hooks{};
}  // namespace

SSObjectRedrawHooks& ssObjectRedrawHooks() { return hooks; }

void ssTagDamagedObjects(SSContext* ctx, SSObject* object, int index) {
  // The slot is tested on each call, so calls made before installation do nothing, and the caller
  // gets no sign of it.
  if (hooks.tagDamagedObjects) hooks.tagDamagedObjects(ctx, object, index);
}

void SSDrawGraphicObj(SSContext* ctx, SSObject* object, const SSRect* clip) {
  if (hooks.drawGraphicObj) hooks.drawGraphicObj(ctx, object, clip);
}

void ssHandleRandomObjUpdate(SSContext* ctx, const SSObject* old, SSObject* object, int notRead) {
  if (hooks.handleRandomObjUpdate) hooks.handleRandomObjUpdate(ctx, old, object, notRead);
}

void ssResetGraphicObjRgns(SSContext* ctx) {
  if (hooks.resetGraphicObjRgns) hooks.resetGraphicObjRgns(ctx);
}

void RedisplayGraphObj(SSContext* ctx, SSObject* object) {
  if (hooks.redisplayGraphObj) hooks.redisplayGraphObj(ctx, object);
}

void ssRedispDamagedObjs(SSContext* ctx, SSObject* object, int markFlag) {
  if (hooks.redispDamagedObjs) hooks.redispDamagedObjs(ctx, object, markFlag);
}

void ssDrawFinalDragOutline(SSContext* ctx, const SSRect& rect) {
  if (hooks.drawFinalDragOutline) hooks.drawFinalDragOutline(ctx, rect);
}

}  // namespace gridwork
