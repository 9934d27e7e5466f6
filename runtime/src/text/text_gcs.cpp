// The seven graphics contexts of text display, their clipping, and the pixels of a run. The
// contexts are made once for a display and depth: the rasteriser asks for them before every text
// box it draws, so a second call for the same display and depth keeps them, and a call for another
// display or depth frees the old ones first. A hook on the display forgets them when the display is
// closed, so no context of a closed connection is ever used or freed.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>  // XESetCloseDisplay

#include "runtime/display_globals.h"
#include "runtime/raster_services.h"
#include "runtime/text_display.h"
#include "runtime/text_geometry.h"
#include "runtime/x_text.h"
#include "text_internal.h"

extern "C" {
// These stay null until wqtInitGCs succeeds in making them, and become null again when the display
// closes, so users must not keep copies.
RT_API GC wqTextGC = nullptr;
RT_API GC wqTextStencilGC = nullptr;
RT_API GC wqLiftGC = nullptr;
RT_API GC wqTextCursorGC = nullptr;
RT_API GC wqInactiveTextCursorGC = nullptr;
RT_API GC PixGC = nullptr;
RT_API GC PixClearGC = nullptr;
}

namespace wqrt {
namespace {

// Tells which display and depth the present contexts were made for; a null display means none are
// recorded.
struct Contexts {
  Display* display = nullptr;
  int depth = 0;
};
Contexts gMade;
Display* gHooked = nullptr;  // the connection whose closing is watched

// Forgetting and freeing both go through this table, so a context added above must be listed here
// too.
GC* const kAll[] = {&wqTextGC,       &wqTextStencilGC,        &wqLiftGC,
                    &wqTextCursorGC, &wqInactiveTextCursorGC, &PixGC,
                    &PixClearGC};

void Forget() {
  for (GC* gc : kAll) *gc = nullptr;
  gMade = Contexts{};
}

// Frees on the display the contexts were made on, which need not be the current one.
void FreeContexts() {
  if (gMade.display != nullptr) {
    for (GC* gc : kAll)
      if (*gc != nullptr) XFreeGC(gMade.display, *gc);
  }
  Forget();
}

int OnClose(Display* display, XExtCodes*) {
  if (display == gMade.display) FreeContexts();
  // A later connection may get the same address; clearing this lets wqtInitGCs install the hook
  // for it.
  if (display == gHooked) gHooked = nullptr;
  return 0;
}

unsigned long CmykBlackPixel() {
  int index = 0;
  wqtGetRasterServices()->getRealPixel(2, 0, 0, 0, 255, 255, &index);
  return static_cast<unsigned long>(index);
}

// The drawable may be a pixmap whose depth differs from the screen's. If its geometry cannot be
// read, the default depth of the screen is used.
int DrawableDepth(Display* display, unsigned long widget) {
  Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  if (widget == 0 || !XGetGeometry(display, widget, &root, &x, &y, &w, &h, &border, &depth))
    return DefaultDepth(display, DefaultScreen(display));
  return static_cast<int>(depth);
}

}  // namespace

// Whether the text contexts exist for the current display.
bool HaveTextContexts() { return wqTextGC != nullptr && gMade.display == CurrentDisplay(); }

}  // namespace wqrt

using namespace wqrt;

extern "C" {

RT_API GC getGC(unsigned long widget, int function, unsigned long foreground,
                unsigned long background, unsigned long planeMask) {
  Display* display = CurrentDisplay();
  if (display == nullptr || widget == 0) return nullptr;
  XGCValues values{};
  values.function = function;
  values.plane_mask = planeMask;
  values.foreground = foreground;
  values.background = background;
  const int screen = DefaultScreen(display);
  return wqCreateGC(display, widget, screen, DefaultDepth(display, screen), nullptr,
                    GCFunction | GCPlaneMask | GCForeground | GCBackground, &values);
}

RT_API GC getPixmapGC(unsigned long widget, int function, unsigned long foreground,
                      unsigned long background, unsigned long planeMask) {
  Display* display = CurrentDisplay();
  if (display == nullptr || widget == 0) return nullptr;
  // X ties a context to the depth of the drawable it is created on, so a one-bit pixmap of a
  // single pixel serves to make contexts for bitmaps.
  const Pixmap one = XCreatePixmap(display, widget, 1, 1, 1);
  GC gc = getGC(one, function, foreground, background, planeMask);
  // The context does not depend on the pixmap once it exists.
  XFreePixmap(display, one);
  return gc;
}

RT_API void wqtInitGCs(unsigned long widget) {
  Display* display = CurrentDisplay();
  if (display == nullptr || widget == 0) return;
  const int depth = DrawableDepth(display, widget);
  // The depth is compared as well, because X refuses a context on a drawable of another depth.
  if (wqTextGC != nullptr && gMade.display == display && gMade.depth == depth) return;
  FreeContexts();
  const unsigned long all = AllPlanes, white = TeskPixel(0), black = TeskPixel(1);
  wqTextGC = getGC(widget, GXcopy, black, white, all);
  // With GXand, foreground 0 clears the drawn pixels and an all-ones background leaves the others
  // as they were.
  wqTextStencilGC = getGC(widget, GXand, 0, all, all);
  wqLiftGC = getGC(widget, GXcopy, white, white, all);
  PixClearGC = getPixmapGC(widget, GXcopy, 0, 1, all);
  PixGC = getPixmapGC(widget, GXcopy, 1, 0, all);
  // Drawing this value on white by xor gives the black pixel, and drawing it again gives white
  // back: white 0xffffff and black 0 make the mask 0xffffff.
  wqTextCursorGC = getGC(widget, GXxor, white ^ CmykBlackPixel(), 0, all);
  wqInactiveTextCursorGC = getGC(widget, GXxor, white ^ black, 0, all);
  gMade = Contexts{display, depth};
  // Once per connection: forget (and free) the contexts when the display is closed.
  if (gHooked != display) {
    if (XExtCodes* codes = XAddExtension(display))
      XESetCloseDisplay(display, codes->extension, OnClose);
    gHooked = display;
  }
}

// Clips gc to clip, to extra, or to the overlap of both, given in mils as x, y, width and height.
// With neither, the clipping in force is left alone.
RT_API void txtSetClip(WqText* text, GC gc, const std::int32_t* clip, const std::int32_t* extra) {
  Display* display = CurrentDisplay();
  if (display == nullptr || gc == nullptr || (clip == nullptr && extra == nullptr)) return;
  std::int32_t r[4];
  if (clip != nullptr && extra != nullptr) {
    intersectRects(clip, extra, r);
  } else {
    const std::int32_t* one = clip != nullptr ? clip : extra;
    for (int i = 0; i < 4; ++i) r[i] = one[i];
  }
  void* context = text != nullptr ? text->raster_ctx : nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  ContextMilsToPix(context, r[0], r[1], &x, &y);
  ContextMilsToPix(context, r[2], r[3], &w, &h);
  // Widened by one pixel on each side, so rounding does not shave off edges: x 10 with width 50
  // becomes x 9 with width 52. Negative sizes become 0, as the fields are unsigned and would wrap
  // to huge ones.
  XRectangle pixels{static_cast<short>(x - 1), static_cast<short>(y - 1),
                    static_cast<unsigned short>(w + 2 > 0 ? w + 2 : 0),
                    static_cast<unsigned short>(h + 2 > 0 ? h + 2 : 0)};
  XSetClipRectangles(display, gc, 0, 0, &pixels, 1, Unsorted);
}

// clip serves as a sign that a clip had been set; its values are not read.
RT_API void wqUnSetClip(GC gc, const std::int32_t* clip) {
  Display* display = CurrentDisplay();
  if (display != nullptr && gc != nullptr && clip != nullptr) XSetClipMask(display, gc, None);
}

RT_API int wqCyanComponent(std::uint32_t cmyk) { return static_cast<int>((cmyk >> 24) & 0xff); }
RT_API int wqMagentaComponent(std::uint32_t cmyk) { return static_cast<int>((cmyk >> 16) & 0xff); }
RT_API int wqYellowComponent(std::uint32_t cmyk) { return static_cast<int>((cmyk >> 8) & 0xff); }
RT_API int wqBlackComponent(std::uint32_t cmyk) { return static_cast<int>(cmyk & 0xff); }
RT_API int isWhiteCMYK(std::uint32_t cmyk) { return cmyk == 0 ? 1 : 0; }
// Looks at the black ink alone, so 0xff0000ff, with full cyan as well, also counts as black.
RT_API int isBlackCMYK(std::uint32_t cmyk) { return wqBlackComponent(cmyk) == 255 ? 1 : 0; }

// A run without a fill counts as using the foreground colour.
RT_API int useForegroundColorForBlack(const TxFill* fill) {
  return fill == nullptr || (fill->flags & kPathForegroundBlack) ? 1 : 0;
}

RT_API int easy_text_fill(void*, TxFill*) { return 0; }

// The override pixel wins, then the display's own black for black text that allows it, then the
// pixel looked up for the ink values. Null result pointers are skipped.
RT_API void wqtSetFgBg(Display*, TxAttr* run, unsigned long* foreground, unsigned long* background,
                       unsigned long* planeMask) {
  const WqRasterServices* services = wqtGetRasterServices();
  auto pixel = [services](std::uint32_t cmyk) {
    int index = 0;
    services->getRealPixel(2, wqCyanComponent(cmyk), wqMagentaComponent(cmyk),
                           wqYellowComponent(cmyk), wqBlackComponent(cmyk), 255, &index);
    // Going through unsigned stops a pixel with its top bit set from being sign-extended where
    // long is wider than int.
    return static_cast<unsigned long>(static_cast<unsigned>(index));
  };
  unsigned long fg = 0;
  if (run->flags & kRunOverride) {
    fg = run->override_pixel;
  } else if (isBlackCMYK(run->fg) && useForegroundColorForBlack(run->text_fill)) {
    fg = TeskPixel(1);
  } else {
    fg = pixel(run->fg);
  }
  if (foreground != nullptr) *foreground = fg;
  if (background != nullptr) *background = pixel(run->bg);
  if (planeMask != nullptr) *planeMask = AllPlanes;
}

}  // extern "C"
