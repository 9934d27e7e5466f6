// The shared X server answers, has the core fonts, shows what is drawn and
// delivers XTest input to a window as a person's keys and pointer would.
// gtest before Xlib: Xlib's macros (None, Bool) break gtest's headers.
#include <gtest/gtest.h>

#include "../x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

namespace {

struct TestWindow {
  Display* dpy = nullptr;
  Window win = 0;
  // Tests of this binary run side by side on one server: each window has a place of its own,
  // so that none covers another's pixels or takes its pointer input.
  explicit TestWindow(int left) {
    dpy = gwtest::OpenFixtureDisplay();
    if (!dpy) return;
    int scr = DefaultScreen(dpy);
    win = XCreateSimpleWindow(dpy, RootWindow(dpy, scr), left, 0, 200, 100, 0, BlackPixel(dpy, scr),
                              WhitePixel(dpy, scr));
    XSelectInput(dpy, win, ExposureMask | KeyPressMask | ButtonPressMask);
    XMapRaised(dpy, win);
    XEvent ev;
    do XNextEvent(dpy, &ev);
    while (ev.type != Expose);
    XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
    XSync(dpy, False);
  }
  ~TestWindow() {
    if (dpy) XCloseDisplay(dpy);
  }
  // Waits up to five seconds for an event of the type: a loaded machine can be slow.
  bool Next(int type, XEvent* ev) {
    for (int i = 0; i < 500; ++i) {
      while (XPending(dpy)) {
        XNextEvent(dpy, ev);
        if (ev->type == type) return true;
      }
      XSync(dpy, False);
      if (!XPending(dpy)) usleep(10000);
    }
    return false;
  }
};

TEST(X11Fixture, ServerHasCoreFonts) {
  TestWindow t(600);
  ASSERT_NE(t.dpy, nullptr);
  XFontStruct* fixed = XLoadQueryFont(t.dpy, "fixed");
  ASSERT_NE(fixed, nullptr);
  XFreeFont(t.dpy, fixed);
  int n = 0;
  char** names =
      XListFonts(t.dpy, "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1", 4, &n);
  EXPECT_GE(n, 1);
  if (names) XFreeFontNames(names);
}

TEST(X11Fixture, DrawingReadsBackByPixels) {
  TestWindow t(0);
  ASSERT_NE(t.dpy, nullptr);
  int scr = DefaultScreen(t.dpy);
  XColor red{};
  red.red = 0xffff;
  red.flags = DoRed | DoGreen | DoBlue;
  ASSERT_TRUE(XAllocColor(t.dpy, DefaultColormap(t.dpy, scr), &red));
  GC gc = XCreateGC(t.dpy, t.win, 0, nullptr);
  XSetForeground(t.dpy, gc, red.pixel);
  XFillRectangle(t.dpy, t.win, gc, 10, 20, 30, 40);
  XFreeGC(t.dpy, gc);
  gwtest::Shot shot = gwtest::Grab(t.dpy, t.win, 0, 0, 200, 100);
  ASSERT_EQ(shot.width, 200);
  EXPECT_EQ(shot.count(0, 0, 200, 100, 0xff0000), 30 * 40);
  EXPECT_EQ(shot.at(10, 20), 0xff0000u);
  EXPECT_EQ(shot.at(9, 20), 0xffffffu);
  EXPECT_TRUE(gwtest::WritePng(shot, gwtest::ShotPath("fixture_red_box")));
}

TEST(X11Fixture, XTestInputReachesTheWindow) {
  TestWindow t(300);
  ASSERT_NE(t.dpy, nullptr);
  ASSERT_TRUE(gwtest::HasXTest(t.dpy));
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(t.dpy, t.win, DefaultRootWindow(t.dpy), 50, 50, &x, &y, &child);
  gwtest::MovePointer(t.dpy, x, y);
  gwtest::TypeText(t.dpy, "A");
  // "A" arrives as Shift, then the A key with Shift held.
  XEvent ev;
  KeySym sym = 0;
  char buf[8] = {};
  do {
    ASSERT_TRUE(t.Next(KeyPress, &ev));
    XLookupString(&ev.xkey, buf, sizeof buf, &sym, nullptr);
  } while (IsModifierKey(sym));
  EXPECT_EQ(sym, static_cast<KeySym>(XK_A));
  EXPECT_STREQ(buf, "A");
  gwtest::Click(t.dpy, 1);
  ASSERT_TRUE(t.Next(ButtonPress, &ev));
  EXPECT_EQ(ev.xbutton.button, 1u);
  EXPECT_EQ(ev.xbutton.x, 50);
  EXPECT_EQ(ev.xbutton.y, 50);
}

}  // namespace
