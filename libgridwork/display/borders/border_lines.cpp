// The line primitives of the borders (border_painting.h): single and dashed
// lines of one to three pixels in a colour, and double lines with their
// joins: each of the two strokes is shortened by a pixel at an end where
// the crossing edge on its side is double too, or lengthened by one where
// that edge is 2 or 3 pixels wide; a one-pixel cap closes an end where
// exactly one crossing edge is double and the line does not go on double.
// The grid line pixel between the strokes is erased, except at an end that
// a single crossing line passes.
#include <X11/Xlib.h>

#include "display/borders/border_painting.h"
#include "display/paint/drawing_contexts.h"
#include "host/x11.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

constexpr int kDefaultForeground = 253;

// Sets the main context's colour for the word; true when it changed.
bool UseColour(SSContext* ctx, SSBorderWord word) {
  const int colour = getBColor(word);
  if (colour == kDefaultForeground) return false;
  const unsigned long pixel = SSGetFgPixel(ctx, colour);
  if (pixel == SSFgPixel) return false;
  SSSetColors(ctx, pixel, SSBgPixel);
  return true;
}

void Segments(SSContext* ctx, SSBorderWord word, XSegment* s, int n, int phase, int vertical) {
  if (!Dpy || !ctx->screen.dspGC || n <= 0) return;
  GC gc = ctx->screen.dspGC;
  const bool coloured = UseColour(ctx, word);
  const bool dashed = IsDashedBorder(word) != 0;
  if (dashed) SetLineModeToDashed(ctx, gc, GetDashedPatternOffset(ctx, phase, vertical));
  SSDrawSegments(ctx, s, n);
  if (dashed) SetLineModeToSolid(ctx, gc);
  if (coloured) SSResetColors(ctx);
}

XSegment Seg(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
          static_cast<short>(y2)};
}

bool Wide(SSContext* ctx, SSBorderWord w) {
  const int t = getBorderThickness(ctx, getBstyle(w));
  return t == 2 || t == 3;
}

bool SingleCrossing(SSBorderWord a, SSBorderWord b) {
  return (a != 0 && !IsDblBorder(a)) || (b != 0 && !IsDblBorder(b));
}

// Where a stroke starts next to the crossing edge on its side.
int32_t StrokeStart(SSContext* ctx, SSBorderWord crossing, int32_t at) {
  if (IsDblBorder(crossing)) return at + 1;
  return Wide(ctx, crossing) ? at - 1 : at;
}

bool Capped(SSBorderWord before, SSBorderWord after, SSBorderWord on) {
  return !IsDblBorder(on) && IsDblBorder(before) != IsDblBorder(after);
}

}  // namespace

void SSDrawHorzLine(SSContext* ctx, int32_t x1, int32_t x2, int32_t y, int width,
                    SSBorderWord word) {
  XSegment s[3];
  int n = 0;
  for (int k = 0; k < width && k < 3; ++k)
    s[n++] = Seg(x1, y - width / 2 + k, x2, y - width / 2 + k);
  Segments(ctx, word, s, n, x1, 0);
}

void SSDrawVertLine(SSContext* ctx, int32_t x, int32_t y1, int32_t y2, int width,
                    SSBorderWord word) {
  XSegment s[3];
  int n = 0;
  for (int k = 0; k < width && k < 3; ++k)
    s[n++] = Seg(x - width / 2 + k, y1, x - width / 2 + k, y2);
  Segments(ctx, word, s, n, y1, 1);
}

void DrawSplLine(SSContext* ctx, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  GC gc = ctx->screen.dspGC;
  if (!Dpy || !gc || !ctx->curWin) return;
  XSetForeground(Dpy, gc, SSBgPixel);
  XDrawLine(Dpy, ctx->curWin->xWindow, gc, x1, y1, x2, y2);
  XSetForeground(Dpy, gc, SSFgPixel);
}

void DrawVSplLine(SSContext* ctx, SSBorderWord word, const SSDoubleEnds& e, int32_t x, int32_t y0,
                  int32_t y1) {
  const SSBorderWord ul = e.firstBefore, ur = e.firstAfter, ll = e.secondBefore, lr = e.secondAfter;
  XSegment s[4];
  int n = 0;
  s[n++] = Seg(x - 1, StrokeStart(ctx, ul, y0), x - 1, IsDblBorder(ll) ? y1 - 1 : y1);
  s[n++] =
      Seg(x + 1, StrokeStart(ctx, ur, y0), x + 1, IsDblBorder(lr) || Wide(ctx, lr) ? y1 - 1 : y1);
  if (Capped(ul, ur, e.firstOn)) s[n++] = Seg(x - 1, y0 - 1, x + 1, y0 - 1);
  if (Capped(ll, lr, e.secondOn)) s[n++] = Seg(x - 1, y1 + 1, x + 1, y1 + 1);
  Segments(ctx, MakeBorderWord(1, getBColor(word)), s, n, y0, 1);
  DrawSplLine(ctx, x, SingleCrossing(ul, ur) ? y0 + 1 : y0, x,
              SingleCrossing(ll, lr) ? y1 - 1 : y1);
}

void DrawHSplLine(SSContext* ctx, SSBorderWord word, const SSDoubleEnds& e, int32_t y, int32_t x0,
                  int32_t x1) {
  const SSBorderWord ul = e.firstBefore, ll = e.firstAfter, ur = e.secondBefore, lr = e.secondAfter;
  XSegment s[4];
  int n = 0;
  s[n++] = Seg(StrokeStart(ctx, ul, x0), y - 1, IsDblBorder(ur) ? x1 - 1 : x1, y - 1);
  s[n++] = Seg(StrokeStart(ctx, ll, x0), y + 1, IsDblBorder(lr) ? x1 - 1 : x1, y + 1);
  if (Capped(ul, ll, e.firstOn)) s[n++] = Seg(x0 - 1, y - 1, x0 - 1, y + 1);
  if (Capped(ur, lr, e.secondOn)) s[n++] = Seg(x1 + 1, y - 1, x1 + 1, y + 1);
  Segments(ctx, MakeBorderWord(1, getBColor(word)), s, n, x0, 0);
  DrawSplLine(ctx, SingleCrossing(ul, ll) ? x0 + 1 : x0, y, SingleCrossing(ur, lr) ? x1 - 1 : x1,
              y);
}

}  // namespace gridwork
