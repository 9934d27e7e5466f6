// Colour changes of image colour maps: greys, intensity and brightness. The ink split after a
// change takes the whole common part into black; the document palette (map 0) keeps its greys
// out of CvtColorsToGrays.
#include <algorithm>

#include "graphics/colours/colormap.h"
#include "graphics/ge_state.h"
#include "graphics/images/image_things.h"
#include "runtime/colour_bits.h"

namespace slideconv {

namespace {

// Black takes the smallest of the three complements, so at least one of the other inks ends at 0.
// For r, g, b of 200, 100, 50 the complements are 55, 155, 205, which gives cyan 0, magenta 100,
// yellow 150 and black 55.
void setFromRgb(GEcolor& e, int r, int g, int b) {
  const int c = 255 - r, m = 255 - g, y = 255 - b;
  const int k = std::min({c, m, y});
  e.cyan = static_cast<std::uint8_t>(c - k);
  e.magenta = static_cast<std::uint8_t>(m - k);
  e.yellow = static_cast<std::uint8_t>(y - k);
  e.black = static_cast<std::uint8_t>(k);
}

template <typename Change>
void changeEntries(GEcolormap& map, Change change) {
  for (int i = 0; i < map.count; ++i) {
    GEcolor& e = map.entries[i];
    unsigned char r, g, b;
    cmyk2rgb(e.cyan, e.magenta, e.yellow, e.black, &r, &g, &b);
    int c[3] = {r, g, b};
    // Without the clamp, a channel outside 0 to 255 would wrap when setFromRgb narrows the inks to
    // bytes.
    for (int& v : c) v = std::clamp(change(v), 0, 255);
    setFromRgb(e, c[0], c[1], c[2]);
  }
}

}  // namespace

void CvtColorsToGrays(GEstate* ge, CvtFileRec*) {
  for (int m = 1; m < ge->colormaps.count; ++m) {
    GEcolormap& map = ge->colormaps.maps[m];
    for (int i = 0; i < map.count; ++i) {
      GEcolor& e = map.entries[i];
      unsigned char r, g, b;
      cmyk2rgb(e.cyan, e.magenta, e.yellow, e.black, &r, &g, &b);
      // The weights add up to 100, so grey stays within 0 to 255. For 200, 100, 50 it is 12450 /
      // 100 = 124, stored as black 131.
      const int grey = (30 * r + 59 * g + 11 * b) / 100;
      e.cyan = e.magenta = e.yellow = 0;
      e.black = static_cast<std::uint8_t>(255 - grey);
    }
  }
}

// The percentage is a change, not a level: 20 turns 200 into 240, and 220 into 264, which is
// clamped to 255.
void CvtAdjustIntensity(GEstate* ge, CvtFileRec*, int map, int percentage) {
  if (map < 0 || map >= ge->colormaps.count) return;
  changeEntries(ge->colormaps.maps[map], [&](int v) { return v * (100 + percentage) / 100; });
}

// Works on the last map in the list, which is the document palette when it is the only one.
void AdjustCmap(GEstate* ge, CvtFileRec*, int amount) {
  if (ge->colormaps.count < 1) return;
  changeEntries(ge->colormaps.maps[ge->colormaps.count - 1], [&](int v) { return v + amount; });
}

}  // namespace slideconv
