// Pixel layout rules and pixel colours. See image_pixels.h.
#include "graphics/images/image_pixels.h"

#include "graphics/ge_state.h"
#include "runtime/colour_bits.h"

namespace slideconv::image {

// Any depth other than 1 or 24 counts as one byte a pixel. A width of 11 gives 2, 12 and 33 bytes
// for depths 1, 8 and 24.
std::int32_t rowBytesOf(std::int32_t width, std::int32_t depth) {
  if (depth == 1) return monoRowBytes(width);
  if (depth == 24) return rgbRowBytes(width);
  return byteRowBytes(width);
}

// Fills all 256 slots even for a map index out of range, so callers can look up any pixel byte
// unchecked.
void pixelColours(GEstate* ge, int map, PixelColours* out) {
  const GEcolormap* m = map >= 0 && map < ge->colormaps.count ? &ge->colormaps.maps[map] : nullptr;
  for (int i = 0; i < 256; ++i) {
    out->rgb[i] = {0, 0, 0};
    out->transparent[i] = false;
    if (!m || i >= m->count) continue;
    const GEcolor& e = m->entries[i];
    cmyk2rgb(e.cyan, e.magenta, e.yellow, e.black, &out->rgb[i].r, &out->rgb[i].g, &out->rgb[i].b);
    out->transparent[i] = e.transparent != 0;
  }
}

}  // namespace slideconv::image
