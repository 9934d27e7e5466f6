// Pixel layout rules of images and the colour of an 8-bit pixel. Rows of 1-bit pixels and of masks
// end on 16-bit boundaries, rows of 8-bit pixels on even bytes, rows of 24-bit pixels hold three
// bytes a pixel. A pixel value at or beyond its colour map's entry count stands for opaque black,
// so no conversion reads outside a map.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;

namespace image {

inline std::int32_t monoRowBytes(std::int32_t width) { return ((width + 15) / 8) & ~1; }
inline std::int32_t byteRowBytes(std::int32_t width) { return (width + 1) & ~1; }
inline std::int32_t rgbRowBytes(std::int32_t width) { return width * 3; }
std::int32_t rowBytesOf(std::int32_t width, std::int32_t depth);

struct Rgb {
  std::uint8_t r, g, b;
};

// The colours of a map's entries for pixel values 0 to 255 (values the map lacks are black), and
// whether each entry is transparent (values the map lacks are opaque).
struct PixelColours {
  Rgb rgb[256];
  bool transparent[256];
};
void pixelColours(GEstate* ge, int map, PixelColours* out);

}  // namespace image

}  // namespace slideconv
