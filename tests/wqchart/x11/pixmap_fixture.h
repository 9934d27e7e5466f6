// The inset's paint tests over the fixture's X server: the server becomes
// DISPLAY and the host opens it as its own; a W x H pixmap filled green
// (not painted) takes the paints, and its pixels are read back as 0xRRGGBB.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "../../support/x11_fixture.h"
#include "host/window_desc.h"
#include "host/x11.h"

namespace wqtest {

template <class Base, int W, int H>
class PixmapPaintTest : public Base {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Base::SetUp());
    test_ = gwtest::OpenFixtureDisplay();
    ASSERT_NE(test_, nullptr);
    ASSERT_NE(WqXOpenDisplay(), nullptr);
    TmDcharRec screen{};
    TmDchar(nullptr, nullptr, nullptr, nullptr, &screen, -1);
    ASSERT_GT(screen.xPixels, 0);
    xMils_ = screen.xMils, xPixels_ = screen.xPixels;
    yMils_ = screen.yMils, yPixels_ = screen.yPixels;
    const int s = DefaultScreen(Dpy);
    pixmap_ =
        XCreatePixmap(Dpy, RootWindow(Dpy, s), W, H, static_cast<unsigned>(DefaultDepth(Dpy, s)));
    GC gc = XCreateGC(Dpy, pixmap_, 0, nullptr);
    XSetForeground(Dpy, gc, 0x00ff00);  // green: not painted
    XFillRectangle(Dpy, pixmap_, gc, 0, 0, W, H);
    XFreeGC(Dpy, gc);
  }
  void TearDown() override {
    if (pixmap_ != 0) XFreePixmap(Dpy, pixmap_);
    Base::TearDown();
    if (test_ != nullptr) XCloseDisplay(test_);
  }
  // Pixels to mils as the sheet converts them (rounded up), and back.
  int32_t MilX(int32_t px) const { return (px * xMils_ + xPixels_ - 1) / xPixels_; }
  int32_t MilY(int32_t px) const { return (px * yMils_ + yPixels_ - 1) / yPixels_; }
  int X(int32_t mils) const { return static_cast<int>(int64_t{mils} * xPixels_ / xMils_); }
  int Y(int32_t mils) const { return static_cast<int>(int64_t{mils} * yPixels_ / yMils_); }
  gwtest::Shot Grab() { return gwtest::Grab(Dpy, pixmap_, 0, 0, W, H); }
  unsigned long At(int x, int y) {
    const gwtest::Shot one = gwtest::Grab(Dpy, pixmap_, x, y, 1, 1);
    return one.width > 0 ? one.at(0, 0) : 0xdeadbeef;
  }

  Display* test_ = nullptr;
  Pixmap pixmap_ = 0;
  int32_t xMils_ = 1, xPixels_ = 1, yMils_ = 1, yPixels_ = 1;
};

}  // namespace wqtest
