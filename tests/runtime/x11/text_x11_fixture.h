// Window tests of text display: the test is the display owner (its Dpy, TeskPixels and windows
// registered with the runtime) over the shared Xvfb server, with the font runtime started on the
// build's install folder. Canvases are pixmaps or windows of the server's default depth, read back
// with XGetImage as pixel values (the server's visual is 24-bit true colour: 0xRRGGBB).
#pragma once

// gtest before Xlib: Xlib's macros (None, Bool) break gtest's headers.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"
#include "../text/layout_fixture.h"

// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/display_globals.h"
#include "runtime/text_display.h"

namespace texttest {

// A drawable's pixels, row by row.
struct Pixels {
  int width = 0, height = 0;
  std::vector<unsigned long> p;
  unsigned long at(int x, int y) const { return p[static_cast<std::size_t>(y) * width + x]; }
  // Pixels of the area that differ from `background`.
  int Ink(int x, int y, int w, int h, unsigned long background) const {
    int n = 0;
    for (int j = std::max(y, 0); j < std::min(y + h, height); ++j)
      for (int i = std::max(x, 0); i < std::min(x + w, width); ++i) n += at(i, j) != background;
    return n;
  }
  void Save(const std::string& name) const {
    gwtest::Shot shot;
    shot.width = width, shot.height = height;
    for (unsigned long v : p) shot.rgb.push_back(static_cast<uint32_t>(v & 0xffffff));
    gwtest::WritePng(shot, gwtest::ShotPath(name));
  }
};

class TextX11Test : public LayoutTest {
 protected:
  void SetUp() override {
    dpy_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(dpy_, nullptr);
    const int screen = DefaultScreen(dpy_);
    root_ = RootWindow(dpy_, screen);
    pixels_[0] = WhitePixel(dpy_, screen);
    pixels_[1] = BlackPixel(dpy_, screen);
    top_ = XCreateSimpleWindow(dpy_, root_, 0, 0, 1, 1, 0, 0, 0);  // never mapped
    globals_ = WqtDisplayGlobals{&dpy_, pixels_, &root_, &root_, &top_, nullptr};
    wqtSetDisplayGlobals(&globals_);
    LayoutTest::SetUp();
  }
  void TearDown() override {
    LayoutTest::TearDown();  // frees the screen fonts on the open connection
    wqtSetDisplayGlobals(nullptr);
    if (dpy_ != nullptr) XCloseDisplay(dpy_);  // the text contexts go with it
    dpy_ = nullptr;
  }
  unsigned long White() const { return pixels_[0]; }
  unsigned long Black() const { return pixels_[1]; }
  int Depth() const { return DefaultDepth(dpy_, DefaultScreen(dpy_)); }
  // A white pixmap of the default depth (it goes with the connection).
  Pixmap Canvas(int w, int h, unsigned long colour = ~0ul) {
    Pixmap p = XCreatePixmap(dpy_, root_, static_cast<unsigned>(w), static_cast<unsigned>(h),
                             static_cast<unsigned>(Depth()));
    Fill(p, 0, 0, w, h, colour == ~0ul ? White() : colour);
    return p;
  }
  void Fill(Drawable d, int x, int y, int w, int h, unsigned long colour) {
    GC gc = XCreateGC(dpy_, d, 0, nullptr);
    XSetForeground(dpy_, gc, colour);
    XFillRectangle(dpy_, d, gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XFreeGC(dpy_, gc);
  }
  Pixels Read(Drawable d, int w, int h) {
    XSync(dpy_, False);
    Pixels out;
    XImage* image = XGetImage(dpy_, d, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    out.width = w, out.height = h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.p.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return out;
  }
  // The drawn extent of a text in pixels, grown by one on every side.
  void BounderPixels(WqText* t, int* r) {
    std::int32_t b[4];
    char* error = getOverallBounder(t, 0, -1, b);
    ASSERT_EQ(error, nullptr);
    r[0] = milsToPix(b[0] + t->anchor.x, ScreenRes) - 1;
    r[1] = milsToPix(b[1] + t->anchor.y, ScreenRes) - 1;
    r[2] = milsToPix(b[2], ScreenRes) + 2;
    r[3] = milsToPix(b[3], ScreenRes) + 2;
  }
  // Ink of a canvas outside a rectangle.
  int InkOutside(const Pixels& p, const int* r) {
    return p.Ink(0, 0, p.width, p.height, White()) - p.Ink(r[0], r[1], r[2], r[3], White());
  }

  Display* dpy_ = nullptr;
  Window root_ = 0, top_ = 0;
  unsigned long pixels_[256] = {};
  WqtDisplayGlobals globals_{};
};

}  // namespace texttest
