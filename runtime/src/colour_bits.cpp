// Bit reversal of a byte, the 125-colour palette index (5 levels per component)
// and the RGB <-> CMYK conversions of the graphics model.
//
// WqSet125PixVal keeps the scale and inversion of its last setup call
// process-wide; until a setup with a positive scale every component counts as 0.
#include "runtime/colour_bits.h"

#include <algorithm>
#include <cstdint>

namespace wqrt {
namespace {

int gPaletteScale = 0;
int gPaletteInvert = 0;

// Level of v = 2 * component / scale.
int Level(long long v, bool invert) {
  if (v < 4) return invert ? 4 : 0;
  if (v == 4) return invert ? 3 : 0;
  if (v <= 11) return invert ? 3 : 1;
  if (v <= 18) return 2;
  if (v <= 25) return invert ? 1 : 3;
  return invert ? 0 : 4;
}

int ComponentLevel(int c) {
  const long long v = gPaletteScale > 0 ? (2LL * c) / gPaletteScale : 0;
  return Level(v, gPaletteInvert != 0);
}

int ToByte(int component, int shift) { return (shift == 8 ? component >> 8 : component) & 0xFF; }

unsigned char Rgb(int ink, int black) {
  return static_cast<unsigned char>(255 - std::clamp(ink + black, 0, 255));
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int BitSpin(int byte) {
  unsigned in = static_cast<unsigned>(byte) & 0xFF, out = 0;
  for (int i = 0; i < 8; ++i) out |= ((in >> i) & 1u) << (7 - i);
  return static_cast<int>(out);
}

RT_API void WqSet125PixVal(unsigned char* out, int invert, int red, int green, int blue, int scale,
                           int setup) {
  if (setup) {
    wqrt::gPaletteScale = scale;
    wqrt::gPaletteInvert = invert;
    return;
  }
  if (out == nullptr) return;
  *out = static_cast<unsigned char>(25 * wqrt::ComponentLevel(red) +
                                    5 * wqrt::ComponentLevel(green) + wqrt::ComponentLevel(blue));
}

RT_API void rgb2cmyk(int red, int green, int blue, unsigned char* cyan, unsigned char* magenta,
                     unsigned char* yellow, unsigned char* black, int shift) {
  const int c = 255 - wqrt::ToByte(red, shift);
  const int m = 255 - wqrt::ToByte(green, shift);
  const int y = 255 - wqrt::ToByte(blue, shift);
  const int k = std::min({c, m, y});
  if (cyan != nullptr) *cyan = static_cast<unsigned char>(c - k);
  if (magenta != nullptr) *magenta = static_cast<unsigned char>(m - k);
  if (yellow != nullptr) *yellow = static_cast<unsigned char>(y - k);
  if (black != nullptr) *black = static_cast<unsigned char>(k);
}

RT_API int cmyk2rgb(int cyan, int magenta, int yellow, int black, unsigned char* red,
                    unsigned char* green, unsigned char* blue) {
  if (red != nullptr) *red = wqrt::Rgb(cyan, black);
  if (green != nullptr) *green = wqrt::Rgb(magenta, black);
  const unsigned char b = wqrt::Rgb(yellow, black);
  if (blue != nullptr) *blue = b;
  return b;
}

}  // extern "C"
