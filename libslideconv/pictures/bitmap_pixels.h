// Pixel access of the rasteriser's bitmap and fill maps: a painted pixel takes its red, green and
// blue bytes and sets its mask bit. Callers check that the pixel lies inside.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pictures/raster_records.h"

namespace slideconv::raster {

// Records the bitmap's size: width, height, row bytes and buffer sizes (drawing at 3 bytes a
// pixel).
void setBitmapSize(CvtBitmap* b, int width, int height);

inline std::uint8_t* pixelAt(const CvtBitmap* b, int x, int y) {
  return b->image + static_cast<std::size_t>(y) * b->stride + static_cast<std::size_t>(x) * 3;
}

inline void paintPixel(CvtBitmap* b, int x, int y, std::uint8_t r, std::uint8_t g,
                       std::uint8_t bl) {
  std::uint8_t* p = pixelAt(b, x, y);
  p[0] = r;
  p[1] = g;
  p[2] = bl;
  b->mask[static_cast<std::size_t>(y) * b->mask_stride + (x >> 3)] |= bytMask[x & 7];
}

inline bool maskSet(const std::uint8_t* mask, int rowBytes, int x, int y) {
  return (mask[static_cast<std::size_t>(y) * rowBytes + (x >> 3)] & bytMask[x & 7]) != 0;
}

inline std::uint8_t* mapPixel(const CvtFillMap* m, int x, int y) {
  return m->pixels + static_cast<std::size_t>(y) * m->row_bytes + static_cast<std::size_t>(x) * 3;
}

// Paints pixel (x, y) of the map (map coordinates) with a packed colour; nothing outside the map
// or for a transparent colour.
void set_pixel(CvtFillMap* m, int x, int y, std::int32_t colour);

}  // namespace slideconv::raster
