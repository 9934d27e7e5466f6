// The drawing contexts and the shared drawing operations (drawing_contexts.h).
#include "display/paint/drawing_contexts.h"

#include <initializer_list>

#include "display/window_regions.h"
#include "host/x11.h"
#include "model/formats/colour_table.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_lists.h"
#include "runtime/x_text.h"

namespace gridwork {
namespace {

// The two dash lists (dotted, dashed), their lengths and periods.
char dash_list[2][2] = {{1, 1}, {5, 3}};
constexpr int dash_list_length[2] = {2, 2};
// Each period is the sum of its dash list, 1 + 1 = 2 and 5 + 3 = 8. The offset functions reduce by
// these numbers, so a changed list needs its sum changed too, or lines painted in pieces no longer
// join up.
constexpr int dash_sum[2] = {2, 8};

constexpr unsigned long kCopyMask =
    GCFunction | GCPlaneMask | GCForeground | GCBackground | GCGraphicsExposures;
constexpr unsigned long kXorMask = GCFunction | GCPlaneMask | GCForeground | GCBackground;

// Fills every field that either mask can name; the mask decides which of them count. An X context
// works with drawables of the depth and screen it was made for, here the default ones.
GC MakeContext(int function, unsigned long foreground, unsigned long mask) {
  XGCValues v{};
  v.function = function;
  v.plane_mask = AllPlanes;
  v.foreground = foreground;
  v.background = SSBgPixel;
  v.graphics_exposures = True;
  const int screen = DefaultScreen(Dpy);
  return wqCreateGC(Dpy, HostWin, screen, DefaultDepth(Dpy, screen), nullptr, mask, &v);
}

// Sets all four line attributes at once but leaves the dash list alone, so the dashed and dotted
// modes still have to set their dashes afterwards.
void SetLines(GC gc, int style) { XSetLineAttributes(Dpy, gc, 0, style, CapButt, JoinBevel); }

// The dash phase for a line that starts at position. With origin 13, position 3 and period 8 it is
// (3 + 5) % 8 = 0. Two pieces of one line that start at different pixels therefore carry on the
// same pattern. Without a current window the origin counts as 0.
int Offset(SSContext* ctx, int position, int vertical, int period) {
  const SSWindowRec* w = ctx->curWin;
  const int origin = w ? (vertical ? w->patOrgY : w->patOrgX) : 0;
  const int offset = (position + origin % period) % period;
  // The % operator keeps the sign of its left operand: -7 % 8 is -7 and becomes 1 here. The result
  // lies between 0 and period - 1.
  return offset < 0 ? offset + period : offset;
}

// XOR with the two pixels combined turns background into foreground and foreground into
// background, so a second identical drawing undoes the first. XSetState replaces the plane mask as
// well, which is why the caller passes in the one to keep.
void XorState(GC gc, unsigned long planeMask) {
  XSetState(Dpy, gc, SSFgPixel ^ SSBgPixel, SSBgPixel, GXxor, planeMask);
}

void CopyState(GC gc, unsigned long planeMask) {
  XSetState(Dpy, gc, SSFgPixel, SSBgPixel, GXcopy, planeMask);
}

}  // namespace

// Makes just the contexts that are still null, so a repeated call keeps the existing ones. Without
// a display, host window or current window it does nothing.
void SSCreateGCs(SSContext* ctx) {
  if (!Dpy || !HostWin || !ctx->curWin) return;
  SSWindowRec* w = ctx->curWin;
  if (!w->lineEditor.gc) w->lineEditor.gc = MakeContext(GXcopy, SSFgPixel, kCopyMask);
  if (!w->winGC) w->winGC = MakeContext(GXcopy, SSFgPixel, kCopyMask);
  if (!ctx->screen.dspGC) ctx->screen.dspGC = MakeContext(GXcopy, SSFgPixel, kCopyMask);
  if (!ctx->screen.xorGC) ctx->screen.xorGC = MakeContext(GXxor, SSFgPixel ^ SSBgPixel, kXorMask);
}

void SSFreeGCs(SSContext* ctx) {
  if (!Dpy) return;
  // Read before the loop sets the window fields to null. Later windows can hold copies of these
  // handles, so each is freed once, from window 0's values, and not per window.
  GC shared[2] = {ctx->windows ? ctx->windows[0].lineEditor.gc : nullptr,
                  ctx->windows ? ctx->windows[0].winGC : nullptr};
  for (int i = 0; ctx->windows && i < ctx->winCount; ++i) {
    ctx->windows[i].lineEditor.gc = nullptr;
    // Each in-cell editor has a context of its own.
    if (GC own = ctx->windows[i].inCellEditor.gc) XFreeGC(Dpy, own);
    ctx->windows[i].inCellEditor.gc = nullptr;
    ctx->windows[i].winGC = nullptr;
  }
  for (GC gc : {shared[0], shared[1], ctx->screen.dspGC, ctx->screen.xorGC})
    if (gc) XFreeGC(Dpy, gc);
  // Null again, because SSCreateGCs makes a context only where the field is null.
  ctx->screen.dspGC = nullptr;
  ctx->screen.xorGC = nullptr;
}

void ClearBlock(SSContext*, Drawable drawable, GC gc, int x, int y, int width, int height) {
  // A negative size has to stop here: cast to unsigned it would become a huge rectangle.
  if (!Dpy || !drawable || !gc || width <= 0 || height <= 0) return;
  // The context may still be in XOR or clear mode, or have a reduced plane mask, and the fill
  // would then not give the background pixel. Function and mask are not put back, so the context
  // leaves in copy mode with all planes.
  XSetFunction(Dpy, gc, GXcopy);
  XSetPlaneMask(Dpy, gc, AllPlanes);
  XSetForeground(Dpy, gc, SSBgPixel);
  XFillRectangle(Dpy, drawable, gc, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height));
  XSetForeground(Dpy, gc, SSFgPixel);
}

void clear_block(SSContext* ctx, int x, int y, int width, int height) {
  if (ctx->curWin) ClearBlock(ctx, ctx->curWin->xWindow, ctx->screen.dspGC, x, y, width, height);
}

void edit_clear_block(SSContext* ctx, SSEditLineRec* editLine, int x, int y, int width,
                      int height) {
  if (editLine) ClearBlock(ctx, editLine->window, editLine->gc, x, y, width, height);
}

void ss_highlight_region(SSContext*, Drawable drawable, GC gc, int x, int y, int width,
                         int height) {
  if (!Dpy || !drawable || !gc || width <= 0 || height <= 0) return;
  XGCValues v{};
  // Of the values read, only the plane mask is used. Function and pixels go to the standard copy
  // state afterwards, so colours the caller had set in gc are lost.
  XGetGCValues(Dpy, gc, GCFunction | GCPlaneMask | GCForeground | GCBackground, &v);
  XorState(gc, v.plane_mask);
  XFillRectangle(Dpy, drawable, gc, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height));
  CopyState(gc, v.plane_mask);
}

void SSHighLightArea(SSContext* ctx, int x, int y, int width, int height) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  bool clipped = false;
  // Only a clip set here, reported by the result 1, is reset after the highlight. When the window
  // already has kRegionClip, the clip is neither set nor removed.
  if (!WinFlag(w, SSWinFlag::kRegionClip) && ssGetNumObjs(ctx, w->currentCell.sheet) > 0)
    clipped = ssSetRgnClip(ctx, ctx->screen.dspGC) == 1;
  ss_highlight_region(ctx, w->xWindow, ctx->screen.dspGC, x, y, width, height);
  if (clipped) ssResetRgnClip(ctx, ctx->screen.dspGC);
}

// Drawing the same points a second time removes the outline, so a caller moving a band repeats the
// old points before drawing the new ones. Fewer than two points make no line.
void SSDrawRubberPoly(SSContext* ctx, Drawable drawable, int count, XPoint* points) {
  GC gc = ctx->screen.dspGC;
  if (!Dpy || !drawable || !gc || count < 2) return;
  XGCValues v{};
  XGetGCValues(Dpy, gc, GCPlaneMask, &v);
  XorState(gc, v.plane_mask);
  XDrawLines(Dpy, drawable, gc, points, count, CoordModeOrigin);
  CopyState(gc, v.plane_mask);
}

void SSPolyline(SSContext* ctx, Drawable drawable, int count, XPoint* points) {
  if (Dpy && drawable && ctx->screen.dspGC && count >= 2)
    XDrawLines(Dpy, drawable, ctx->screen.dspGC, points, count, CoordModeOrigin);
}

void SSDrawSegments(SSContext* ctx, XSegment* segments, int count) {
  if (Dpy && ctx->curWin && ctx->screen.dspGC && count > 0)
    XDrawSegments(Dpy, ctx->curWin->xWindow, ctx->screen.dspGC, segments, count);
}

// Changes the function alone. After SetXORMode the foreground is still the combined pixel, so that
// mode is ended with ResetXORMode.
void SetCopyMode(SSContext* ctx) {
  if (Dpy && ctx->screen.dspGC) XSetFunction(Dpy, ctx->screen.dspGC, GXcopy);
}

// GXclear writes zero bits whatever the foreground is. The result is pixel 0, which need not equal
// SSBgPixel.
void SetClearMode(SSContext* ctx) {
  if (Dpy && ctx->screen.dspGC) XSetFunction(Dpy, ctx->screen.dspGC, GXclear);
}

void SetXORMode(SSContext* ctx) {
  if (!Dpy || !ctx->screen.dspGC) return;
  XSetForeground(Dpy, ctx->screen.dspGC, SSFgPixel ^ SSBgPixel);
  XSetFunction(Dpy, ctx->screen.dspGC, GXxor);
}

void ResetXORMode(SSContext* ctx) {
  if (!Dpy || !ctx->screen.dspGC) return;
  XSetForeground(Dpy, ctx->screen.dspGC, SSFgPixel);
  XSetFunction(Dpy, ctx->screen.dspGC, GXcopy);
}

void SetLineModeToSolid(SSContext*, GC gc) {
  if (Dpy && gc) SetLines(gc, LineSolid);
}

void SetLineModeToDashed(SSContext*, GC gc, int dashOffset) {
  if (!Dpy || !gc) return;
  // With LineDoubleDash the gaps are drawn too, in the context's background pixel, so the line
  // covers whatever lay under its whole length.
  SetLines(gc, LineDoubleDash);
  XSetDashes(Dpy, gc, dashOffset, dash_list[1], dash_list_length[1]);
}

void SetLineModeToDotted(SSContext*, GC gc, int dashOffset) {
  if (!Dpy || !gc) return;
  SetLines(gc, LineDoubleDash);
  XSetDashes(Dpy, gc, dashOffset, dash_list[0], dash_list_length[0]);
}

int GetDottedPatternOffset(SSContext* ctx, int position, int vertical) {
  return Offset(ctx, position, vertical, dash_sum[0]);
}

int GetDashedPatternOffset(SSContext* ctx, int position, int vertical) {
  return Offset(ctx, position, vertical, dash_sum[1]);
}

unsigned long SSGetFgPixel(SSContext* ctx, int colour) {
  const SSColorEntry* e = SSGetColorFromIndex(ctx, colour);
  return e ? WqPixelFromCMYK(e->c, e->m, e->y, e->k, 255) : WqPixelFromCMYK(0, 0, 0, 255, 255);
}

unsigned long SSGetBgPixel(SSContext* ctx, int colour) {
  const SSColorEntry* e = SSGetColorFromIndex(ctx, colour);
  return e ? WqPixelFromCMYK(e->c, e->m, e->y, e->k, 255) : WqPixelFromCMYK(0, 0, 0, 0, 255);
}

// Changes the pixels but not the drawing function. The other operations expect the standard pixels
// in dspGC, so SSResetColors follows once the coloured drawing is done.
void SSSetColors(SSContext* ctx, unsigned long foreground, unsigned long background) {
  if (!Dpy || !ctx->screen.dspGC) return;
  XSetForeground(Dpy, ctx->screen.dspGC, foreground);
  XSetBackground(Dpy, ctx->screen.dspGC, background);
}

void SSResetColors(SSContext* ctx) { SSSetColors(ctx, SSFgPixel, SSBgPixel); }

}  // namespace gridwork
