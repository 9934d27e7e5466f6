// Font access and the rasteriser's registration with the text runtime. See font_access.h.
#include "pictures/font_access.h"

#include <cstdio>

#include "graphics/cvt_file_rec.h"
#include "pictures/pixel_table.h"
#include "pictures/raster_frame.h"
#include "pictures/raster_text.h"
#include "pictures/x_capture.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"
#include "runtime/raster_services.h"
#include "runtime/x_text.h"

namespace slideconv {

// Opens the X display that fonts need, gives the text runtime access to it and makes the graphics
// context for rasterising. cvtInitFonts sets these globals and registers them, cvt_init_font_cache
// then builds Gc1 on the open display, and cvt_close_font_cache undoes both. The globals are
// shared by the whole library, while flag bits in each conversion record tell which record opened
// the display and whether its Gc1 was made.
Display* Dpy = nullptr;
Window RootWin = 0;
Window HostWin = 0;
Window WqTopWinNeverMapped = 0;
GC Gc1 = nullptr;

namespace {

void realPixel(int model, int a, int b, int c, int d, int highest, int* index) {
  WqGetRealPixel(model, a, b, c, d, highest, index);
}

unsigned long foregroundPixel() { return WqGetForegroundPixel(); }

void milsToPix(void* context, int x, int y, int* px, int* py) {
  // The context arrives untyped and must point to a CvtFileRec, since the cast checks nothing.
  cvtConvMilsToPix(static_cast<CvtFileRec*>(context), x, y, px, py);
}

void pixToMils(void* context, int x, int y, int* mx, int* my) {
  cvtConvPixToMils(static_cast<CvtFileRec*>(context), x, y, mx, my);
}

void fillText(void* context, struct _XImage* image, int x, int y, int height, int width,
              TxFill* fill) {
  digitizeFillText(static_cast<CvtFileRec*>(context), image, x, y, height, width, fill);
}

}  // namespace

void registerRasteriser() {
  // Holds the addresses of the globals, not their values, so a display opened or closed later
  // shows through the same table. Being static, it outlives this call.
  static const WqtDisplayGlobals globals{&Dpy,     TeskPixels,           &RootWin,
                                         &HostWin, &WqTopWinNeverMapped, nullptr};
  wqtSetDisplayGlobals(&globals);
  // The recording entry stays the runtime's own (null here falls back to it).
  static const WqRasterServices services{realPixel, foregroundPixel, milsToPix,
                                         pixToMils, fillText,        nullptr};
  wqtSetRasterServices(&services);
}

int cvtInitFonts(CvtFileRec* rec) {
  const char* name = rec->display_name;
  // A null name makes Xlib take the display from the DISPLAY environment variable.
  Display* d = XOpenDisplay(name);
  if (d == nullptr) {
    std::fprintf(stderr, "Could not open X display \"%s\"\n", name != nullptr ? name : "");
    std::fputs("The connection is required for font access.\n", stderr);
    // Measuring needs only the font map and the target metrics: text boxes are still laid out
    // (and take their place on the page); only their glyphs need the display.
    registerRasteriser();
    int ignored = 0;
    wqtInitFonts(&ignored);
    return kNoDisplay;
  }
  Dpy = d;
  // X errors are recorded, never the end of the process.
  XSetErrorHandler(my_X_error_handler);
  // Marks this record as the one that must close the display. It is set before the font runtime
  // starts, so the display can still be closed after kFontRuntimeFailed.
  rec->flags3 |= kCvtDisplayOpened;
  // No window is created; all three names stand for the root window of the default screen.
  RootWin = HostWin = WqTopWinNeverMapped = RootWindow(d, DefaultScreen(d));
  registerRasteriser();
  int result = 0;
  return wqtInitFonts(&result) ? 0 : kFontRuntimeFailed;
}

void cvt_close_font_cache(GEstate*, CvtFileRec* rec) {
  if (rec == nullptr || !(rec->flags3 & kCvtDisplayOpened)) return;
  rec->flags3 &= ~kCvtDisplayOpened;
  rec->flags2 &= ~kCvtRasterGcMade;
  // The context is freed while its display is still open, because XFreeGC needs the connection.
  if (Gc1 != nullptr && Dpy != nullptr) XFreeGC(Dpy, Gc1);
  Gc1 = nullptr;
  if (Dpy != nullptr) XCloseDisplay(Dpy);
  Dpy = nullptr;
  RootWin = HostWin = WqTopWinNeverMapped = 0;
}

void cvt_init_font_cache(GEstate* ge, CvtFileRec* rec, Thing*) {
  if (rec->flags2 & kCvtRasterGcMade) return;
  // Runs ahead of the display check, so the pixel table is also set up without a display. The flag
  // stays clear in that case, and the next call comes through here again.
  init_pixels(ge, 0, 0);
  if (Dpy == nullptr || HostWin == 0) return;
  const int screen = DefaultScreen(Dpy);
  const int depth = DefaultDepth(Dpy, screen);
  // A graphics context fits any drawable of the same root and depth, so a 1 by 1 pixmap is enough
  // to make it and can be freed straight after.
  const Pixmap p = XCreatePixmap(Dpy, HostWin, 1, 1, static_cast<unsigned>(depth));
  XGCValues v{};
  v.function = GXcopy;
  v.plane_mask = AllPlanes;
  v.foreground = TeskPixels[1];
  v.background = TeskPixels[0];
  // Gc1 is shared but the flag belongs to one record, so a context left by another record is
  // released first.
  if (Gc1 != nullptr) XFreeGC(Dpy, Gc1);
  Gc1 = wqCreateGC(Dpy, p, screen, depth, nullptr,
                   GCFunction | GCPlaneMask | GCForeground | GCBackground, &v);
  XFreePixmap(Dpy, p);
  rec->flags2 |= kCvtRasterGcMade;
}

}  // namespace slideconv
