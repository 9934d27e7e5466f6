// The thin client's bitmap of an X image (host/x11.h, getJavaBitmap):
// [width, height, pixels], 3 bytes a pixel (red, green, blue), rows from the
// top. An image of a pixmap carries no colour masks: the screen visual's
// stand in for them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "host/macro_values.h"
#include "host/x11.h"

namespace {

struct Channel {
  unsigned long mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(unsigned long m) : mask(m) {
    if (m == 0) return;
    shift = __builtin_ctzl(m);
    bits = __builtin_popcountl(m);
  }
  uint8_t of(unsigned long pixel) const {
    if (bits == 0) return 0;
    const unsigned long v = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
    // Fewer bits: spread them over the byte (full on stays 255).
    const unsigned long top = (1ul << bits) - 1;
    return static_cast<uint8_t>(v * 255 / top);
  }
};

}  // namespace

extern "C" HOST_API MoxData getJavaBitmap(XImage* image) {
  if (image == nullptr || image->width <= 0 || image->height <= 0) return 0;
  unsigned long red = image->red_mask, green = image->green_mask, blue = image->blue_mask;
  if ((red | green | blue) == 0 && Dpy != nullptr) {
    const Visual* visual = DefaultVisual(Dpy, DefaultScreen(Dpy));
    red = visual->red_mask, green = visual->green_mask, blue = visual->blue_mask;
  }
  const Channel r(red), g(green), b(blue);
  const int w = image->width, h = image->height;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                      red == 0xff0000 && green == 0xff00 && blue == 0xff;
  uint8_t* out = rgb.data();
  for (int y = 0; y < h; ++y) {
    if (direct) {
      // The common visual: the bytes as they lie, no call per pixel.
      const auto* row = reinterpret_cast<const uint8_t*>(image->data) +
                        static_cast<size_t>(y) * static_cast<size_t>(image->bytes_per_line);
      for (int x = 0; x < w; ++x, row += 4, out += 3) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
      }
      continue;
    }
    for (int x = 0; x < w; ++x, out += 3) {
      const unsigned long pixel = XGetPixel(image, x, y);
      out[0] = r.of(pixel);
      out[1] = g.of(pixel);
      out[2] = b.of(pixel);
    }
  }
  MoxData a = WqMakeArray(3);
  a = WqAddIntToArray(a, 0, w);
  a = WqAddIntToArray(a, 1, h);
  return WqWriteArray(a, 2, WqMakeBinaryData(static_cast<int32_t>(rgb.size()), rgb.data()));
}
