// Polylines of the host's drawing attribute record on a window of the
// host (the print preview's): points and clip in window mils at the
// screen's scale (the text runtime's, so lines and texts meet), filled in
// the fill tiles of the fill type and pattern or the record's 16 x 16
// stipple (pattern 20 the window's grey), stroked solid, broken (dash style
// 2) or dotted (4); draw mode 0 paints in the background. Anything that is not a host window's X
// window is not drawn on.
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "../internal/fill_tiles.h"
#include "host/print.h"
#include "host/x11.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

unsigned long PixelOf(const TmColorEntry& e) { return WqPixelFromCMYK(e.c, e.m, e.y, e.k, 255); }

short ClampShort(int v) { return static_cast<short>(std::clamp(v, -32768, 32767)); }

std::vector<XPoint> PointsOf(const TmPolyDesc& d) {
  std::vector<XPoint> out;
  for (int32_t i = 0; d.points && i < d.count; ++i)
    out.push_back(
        XPoint{ClampShort(MilsToPixX(d.points[i].x)), ClampShort(MilsToPixY(d.points[i].y))});
  return out;
}

}  // namespace

int WindowPolylines(Drawable target, int32_t count, const TmDrawAttrs& a,
                    const TmPolyDesc* polylines, const TmRect32* clip) {
  Display* d = Dpy;
  if (!d || !target || (WqATMWinFromXWin(target) == 0 && !IsDrawPixmap(target))) return 0;
  if (clip && (clip->width <= 0 || clip->height <= 0)) return 0;
  GC gc = XCreateGC(d, target, 0, nullptr);
  if (clip) {
    const int x0 = MilsToPixX(clip->x), y0 = MilsToPixY(clip->y);
    XRectangle r{
        ClampShort(x0), ClampShort(y0),
        static_cast<unsigned short>(std::clamp(MilsToPixX(clip->x + clip->width) - x0, 0, 65535)),
        static_cast<unsigned short>(std::clamp(MilsToPixY(clip->y + clip->height) - y0, 0, 65535))};
    XSetClipRectangles(d, gc, 0, 0, &r, 1, Unsorted);
  }
  const unsigned long white = WqPixelFromCMYK(0, 0, 0, 0, 255);
  const unsigned long black = WqPixelFromCMYK(0, 0, 0, 255, 255);
  const bool erase = a.drawMode == 0;
  if (a.flags & TM_DRAW_FILL) {
    const unsigned long fg = erase                            ? white
                             : (a.flags & TM_DRAW_DEFAULT_FG) ? black
                                                              : PixelOf(a.fillFg);
    const unsigned long bg = erase                            ? white
                             : (a.flags & TM_DRAW_DEFAULT_BG) ? white
                                                              : PixelOf(a.fillBg);
    uint8_t bits[32];
    const uint8_t* tile = nullptr;
    // Pattern 20 is the window's grey (the area around a preview's page):
    // solid, the default foreground standing for the grey itself.
    const bool grey = a.fillType == 0 && a.fillPattern == 20;
    if (grey) {
      XSetForeground(d, gc,
                     erase                            ? white
                     : (a.flags & TM_DRAW_DEFAULT_FG) ? WqPixelFromCMYK(0, 0, 0, 48, 255)
                                                      : PixelOf(a.fillFg));
    } else if (a.fillType == 1 && a.stipple && a.stippleWidth == 16 && a.stippleHeight == 16)
      tile = a.stipple;
    else if (FillTileBits(a.fillType, a.fillPattern, bits))
      tile = bits;
    Pixmap stipple = 0;
    if (!grey) XSetForeground(d, gc, fg);
    XSetBackground(d, gc, bg);
    if (tile && !erase) {
      stipple = XCreateBitmapFromData(d, target, reinterpret_cast<const char*>(tile), 16, 16);
      XSetStipple(d, gc, stipple);
      XSetTSOrigin(d, gc, 0, 0);
      XSetFillStyle(d, gc, FillOpaqueStippled);
    }
    for (int32_t i = 0; i < count; ++i) {
      std::vector<XPoint> p = PointsOf(polylines[i]);
      if (p.size() >= 3)
        XFillPolygon(d, target, gc, p.data(), static_cast<int>(p.size()), Complex, CoordModeOrigin);
    }
    XSetFillStyle(d, gc, FillSolid);
    if (stipple) XFreePixmap(d, stipple);
  }
  if (a.flags & TM_DRAW_STROKE) {
    XSetForeground(d, gc,
                   erase                              ? white
                   : (a.flags & TM_DRAW_DEFAULT_LINE) ? black
                                                      : PixelOf(a.lineColour));
    // A line of one pixel is drawn as X's thin line: the same pixels, where a
    // wide line of width 1 (dashed above all) costs the server many times more.
    const int pixels = a.lineWidth > 0 ? MilsToPixX(a.lineWidth) : 0;
    const int width = pixels > 1 ? pixels : 0;
    static const char broken[] = {4, 3}, dotted[] = {1, 2};
    const bool dashed = a.dashStyle == 2 || a.dashStyle == 4;
    XSetLineAttributes(d, gc, static_cast<unsigned>(width), dashed ? LineOnOffDash : LineSolid,
                       CapButt, JoinMiter);
    if (dashed) XSetDashes(d, gc, 0, a.dashStyle == 2 ? broken : dotted, 2);
    for (int32_t i = 0; i < count; ++i) {
      std::vector<XPoint> p = PointsOf(polylines[i]);
      if (p.size() >= 2)
        XDrawLines(d, target, gc, p.data(), static_cast<int>(p.size()), CoordModeOrigin);
    }
  }
  XFreeGC(d, gc);
  return 0;
}

}  // namespace host::x11
