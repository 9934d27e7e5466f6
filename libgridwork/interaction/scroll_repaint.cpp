// Least bodies (weak) of the scroll repaint until the pixel copy lands: the
// window is laid out again at once and the next display pass repaints it
// whole.
#include "interaction/scroll_repaint.h"

#include "display/cell_cursor.h"
#include "display/window_fit.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

namespace {

int refitAndRepaint(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  UnDrawOpen(ctx, 1);
  ssVfyWindow(ctx, 1);
  SetWinFlag(w, SSWinFlag::kFullRepaint);
  SetFlag(ctx, ctxflag::kDisplayWanted);
  return 0;
}

}  // namespace

__attribute__((weak)) int FixUpDownScroll(SSContext* ctx, int) { return refitAndRepaint(ctx); }
__attribute__((weak)) int FixLeftRightScroll(SSContext* ctx, int) { return refitAndRepaint(ctx); }

}  // namespace gridwork
