// Colour conversion and the pixel table. See pixel_table.h.
#include "pictures/pixel_table.h"

#include <algorithm>

#include "graphics/ge_state.h"

namespace slideconv {

// init_pixels fills both tables together: WqColors with the colours of map 0, TeskPixels with
// indexes into WqColors, entry 0 for white and the rest for black.
std::int32_t WqColors[256];
unsigned long TeskPixels[256];

namespace {

bool pixelsBuilt = false;

// Ink and black add up and stop at 255: 200 and 100 give 0, not a negative value.
int component(int ink, int black) { return 255 - std::min(ink + black, 255); }

}  // namespace

int cmyk_to_rgb(int c, int m, int y, int k) {
  const int r = component(c, k), g = component(m, k), b = component(y, k);
  if (r == 255 && g == 255 && b == 255) return kCmykWhite;
  return raster::packRgb(r, g, b);
}

int cvt_get_rgb(const GEcolor* entry) {
  if (entry->transparent) return kNoColour;
  return cmyk_to_rgb(entry->cyan, entry->magenta, entry->yellow, entry->black);
}

int ge_rgb_from_cmap(GEstate* ge, int map, int index) {
  if (ge == nullptr || ge->colormaps.maps == nullptr || ge->colormaps.count < 1)
    return index == 0 ? kWhite : 0;
  // An unknown map falls back to map 0, and an index out of range to the nearest entry: 40 in a
  // map of 16 reads entry 15.
  if (map < 0 || map >= ge->colormaps.count) map = 0;
  const GEcolormap& m = ge->colormaps.maps[map];
  if (m.count < 1 || m.entries == nullptr) return index == 0 ? kWhite : 0;
  if (index < 0) index = 0;
  if (index >= m.count) index = m.count - 1;
  return cvt_get_rgb(&m.entries[index]);
}

int extract_rgb_cmap(GEstate* ge, int map, int n, std::int32_t out[]) {
  // The caller's array must then hold 256 values. Entries the map lacks are filled with white and
  // left out of the answer.
  if (n <= 0) n = 256;
  int entries = 0;
  if (ge != nullptr && map >= 0 && map < ge->colormaps.count && ge->colormaps.maps != nullptr)
    entries = std::max(ge->colormaps.maps[map].count, 0);
  const int taken = std::min(entries, n);
  for (int i = 0; i < taken; ++i) out[i] = ge_rgb_from_cmap(ge, map, i);
  std::fill(out + taken, out + n, kWhite);
  return taken;
}

int WqGetRealPixel(int model, int a, int b, int c, int d, int maxIndex, int* out) {
  const std::int32_t colour = model == 2 ? cmyk_to_rgb(a, b, c, d) : raster::packRgb(a, b, c);
  const int last = std::min(maxIndex, 255);
  // The first match wins. A miss also answers 0, so a caller has to compare the entry itself.
  int found = 0;
  for (int i = 0; i <= last; ++i) {
    if (WqColors[i] == colour) {
      found = i;
      break;
    }
  }
  if (out != nullptr) *out = found;
  return found;
}

void init_pixels(GEstate* ge, int, int) {
  // Later changes to the colour map are not seen until the flag is cleared.
  if (pixelsBuilt) return;
  extract_rgb_cmap(ge, 0, 256, WqColors);
  int white = WqGetRealPixel(2, 0, 0, 0, 0, 255, nullptr);
  if (WqColors[white] != kWhite) {
    // Slot 2 is given up for white, and slot 1 for black below, so the two never replace each
    // other.
    WqColors[2] = kWhite;
    white = 2;
  }
  int black = WqGetRealPixel(2, 0, 0, 0, 255, 255, nullptr);
  if (WqColors[black] != 0) {
    WqColors[1] = 0;
    black = 1;
  }
  TeskPixels[0] = static_cast<unsigned long>(white);
  std::fill(TeskPixels + 1, TeskPixels + 256, static_cast<unsigned long>(black));
  pixelsBuilt = true;
}

namespace raster {

void ResetPixelTableForTesting() {
  pixelsBuilt = false;
  std::fill(std::begin(WqColors), std::end(WqColors), 0);
  std::fill(std::begin(TeskPixels), std::end(TeskPixels), 0ul);
}

}  // namespace raster

}  // namespace slideconv
