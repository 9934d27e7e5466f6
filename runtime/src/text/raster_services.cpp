// The table of rasteriser services and the runtime's own entries. The runtime's pixel of a colour
// comes from the display's visual (true and direct colour from the channel masks, other visuals
// through the default colour map); without a display it is 0.
#include "runtime/raster_services.h"
#include "runtime/se_device.h"

#include <X11/Xutil.h>

#include "runtime/colour_bits.h"
#include "runtime/display_globals.h"
#include "runtime/font_cache.h"

namespace wqrt {
namespace {

// Fits an 8-bit value into the bits of a channel mask. For mask 0xF800 the shift is 11 and the
// width 5, so 200 becomes 200 >> 3 = 25, placed as 25 << 11 = 51200.
unsigned long Channel(unsigned value, unsigned long mask) {
  // An empty mask has no lowest set bit, and the search below would not end properly.
  if (mask == 0) return 0;
  int shift = 0, bits = 0;
  while (!((mask >> shift) & 1)) ++shift;
  while ((mask >> (shift + bits)) & 1) ++bits;
  // Channels wider than 8 bits are filled from the top: with 10 bits, 255 becomes 1020 and the low
  // two bits stay 0.
  const unsigned long scaled =
      bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8) : value >> (8 - bits);
  return (scaled << shift) & mask;
}

// Model 2 takes the four components as CMYK; for other models the first three are used as red,
// green and blue, cut to their low 8 bits, and the fourth is ignored.
void OwnRealPixel(int model, int first, int second, int third, int fourth, int, int* index) {
  unsigned char r = 0, g = 0, b = 0;
  if (model == 2) {
    cmyk2rgb(first, second, third, fourth, &r, &g, &b);
  } else {
    r = static_cast<unsigned char>(first);
    g = static_cast<unsigned char>(second);
    b = static_cast<unsigned char>(third);
  }
  unsigned long pixel = 0;
  if (Display* dpy = CurrentDisplay()) {
    Visual* visual = DefaultVisual(dpy, DefaultScreen(dpy));
    if (visual->c_class == TrueColor || visual->c_class == DirectColor) {
      pixel = Channel(r, visual->red_mask) | Channel(g, visual->green_mask) |
              Channel(b, visual->blue_mask);
    } else {
      XColor colour{};
      // Xlib colours have 16 bits per channel; 257 maps 0..255 exactly onto 0..65535.
      colour.red = static_cast<unsigned short>(r * 257);
      colour.green = static_cast<unsigned short>(g * 257);
      colour.blue = static_cast<unsigned short>(b * 257);
      colour.flags = DoRed | DoGreen | DoBlue;
      // XAllocColor returns zero when the map cannot supply the colour, and black is used instead.
      pixel = XAllocColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &colour)
                  ? colour.pixel
                  : BlackPixel(dpy, DefaultScreen(dpy));
    }
  }
  if (index != nullptr) *index = static_cast<int>(pixel);
}

unsigned long OwnForegroundPixel() { return TeskPixel(1); }

// Converts between mils and pixels, rounding by adding a half before truncation. At 72 pixels per
// inch, 500 mils are 36 pixels; the way back divides by the resolution, hence the guard against
// zero.
int AtScreenRes(int value, bool to_pixels) {
  const double v = to_pixels ? value * static_cast<double>(ScreenRes) / 1000.0
                             : value * 1000.0 / (ScreenRes > 0 ? ScreenRes : 1);
  return static_cast<int>(v + 0.5);
}

void OwnMilsToPix(void*, int x, int y, int* xOut, int* yOut) {
  if (xOut != nullptr) *xOut = AtScreenRes(x, true);
  if (yOut != nullptr) *yOut = AtScreenRes(y, true);
}

void OwnPixToMils(void*, int x, int y, int* xOut, int* yOut) {
  if (xOut != nullptr) *xOut = AtScreenRes(x, false);
  if (yOut != nullptr) *yOut = AtScreenRes(y, false);
}

// The recording entry is the runtime's own recording device, in the host and in libslideconv.
void OwnSeText(WqText* text, const std::int32_t* clip, int pass) { seText(text, clip, pass); }

// digitizeFillText has no runtime version and starts null, so code calling through the table must
// test it.
WqRasterServices gServices = {OwnRealPixel, OwnForegroundPixel, OwnMilsToPix, OwnPixToMils,
                              nullptr,      OwnSeText};

}  // namespace

// Without a context the runtime's own conversion is used even when another one is installed.
void ContextMilsToPix(void* context, int x, int y, int* xOut, int* yOut) {
  (context != nullptr ? gServices.convMilsToPix : OwnMilsToPix)(context, x, y, xOut, yOut);
}

void ContextPixToMils(void* context, int x, int y, int* xOut, int* yOut) {
  (context != nullptr ? gServices.convPixToMils : OwnPixToMils)(context, x, y, xOut, yOut);
}

}  // namespace wqrt

extern "C" {

RT_API void wqtSetRasterServices(const WqRasterServices* services) {
  using namespace wqrt;
  // Copying the argument first lets the caller pass the live table itself. Null becomes an empty
  // record, which restores the defaults. An entry left null falls back to the runtime's function,
  // not to the one installed before.
  const WqRasterServices given = services != nullptr ? *services : WqRasterServices{};
  gServices.getRealPixel = given.getRealPixel ? given.getRealPixel : OwnRealPixel;
  gServices.getForegroundPixel =
      given.getForegroundPixel ? given.getForegroundPixel : OwnForegroundPixel;
  gServices.convMilsToPix = given.convMilsToPix ? given.convMilsToPix : OwnMilsToPix;
  gServices.convPixToMils = given.convPixToMils ? given.convPixToMils : OwnPixToMils;
  gServices.digitizeFillText = given.digitizeFillText;
  gServices.seText = given.seText ? given.seText : OwnSeText;
}

// The pointer is to the live table, so later calls of wqtSetRasterServices show through it.
RT_API const WqRasterServices* wqtGetRasterServices(void) { return &wqrt::gServices; }

}  // extern "C"
