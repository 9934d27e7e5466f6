// What the object life cycle asks of object drawing, dragging and charts,
// each built where its work lives.
#pragma once

#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSObject;

// Drawing (display/paint/object_drawing.cpp): the object regions of every
// window rebuilt; one object redrawn unless hidden; the objects stacked
// above a changed one that it damaged repainted, then the selection marks
// (in every window with markFlag).
void ssResetGraphicObjRgns(SSContext* ctx);
void RedisplayGraphObj(SSContext* ctx, SSObject* object);
void ssRedispDamagedObjs(SSContext* ctx, SSObject* object, int markFlag);
// Releases the chart record with its hidden formulas.
void GraphObjRelease(SSContext* ctx, int chartId);
int SSCacheDestroyGid(SSContext* ctx, int cacheId);
// The end of a scaling drag's outline (its pixels x to x + width, y to y +
// height): the outline still shown is erased in the style it was drawn in.
void ssDrawFinalDragOutline(SSContext* ctx, const SSRect& rect);

}  // namespace gridwork
