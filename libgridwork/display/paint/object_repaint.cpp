// Repainting an object after its document or size changed (objects/
// object_redisplay.h): an object of the same size is drawn again in place,
// with the objects it damaged and its handles; a change of size clears and
// redraws the cells of the old and new areas together.
#include "display/paint/area_regen.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/object_paint.h"
#include "model/current_window.h"
#include "model/ss_context.h"
#include "objects/object_geometry.h"
#include "objects/object_marks.h"
#include "objects/object_rects.h"
#include "objects/object_redisplay.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

void repaint(SSContext* ctx, const SSRect& r) {
  if (r.width <= 0 || r.height <= 0) return;
  clear_block(ctx, r.x, r.y, r.width, r.height);
  RegenKey(ctx, r.x, r.y, r.width, r.height);
}

}  // namespace

void objectpaint::ssHandleRandomObjUpdate(SSContext* ctx, const SSObject* old, SSObject* o, int) {
  const bool sameSize = old->rect.width == o->rect.width && old->rect.height == o->rect.height;
  SSObject before = *old;
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    if (ctx->curWin == nullptr || !ssObjIsOnScreen(ctx, o)) continue;
    if (sameSize) {
      SSUnMarkObj(ctx, o);
      objectpaint::RedisplayGraphObj(ctx, o);
      objectpaint::ssRedispDamagedObjs(ctx, o, 0);
      if (o->flags & objflag::kSelected) SSMarkObj(ctx, o);
      continue;
    }
    SSRect a{}, b{}, area{};
    SSCvtObjToScreenPos(ctx, &before, &a);
    SSCvtObjToScreenPos(ctx, o, &b);
    if (RectInRect(&a, &b))
      area = b;
    else if (RectInRect(&b, &a))
      area = a;
    else
      UnionOfRects(&a, &b, &area);
    repaint(ctx, area);
  }
  SSResetCurWin(ctx);
}

void SSHandleObjectResize(SSContext* ctx, SSObject* o, const SSRect* rect) {
  const SSRect& d = o->dragRect;
  const int64_t given = int64_t{rect->width} * rect->height;
  repaint(ctx, given > int64_t{d.width} * d.height ? *rect : d);
}

}  // namespace gridwork
