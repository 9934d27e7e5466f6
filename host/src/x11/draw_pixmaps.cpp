// Pixmaps the host hands to a module as a drawing (an inset drawn by a
// sheet): made here at the screen's scale and depth, cleared to white, and
// known as drawing targets until freed, so that the polyline drawing takes
// them as it takes a window's drawable.
#include <X11/Xlib.h>

#include <algorithm>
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

}  // extern "C"
