// The preview's margin lines (preview_navigation.h). They are drawn over the
// page once it is drawn, and taken away by drawing the page again, so that
// the borders and grid lines under them come back whole (an exclusive-or
// line crossing a black line would leave it broken). Only the line that
// follows a drag is drawn in exclusive-or: it is drawn twice each move.
#include <X11/Xlib.h>

#include "display/paint/drawing_contexts.h"
#include "host/x11.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "printing/preview_events.h"
#include "printing/preview_navigation.h"

namespace gridwork {
namespace {

// A margin line over what the page drew.
void MarginLine(SSContext* ctx, unsigned long window, const XPoint* points) {
  GC gc = ctx->screen.dspGC;
  if (!Dpy || !gc || !window) return;
  SSSetColors(ctx, SSGetFgPixel(ctx, 253), SSGetBgPixel(ctx, 254));
  XSetLineAttributes(Dpy, gc, 0, LineSolid, CapButt, JoinMiter);
  XDrawLines(Dpy, window, gc, const_cast<XPoint*>(points), 2, CoordModeOrigin);
  SSResetColors(ctx);
}

void Lines(SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  if (!p.previewActive) return;
  const int32_t dx = p.previewTrueSize ? SSxmiltopix(ctx, p.previewOriginX) : 0;
  const int32_t dy = p.previewTrueSize ? SSymiltopix(ctx, p.previewOriginY) : 0;
  const int32_t top = SSymiltopix(ctx, p.previewOriginY);
  const int32_t bottom = SSymiltopix(ctx, p.previewOriginY + p.previewBoxHeight);
  const int32_t left = SSxmiltopix(ctx, p.previewOriginX);
  const int32_t right = SSxmiltopix(ctx, p.previewOriginX + p.previewBoxWidth);
  for (int i = 0; i < 2; ++i) {
    const short x = static_cast<short>(SSxmiltopix(ctx, p.previewMarginLines[i]) + dx);
    const XPoint line[2] = {{x, static_cast<short>(top)}, {x, static_cast<short>(bottom)}};
    MarginLine(ctx, p.previewXWindow, line);
  }
  for (int i = 2; i < 4; ++i) {
    const short y = static_cast<short>(SSymiltopix(ctx, p.previewMarginLines[i]) + dy);
    const XPoint line[2] = {{static_cast<short>(left), y}, {static_cast<short>(right), y}};
    MarginLine(ctx, p.previewXWindow, line);
  }
}

}  // namespace

void SSPreviewDrawLine(SSContext* ctx, unsigned long window, int count, const XPoint* points) {
  GC gc = ctx->screen.dspGC;
  if (!Dpy || !gc || !window) return;
  XGCValues v{};
  XGetGCValues(Dpy, gc, GCPlaneMask, &v);
  XSetFunction(Dpy, gc, GXxor);
  SSSetColors(ctx, SSGetBgPixel(ctx, 254), SSGetFgPixel(ctx, 253));
  XSetPlaneMask(Dpy, gc, v.plane_mask);
  XSetLineAttributes(Dpy, gc, 0, LineSolid, CapButt, JoinMiter);
  XDrawLines(Dpy, window, gc, const_cast<XPoint*>(points), count, CoordModeOrigin);
  XSetFunction(Dpy, gc, GXcopy);
  SSResetColors(ctx);
}

void SSPreviewShowMargins(SSContext* ctx) { Lines(ctx); }

void SSPreviewHideMargins(SSContext* ctx) {
  if (ctx->print.previewTrueSize && Dpy && ctx->screen.dspGC)
    XSetClipMask(Dpy, ctx->screen.dspGC, None);
  SSPreviewRepaintWindow(ctx);
}

}  // namespace gridwork
