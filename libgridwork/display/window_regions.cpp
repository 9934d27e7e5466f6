// The window regions and context clipping (window_regions.h).
#include "display/window_regions.h"

#include "host/x11.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "state/display_context.h"

namespace gridwork {
namespace {

// Each call makes a new region that the caller owns. The polygon is closed by repeating its first
// corner.
Region WindowRectangle(SSContext* ctx, const SSWindowRec* w) {
  const short width = static_cast<short>(SSxmiltopix(ctx, w->desc.width));
  const short height = static_cast<short>(SSymiltopix(ctx, w->desc.height));
  XPoint p[5] = {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
  return XPolygonRegion(p, 5, WindingRule);
}

// Clearing the handle makes a second call on it do nothing.
void Destroy(Region& r) {
  if (r) XDestroyRegion(r);
  r = nullptr;
}

bool RegionClipping(SSContext* ctx) {
  return !TestFlag(ctx, ctxflag::kRgnClipSuspended) && ctx->curWin &&
         WinFlag(ctx->curWin, SSWinFlag::kRegionClip);
}

}  // namespace

void SSCreateWinRegions(SSContext* ctx, SSWindowRec* w) {
  SSDestroyWinRegions(ctx, w);
  w->wholeRgn = WindowRectangle(ctx, w);
  // A region of its own, not a second handle on wholeRgn: the two are destroyed separately, so
  // sharing would free one twice.
  w->workRgn = WindowRectangle(ctx, w);
  w->scratchRgn = XCreateRegion();
}

void SSRedefineWinRegions(SSContext* ctx, SSWindowRec* w) {
  Destroy(w->wholeRgn);
  Destroy(w->workRgn);
  w->wholeRgn = WindowRectangle(ctx, w);
  w->workRgn = WindowRectangle(ctx, w);
  if (!w->scratchRgn) w->scratchRgn = XCreateRegion();
}

void SSDestroyWinRegions(SSContext*, SSWindowRec* w) {
  Destroy(w->wholeRgn);
  Destroy(w->workRgn);
  Destroy(w->scratchRgn);
}

void ssXSubtractRegion(SSContext*, Region a, Region b, Region* target) {
  // The result is built before the old target goes, so target may be the handle of a or b.
  // Destroying first would leave XSubtractRegion reading a freed region.
  Region result = XCreateRegion();
  if (a && b) XSubtractRegion(a, b, result);
  Destroy(*target);
  *target = result;
}

void ssXEmptyRegion(SSContext*, Region* target) {
  Destroy(*target);
  *target = XCreateRegion();
}

void SSSetGCClip(SSContext* ctx, GC gc, const SSRect* rect, int inMils) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !rect) return;
  SetWinFlag(w, SSWinFlag::kContextClip);
  SSRect r = *rect;
  if (inMils) {
    r.x = SSxmiltopix(ctx, rect->x);
    r.width = SSxmiltopix(ctx, rect->width);
    r.y = SSymiltopix(ctx, rect->y);
    r.height = SSymiltopix(ctx, rect->height);
  }
  // Stored before the display check, so the rectangle and the flag are kept even when there is no
  // context to clip.
  w->clipRect[0] = static_cast<int16_t>(r.x);
  w->clipRect[1] = static_cast<int16_t>(r.y);
  w->clipRect[2] = static_cast<int16_t>(r.width);
  w->clipRect[3] = static_cast<int16_t>(r.height);
  if (!Dpy || !gc) return;
  XRectangle xr{static_cast<short>(r.x), static_cast<short>(r.y),
                static_cast<unsigned short>(r.width < 0 ? 0 : r.width),
                static_cast<unsigned short>(r.height < 0 ? 0 : r.height)};
  if (!RegionClipping(ctx) || !w->workRgn) {
    XSetClipRectangles(Dpy, gc, 0, 0, &xr, 1, Unsorted);
    return;
  }
  // The scratch region must start empty, as the union adds to what it holds. A rectangle of 100 by
  // 50 over a work region with a hole then clips to the rectangle less the hole.
  ssXEmptyRegion(ctx, &w->scratchRgn);
  XUnionRectWithRegion(&xr, w->scratchRgn, w->scratchRgn);
  XIntersectRegion(w->scratchRgn, w->workRgn, w->scratchRgn);
  XSetRegion(Dpy, gc, w->scratchRgn);
}

void SSResetGCClip(SSContext* ctx, GC gc) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  if (Dpy && gc) {
    // Taking the rectangle off goes back to the work region while region clipping is on, else to
    // no clip at all.
    if (!RegionClipping(ctx) || !w->workRgn)
      XSetClipMask(Dpy, gc, 0);
    else
      XSetRegion(Dpy, gc, w->workRgn);
  }
  SetWinFlag(w, SSWinFlag::kContextClip, false);
}

// Only a caller that got 1 should call ssResetRgnClip; one that got 0 because clipping was on
// already would take off an outer caller's clip.
int ssSetRgnClip(SSContext* ctx, GC gc) {
  SSWindowRec* w = ctx->curWin;
  if (!w || TestFlag(ctx, ctxflag::kRgnClipSuspended) || WinFlag(w, SSWinFlag::kRegionClip))
    return 0;
  if (Dpy && gc && w->workRgn) XSetRegion(Dpy, gc, w->workRgn);
  SetWinFlag(w, SSWinFlag::kRegionClip);
  return 1;
}

void ssResetRgnClip(SSContext* ctx, GC gc) {
  SSWindowRec* w = ctx->curWin;
  if (!w || TestFlag(ctx, ctxflag::kRgnClipSuspended) || !WinFlag(w, SSWinFlag::kRegionClip))
    return;
  if (Dpy && gc) XSetClipMask(Dpy, gc, 0);
  SetWinFlag(w, SSWinFlag::kRegionClip, false);
}

}  // namespace gridwork
