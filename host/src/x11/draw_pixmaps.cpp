// Pixmaps the host hands to a module as a drawing (an inset drawn by a
// sheet): made here at the screen's scale and depth, cleared to white, and
// known as drawing targets until freed, so that the polyline drawing takes
// them as it takes a window's drawable. Also the pixmaps made to be read
// back (an object's image for the thin client), after asking the server.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>

#include "host/x11.h"
#include "x_layer.h"

namespace {

std::mutex g_mu;
std::set<Drawable>& Targets() {
  static auto* targets = new std::set<Drawable>;
  return *targets;
}

// Whether the drawable's screen has pixmaps of that depth. Asked before the
// pixmap is: the server's error for a depth it lacks could reach the host's
// event reader only after the round trip that looks for it.
bool ScreenHasDepth(Display* d, Drawable drawable, int depth) {
  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, drawableDepth = 0;
  if (!XGetGeometry(d, drawable, &root, &x, &y, &width, &height, &border, &drawableDepth))
    return false;
  for (int screen = 0; screen < ScreenCount(d); ++screen) {
    if (RootWindow(d, screen) != root) continue;
    int count = 0;
    int* depths = XListDepths(d, screen, &count);
    const bool found =
        depths != nullptr && std::find(depths, depths + count, depth) != depths + count;
    if (depths != nullptr) XFree(depths);
    return found;
  }
  return false;
}

}  // namespace

namespace host::x11 {

bool IsDrawPixmap(Drawable target) {
  std::lock_guard<std::mutex> guard(g_mu);
  return Targets().count(target) != 0;
}

}  // namespace host::x11

extern "C" {

HOST_API Pixmap WqCreateDrawPixmap(int32_t widthMils, int32_t heightMils, int* widthPixels,
                                   int* heightPixels) {
  Display* d = host::x11::Connect();
  if (d == nullptr || widthMils <= 0 || heightMils <= 0) return 0;
  const int w = std::clamp(host::x11::MilsToPixX(widthMils), 1, 32767);
  const int h = std::clamp(host::x11::MilsToPixY(heightMils), 1, 32767);
  const int screen = DefaultScreen(d);
  const Pixmap p =
      XCreatePixmap(d, RootWindow(d, screen), static_cast<unsigned>(w), static_cast<unsigned>(h),
                    static_cast<unsigned>(DefaultDepth(d, screen)));
  GC gc = XCreateGC(d, p, 0, nullptr);
  XSetForeground(d, gc, WqPixelFromCMYK(0, 0, 0, 0, 255));
  XFillRectangle(d, p, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XFreeGC(d, gc);
  {
    std::lock_guard<std::mutex> guard(g_mu);
    Targets().insert(p);
  }
  if (widthPixels) *widthPixels = w;
  if (heightPixels) *heightPixels = h;
  return p;
}

HOST_API void WqFreeDrawPixmap(Pixmap pixmap) {
  {
    std::lock_guard<std::mutex> guard(g_mu);
    if (Targets().erase(pixmap) == 0) return;
  }
  if (Display* d = host::x11::Connect()) XFreePixmap(d, pixmap);
}

HOST_API Pixmap WqCreateQueryPixmap(Display* display, Drawable drawable, int width, int height,
                                    int depth) {
  Display* d = display != nullptr ? display : host::x11::Connect();
  if (d == nullptr || drawable == 0 || width <= 0 || height <= 0 || width > 32767 ||
      height > 32767 || int64_t{width} * height > WQ_QUERY_PIXMAP_MAX_PIXELS || depth <= 0)
    return 0;
  if (!ScreenHasDepth(d, drawable, depth)) return 0;
  host::x11::Layer& layer = host::x11::L();
  const auto errors = [&] {
    XSync(d, False);
    host::x11::Guard guard(layer.errorMu);
    return layer.errors;
  };
  // The server answers a pixmap it cannot make with an error, not a reply:
  // whether one came is seen by the error count across a round trip.
  const size_t before = errors();
  const Pixmap p = XCreatePixmap(d, drawable, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), static_cast<unsigned>(depth));
  if (errors() != before) return 0;
  GC gc = XCreateGC(d, p, 0, nullptr);
  XSetForeground(d, gc, SSBgPixel);
  XFillRectangle(d, p, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFreeGC(d, gc);
  return p;
}

}  // extern "C"
