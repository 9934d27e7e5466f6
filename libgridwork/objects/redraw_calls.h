// What the object life cycle asks of object drawing, dragging and charts,
// which later work completes (least bodies in redraw_calls.cpp).
#pragma once

#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSObject;

void ssResetGraphicObjRgns(SSContext* ctx);
void RedisplayGraphObj(SSContext* ctx, SSObject* object);
void ssRedispDamagedObjs(SSContext* ctx, SSObject* object);
int WasGraphicObjMoved(SSContext* ctx, SSObject* object);
void SSScaleObj(SSContext* ctx, SSObject* object, int oldWidth, int oldHeight);
// Releases the chart record with its hidden formulas.
void GraphObjRelease(SSContext* ctx, int chartId);
int SSCacheDestroyGid(SSContext* ctx, int cacheId);
int ssObjIsPrintAble(SSContext* ctx, SSObject* object);
// The dashed outline a scaling drag ends with, in the drag context.
void ssDrawFinalDragOutline(SSContext* ctx, const SSRect& rect);

}  // namespace gridwork
