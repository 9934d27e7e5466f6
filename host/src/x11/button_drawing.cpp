// The host's 3-D look and the buttons it draws into modules' windows: edge
// shadows, work-area buttons (the sheet's row and column headers) and
// lines, and the host's own fonts for their labels. Fonts are core X fonts
// of the Helvetica family at the screen's resolution, loaded once per size
// and kept for the process; the dialog font stands in when none loads.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include "host/widgets.h"
#include "host/x11.h"
#include "x_layer.h"

namespace host::x11 {
namespace {

// The sizes of the core X Helvetica fonts, in points.
constexpr int kCoreSizes[] = {8, 10, 12, 14, 18, 24};

int NearestCoreSize(int points) {
  int best = kCoreSizes[0];
  for (int s : kCoreSizes)
    if (std::abs(s - points) < std::abs(best - points) || (s <= points && s > best)) best = s;
  return best;
}

}  // namespace

XFontStruct* HostFont(int points, bool bold) {
  Display* d = Dpy;
  if (!d) return nullptr;
  // Kept for the process (never destroyed: the fonts stay reachable to the end).
  static std::mutex* mu = new std::mutex();
  static auto* fonts = new std::map<std::pair<int, bool>, XFontStruct*>();
  const int size = NearestCoreSize(points);
  std::lock_guard<std::mutex> guard(*mu);
  auto key = std::make_pair(size, bold);
  if (auto it = fonts->find(key); it != fonts->end()) return it->second;
  const int screen = DefaultScreen(d);
  const int dpi =
      DisplayWidthMM(d, screen) > 0
          ? (DisplayWidth(d, screen) * 254 / (DisplayWidthMM(d, screen) * 10) >= 88 ? 100 : 75)
          : 75;
  char name[128];
  std::snprintf(name, sizeof name, "-*-helvetica-%s-r-normal--*-%d-%d-%d-p-*-iso8859-1",
                bold ? "bold" : "medium", size * 10, dpi, dpi);
  XFontStruct* f = XLoadQueryFont(d, name);
  if (!f) {
    std::snprintf(name, sizeof name, "-*-helvetica-%s-r-normal--*-%d-*-*-p-*-iso8859-1",
                  bold ? "bold" : "medium", size * 10);
    f = XLoadQueryFont(d, name);
  }
  if (!f) f = WqDlgMainFont;
  (*fonts)[key] = f;
  return f;
}

}  // namespace host::x11

using namespace host::x11;

extern "C" {

HOST_API void WqDrawShadow(Window window, GC sun, GC shadow, int32_t thickness, int32_t x,
                           int32_t y, int32_t width, int32_t height, int32_t mode) {
  Display* d = Dpy;
  if (!d || !window || width <= 0 || height <= 0) return;
  GC light = mode == 1 ? shadow : sun;
  GC dark = mode == 1 ? sun : shadow;
  for (int i = 0; i < thickness && 2 * i < width && 2 * i < height; ++i) {
    const int x0 = x + i, y0 = y + i, x1 = x + width - 1 - i, y1 = y + height - 1 - i;
    XDrawLine(d, window, light, x0, y0, x1, y0);
    XDrawLine(d, window, light, x0, y0, x0, y1);
    XDrawLine(d, window, dark, x0, y1, x1, y1);
    XDrawLine(d, window, dark, x1, y0, x1, y1);
  }
}

HOST_API void SSDrawWorkAreaButton(void*, Drawable drawable, int32_t fontSize, unsigned long,
                                   int32_t x, int32_t y, int32_t width, int32_t height,
                                   const XRectangle* clip, int32_t pressed, int32_t,
                                   const char* text, int32_t flat, int32_t, const char*) {
  Display* d = Connect();
  if (!d || !drawable || width <= 0 || height <= 0) return;
  GC gcs[] = {BackGC, SunGC, ShadowGC, Gc1};
  for (GC gc : gcs) WqSetClip(gc, clip);
  XFillRectangle(d, drawable, pressed ? ShadowGC : BackGC, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height));
  if (flat == 1) {
    // Flat: one dark line on the right and at the bottom.
    XDrawLine(d, drawable, ShadowGC, x + width - 1, y, x + width - 1, y + height - 1);
    XDrawLine(d, drawable, ShadowGC, x, y + height - 1, x + width - 1, y + height - 1);
  } else {
    WqDrawShadow(drawable, SunGC, ShadowGC, 1, x, y, width, height, pressed ? 1 : 0);
  }
  if (text && *text) {
    if (XFontStruct* f = HostFont(fontSize > 0 ? fontSize : 10, true)) {
      const int n = static_cast<int>(std::char_traits<char>::length(text));
      const int tw = XTextWidth(f, text, n);
      GC gc = pressed ? SunGC : Gc1;
      XSetFont(d, gc, f->fid);
      XDrawString(d, drawable, gc, x + (width - tw) / 2, y + (height + f->ascent - f->descent) / 2,
                  text, n);
    }
  }
  for (GC gc : gcs) WqSetClip(gc, nullptr);
}

HOST_API void SSDrawWorkAreaLine(void*, Drawable drawable, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2) {
  Display* d = Connect();
  if (!d || !drawable) return;
  XDrawLine(d, drawable, ShadowGC, x1, y1, x2, y2);
}

}  // extern "C"
