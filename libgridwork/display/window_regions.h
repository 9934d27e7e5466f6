// The three X regions of a sheet window (the whole window, the work region
// where cells may be drawn, a scratch region for building clips) and the
// clipping of drawing contexts to a rectangle or to the work region.
//
// Regions live and die with the window record: made when its host window
// is made, redefined on resize, destroyed when the window goes. The window's
// region-clip flag says the main context is clipped to the work region;
// while an area is regenerated the context flag kRgnClipSuspended turns
// region clipping off.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace gridwork {

struct SSContext;
struct SSRect;
struct SSWindowRec;

// The whole and work regions as the window rectangle (its size in mils in
// pixels), the scratch region empty.
void SSCreateWinRegions(SSContext* ctx, SSWindowRec* window);
void SSRedefineWinRegions(SSContext* ctx, SSWindowRec* window);
void SSDestroyWinRegions(SSContext* ctx, SSWindowRec* window);
// *target becomes a new region a minus b (or a new empty one); the old is
// destroyed.
void ssXSubtractRegion(SSContext* ctx, Region a, Region b, Region* target);
void ssXEmptyRegion(SSContext* ctx, Region* target);

// Clips a context to a rectangle (pixels, or mils when inMils), inside the
// work region while region clipping is on; SSResetGCClip takes it off.
void SSSetGCClip(SSContext* ctx, GC gc, const SSRect* rect, int inMils);
void SSResetGCClip(SSContext* ctx, GC gc);
// Clips a context to the work region: 1 when it did, 0 when region clipping
// is on already or suspended. ssResetRgnClip removes that clip.
int ssSetRgnClip(SSContext* ctx, GC gc);
void ssResetRgnClip(SSContext* ctx, GC gc);

}  // namespace gridwork
