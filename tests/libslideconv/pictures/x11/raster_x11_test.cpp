// The rasteriser on the shared X server: font access on libslideconv's own connection, text boxes
// drawn through the text runtime, and captures of drawables at 24, 16 and 8 bits.
#include <gtest/gtest.h>

#include "../../../support/x11_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <string>

#include "../raster_fixture.h"
#include "graphics/text/text_box_strings.h"
#include "pictures/font_access.h"
#include "pictures/pixel_table.h"
#include "pictures/x_capture.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"
#include "runtime/testing/text_testing.h"

namespace slideconv {
namespace {

using testing::RasterDoc;
using testing::Rgb;

// Checks the rasteriser against a live X server by calling the converter, then reading back
// pixels, return codes and captured stderr. The connection is the global Dpy, so a test must close
// it and leave it null before the next one opens; the font tests do that through
// cvt_close_font_cache, the capture tests by hand. The fixture swaps the global DezoMorvexDir for
// the install tree and puts the old value back afterwards. The mask test at the end needs no
// server.
class RasterX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DezoMorvexDir;
    install_ = GW_BINARY_DIR "/install";
    // The global gets a raw pointer into install_, so install_ must stay unchanged until TearDown
    // restores the saved pointer.
    DezoMorvexDir = install_.data();
    name_ = gwtest::FixtureDisplayName();
  }
  void TearDown() override { DezoMorvexDir = saved_; }
  std::string install_, name_;
  char* saved_ = nullptr;
};

TEST_F(RasterX11, FontAccessOpensAndClosesItsOwnDisplayOnce) {
  RasterDoc doc;
  doc.rec->display_name = ":9999";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(cvtInitFonts(doc.rec), kNoDisplay);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Could not open X display \":9999\"\nThe connection is required for font access.\n");
  EXPECT_FALSE(doc.rec->flags3 & kCvtDisplayOpened);
  cvt_close_font_cache(doc.ge, doc.rec);  // nothing opened: nothing closed
  doc.rec->display_name = name_.c_str();
  ASSERT_EQ(cvtInitFonts(doc.rec), 0);
  EXPECT_NE(Dpy, nullptr);
  EXPECT_NE(HostWin, 0u);
  cvt_close_font_cache(doc.ge, doc.rec);
  EXPECT_EQ(Dpy, nullptr);
  EXPECT_FALSE(doc.rec->flags3 & kCvtDisplayOpened);
  // A second close finds the flag already clear and must leave Dpy null.
  cvt_close_font_cache(doc.ge, doc.rec);
  EXPECT_EQ(Dpy, nullptr);
}

TEST_F(RasterX11, TextBoxesDrawGlyphPixelsInsideTheBoxOnly) {
  // Each rendering opens its own display: the third meets the first one's fonts in the cache.
  takeXError();
  for (const int res : {100, 300, 100}) {
    RasterDoc doc(res);
    doc.rec->display_name = name_.c_str();
    ASSERT_EQ(cvtInitFonts(doc.rec), 0);
    doc.solidRect(500, 500, 4500, 2500, doc.white);  // white from CMYK is 254, 254, 254
    // An importer's position is taken from the state's origin; the box's anchor is at (1000, 1000).
    ASSERT_EQ(CvtText(doc.ge, doc.rec, 1000 - doc.ge->origin_x, 1000 - doc.ge->origin_y,
                      "Helvetica", 24, 0, 0, 0, 0, -1, "Hello"),
              0);
    Thing* box = doc.rec->current_thing;
    ASSERT_EQ(box->kind, ThingKind::TEXTBOX);
    ASSERT_EQ(box->attrs.fillFore, doc.red);  // a plain block's text colour: map 0's first entry
    // The counter is global, so it is reset here to make the count below cover this rendering
    // alone.
    wqrt::ResetTextDrawCalls();
    ASSERT_EQ(digitizeDrawing(doc.ge, doc.rec), 0) << res;
    EXPECT_EQ(wqrt::TextDrawCalls().groups, 1);  // the text went through the text runtime
    const GEimage* im = doc.rendered();
    ASSERT_NE(im, nullptr);
    // ebounds is computed on demand; it must be brought up to date before the pixel limits are
    // taken from it.
    calcExtents(doc.ge, box);
    // The rectangle's left and top edges at 500 mils are pixel 0 of the image. At 100 dpi, 1000
    // mils gives 100 * 500 / 1000 + 0.5 = 50.5, cut to pixel 50; at 300 dpi it gives 150.
    const auto px = [&](int mils) { return static_cast<int>(res * (mils - 500) / 1000.0 + 0.5); };
    // Two pixels of slack on each side keep rounding at the box's edge from counting a glyph pixel
    // as outside.
    const int x1 = px(box->ebounds.x1) - 2, x2 = px(box->ebounds.x2) + 2;
    const int y1 = px(box->ebounds.y1) - 2, y2 = px(box->ebounds.y2) + 2;
    // Both counts are needed: a rendering without any text would also have nothing outside the
    // box.
    int inside = 0, outside = 0;
    for (int y = 0; y < im->rows; ++y)
      for (int x = 0; x < im->width; ++x) {
        const Rgb c = RasterDoc::at(im, x, y);
        if (c == Rgb{255, 255, 255} || c == Rgb{254, 254, 254}) continue;  // page, white rectangle
        const bool in = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        (in ? inside : outside)++;
        if (in) {
          EXPECT_EQ(c, (Rgb{255, 0, 0})) << x << "," << y;
        }
      }
    // The letterforms' glyph pixels lie in the box, in the text's colour, and nowhere else.
    EXPECT_GT(inside, 40) << res;
    EXPECT_EQ(outside, 0) << res;
    // X errors arrive asynchronously. The sync makes the server answer all requests sent so far,
    // so an error from this pass is seen now and not in a later one.
    XSync(Dpy, False);
    EXPECT_EQ(takeXError(), 0) << res;  // no font of a closed connection was used
    cvt_close_font_cache(doc.ge, doc.rec);
  }
}

// A pixmap of the screen's depth with the given pixel values along its first row.
Pixmap Row(Display* d, int screen, int depth, std::initializer_list<unsigned long> pixels) {
  // The pixmap is as wide as the list is long, so the list must not be empty: X refuses a width of
  // 0. The caller frees the pixmap.
  const Pixmap p = XCreatePixmap(d, RootWindow(d, screen), static_cast<unsigned>(pixels.size()), 1,
                                 static_cast<unsigned>(depth));
  // A GC works only with drawables of the depth it was made for, so it is created on the pixmap
  // and not on the root window.
  GC gc = XCreateGC(d, p, 0, nullptr);
  int x = 0;
  for (unsigned long v : pixels) {
    XSetForeground(d, gc, v);
    XDrawPoint(d, p, gc, x++, 0);
  }
  XFreeGC(d, gc);
  XSync(d, False);
  return p;
}

TEST_F(RasterX11, CapturesAt24And16BitsAndAnswersXErrors) {
  RasterDoc doc;
  doc.rec->display_name = name_.c_str();
  ASSERT_EQ(CvtInitX(doc.ge, doc.rec), 0);
  EXPECT_EQ(DispDepth, 24);
  const Pixmap p24 = Row(Dpy, ScreenNum, 24, {0xFF0000, 0x00FF00, 0x0000FF});
  ASSERT_EQ(CvtPixmapToWqImage(doc.ge, doc.rec, p24, 3, 1), 0);
  const GEimage* im = imageData(doc.rec->current_thing);
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->depth, 24);
  EXPECT_EQ(RasterDoc::at(im, 0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(RasterDoc::at(im, 2, 0), (Rgb{0, 0, 255}));
  XFreePixmap(Dpy, p24);
  ::testing::internal::CaptureStderr();
  // This id names no drawable. The capture has to catch the X error and return a code, since
  // Xlib's default handler would end the process.
  EXPECT_EQ(CvtPixmapToWqImage(doc.ge, doc.rec, 0x3FFFFFFF, 3, 1), kXCaptureError);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Error code"), std::string::npos);
  XCloseDisplay(Dpy);
  // XCloseDisplay frees the connection but leaves the global pointing at it, so it is cleared
  // before the next CvtInitX.
  Dpy = nullptr;

  // The suffix selects a screen of the same server: a display name of :5 becomes :5.1, which here
  // has a depth of 16.
  const std::string second = name_ + ".1";
  doc.rec->display_name = second.c_str();
  ASSERT_EQ(CvtInitX(doc.ge, doc.rec), 0);
  ASSERT_EQ(DispDepth, 16);
  // The pixels are split 5-6-5. 0x0841 holds red 1, green 2 and blue 1, and each scales to 8, as
  // in 2 * 255 / 63. 0x8000 holds red 16, and 16 * 255 / 31 = 131.6 is cut to 131; a plain shift
  // by 3 would give 128.
  const Pixmap p16 = Row(Dpy, ScreenNum, 16, {0xFFFF, 0x0841, 0x8000});
  ASSERT_EQ(CvtPixmapToWqImage(doc.ge, doc.rec, p16, 3, 1), 0);
  im = imageData(doc.rec->current_thing);
  ASSERT_EQ(im->depth, 24);
  // Three pixels of three bytes each, with no padding at the end of the row.
  EXPECT_EQ(im->row_bytes, 9);
  EXPECT_EQ(RasterDoc::at(im, 0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(RasterDoc::at(im, 1, 0), (Rgb{8, 8, 8}));
  EXPECT_EQ(RasterDoc::at(im, 2, 0), (Rgb{131, 0, 0}));
  XFreePixmap(Dpy, p16);
  XCloseDisplay(Dpy);
  Dpy = nullptr;
}

TEST_F(RasterX11, WindowColourMapsBecomeDocumentMaps) {
  RasterDoc doc;
  const std::string third = name_ + ".2";
  doc.rec->display_name = third.c_str();
  ASSERT_EQ(CvtInitX(doc.ge, doc.rec), 0);
  XVisualInfo vi{};
  if (!XMatchVisualInfo(Dpy, ScreenNum, 8, PseudoColor, &vi)) GTEST_SKIP() << "no PseudoColor";
  // AllocAll makes every cell writable by this client; XStoreColor below would fail on a read-only
  // cell.
  const Colormap cmap = XCreateColormap(Dpy, RootWindow(Dpy, ScreenNum), vi.visual, AllocAll);
  XSetWindowAttributes swa{};
  // A window whose visual differs from its parent's needs a colormap of its own visual, or the
  // server rejects the creation.
  swa.colormap = cmap;
  const Window w = XCreateWindow(Dpy, RootWindow(Dpy, ScreenNum), 0, 0, 8, 8, 0, 8, InputOutput,
                                 vi.visual, CWColormap, &swa);
  XColor c{};
  c.pixel = 7;
  // X colour channels are 16 bits wide. Red 0xFF00 becomes 255 in eight bits, and the check on
  // entry 7 finds it in the low byte of the packed value.
  c.red = 0xFF00, c.green = 0x0000, c.blue = 0x8000;
  c.flags = DoRed | DoGreen | DoBlue;
  XStoreColor(Dpy, cmap, &c);
  XWindowAttributes attrs{};
  ASSERT_NE(XGetWindowAttributes(Dpy, w, &attrs), 0);
  // The count before the call is also the index of the map that the call appends.
  const int maps = doc.ge->colormaps.count;
  ASSERT_EQ(CvtWinCmap(doc.ge, doc.rec, &attrs), 256);
  ASSERT_EQ(doc.ge->colormaps.count, maps + 1);
  const GEcolormap& added = doc.ge->colormaps.maps[maps];
  ASSERT_EQ(added.count, 256);
  EXPECT_STREQ(added.entries[0].name, "Color0");
  EXPECT_STREQ(added.entries[255].name, "Color255");
  EXPECT_EQ(cvt_get_rgb(&added.entries[7]) & 0xFF, 255);
  XDestroyWindow(Dpy, w);
  XFreeColormap(Dpy, cmap);
  XCloseDisplay(Dpy);
  Dpy = nullptr;

  // A TrueColor window gives no colours and no map.
  doc.rec->display_name = name_.c_str();
  ASSERT_EQ(CvtInitX(doc.ge, doc.rec), 0);
  ASSERT_NE(XGetWindowAttributes(Dpy, RootWin, &attrs), 0);
  EXPECT_EQ(CvtWinCmap(doc.ge, doc.rec, &attrs), 0);
  EXPECT_EQ(doc.ge->colormaps.count, maps + 1);
  XCloseDisplay(Dpy);
  Dpy = nullptr;
}

// The shift is the position of the lowest set bit. An empty mask gives 0 as well, the same answer
// as a mask that starts at bit 0.
TEST(XCapture, ShiftFromMask) {
  EXPECT_EQ(shift_from_mask(0x00FF0000u), 16);
  EXPECT_EQ(shift_from_mask(0), 0);
  EXPECT_EQ(shift_from_mask(0x80000000u), 31);
}

}  // namespace
}  // namespace slideconv
