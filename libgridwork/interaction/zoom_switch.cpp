// The corner button's zoom switch and the work that follows a new zoom.
#include "interaction/zoom_switch.h"

#include "display/pointer_shapes.h"
#include "display/window_fit.h"
#include "display/window_sizing.h"
#include "host/tasks.h"
#include "interaction/message_loop.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_screen.h"
#include "views/doc_position_cache.h"

namespace gridwork {

namespace {
constexpr int32_t kButtonZoom = 120;
constexpr int32_t kMinZoom = 10;
constexpr int32_t kMaxZoom = 500;
}  // namespace

void SSZoomCornerButton(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return;
  g->zoomButton = g->zoomButton ? 0 : 1;
  ssSetZoomButtonState(ctx, g->zoomButton);
  // With the button now off, this remembered zoom is the target. From 80, the first press stores
  // 80 and takes 120, and the second brings 80 back.
  int32_t zoom = ctx->ui.lastZoom;
  if (g->zoomButton) {
    ctx->ui.lastZoom = g->zoom;
    zoom = kButtonZoom;
  }
  // The button has already flipped by now, so a remembered zoom of 0, for instance, leaves it off
  // with the document's zoom unchanged.
  if (zoom == g->zoom || zoom < kMinZoom || zoom > kMaxZoom) return;
  g->zoom = zoom;
  ssModifyDisplayForZoom(ctx, 1);
}

void ssModifyDisplayForZoom(SSContext* ctx, int repaint) {
  ssUpdateMilPixelHtWidth(ctx, repaint);
  ssTouchDocPosForAllViews(ctx);
  ssReComputeObjectSizes(ctx);
  if (!repaint) return;
  SetFlag(ctx, ctxflag::kDisplayWanted);
  // VfyWindow is given no window, so each one is made current before it is laid out and flagged;
  // SSResetCurWin follows once the loop has moved the current window.
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    VfyWindow(ctx);
    SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
  }
  SSResetCurWin(ctx);
}

}  // namespace gridwork

extern "C" void SSZoomCallback(int32_t zoom, int32_t task) {
  // The message carries three 32-bit values, 12 bytes, with the zoom in the second.
  const int32_t body[3] = {1, zoom, 0};
  WqSendMes(task, body, sizeof body, gridwork::msgtype::kControl);
}
