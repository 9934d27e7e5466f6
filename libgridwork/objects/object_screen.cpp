// The object layout as the window needs it. Laying objects out and their
// drawn marks are least bodies that the sheet objects work completes: no
// sheet has objects on screen yet, so nothing is laid out or marked.
#include "objects/object_screen.h"

#include "display/display_context.h"
#include "display/drawing_contexts.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

void ssReFormatGrObjs(SSContext*, SSView*) {}

void SSClearAllObjMarks(SSContext*, int) {}

void SSClipRectToWin(SSContext* ctx, SSRect* rect) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || !rect) return;
  if (rect->x < w->gridLeft) rect->width -= w->gridLeft - rect->x, rect->x = w->gridLeft;
  if (rect->y < w->gridTop) rect->height -= w->gridTop - rect->y, rect->y = w->gridTop;
}

void SSResetGC(SSContext* ctx) {
  ResetXORMode(ctx);
  SSResetColors(ctx);
}

}  // namespace gridwork
