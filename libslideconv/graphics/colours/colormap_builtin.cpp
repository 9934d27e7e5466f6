// The built-in colour maps. See colormap_builtin.h.
#include "graphics/colours/colormap_builtin.h"

#include <algorithm>
#include <cstdio>

#include "graphics/colours/colormap.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"

namespace slideconv {

// Fills colour maps with fixed sets of entries: the document palette, the default image map, an
// RGB cube and a grey ramp. Each set is appended entry by entry through the loaders, so its
// indices start at 0 only in an empty map, and names already taken there get a suffix. The cube
// and the ramp write each number behind the word in this shared buffer, which keeps the last name
// afterwards.
char Clr[17] = "Color           ";
char* ClrP = Clr + 5;

namespace {

// Inks run from 0 to 255. The number in a shade's name is the percentage left without the added
// ink: "Grey 95" has 5% of 255, rounded to 13.
struct PaletteEntry {
  const char* name;
  std::uint8_t c, m, y, k, transparent;
};

// The shades of red, green and blue add the complementary ink; those of yellow, magenta and cyan
// add black.
constexpr PaletteEntry kPalette[kDefaultPaletteSize] = {
    {"Transparent", 0, 0, 0, 0, 1},
    {"Black", 0, 0, 0, 255, 0},
    {"White", 0, 0, 0, 0, 0},
    {"Grey 95", 0, 0, 0, 13, 0},
    {"Grey 87", 0, 0, 0, 33, 0},
    {"Grey 75", 0, 0, 0, 64, 0},
    {"Grey 50", 0, 0, 0, 128, 0},
    {"Red", 0, 255, 255, 0, 0},
    {"Red 95", 13, 255, 255, 0, 0},
    {"Red 87", 33, 255, 255, 0, 0},
    {"Red 75", 64, 255, 255, 0, 0},
    {"Red 50", 128, 255, 255, 0, 0},
    {"Green", 255, 0, 255, 0, 0},
    {"Green 95", 255, 13, 255, 0, 0},
    {"Green 87", 255, 33, 255, 0, 0},
    {"Green 75", 255, 64, 255, 0, 0},
    {"Green 50", 255, 128, 255, 0, 0},
    {"Blue", 255, 255, 0, 0, 0},
    {"Blue 95", 255, 255, 13, 0, 0},
    {"Blue 87", 255, 255, 33, 0, 0},
    {"Blue 75", 255, 255, 64, 0, 0},
    {"Blue 50", 255, 255, 128, 0, 0},
    {"Yellow", 0, 0, 255, 0, 0},
    {"Yellow 95", 0, 0, 255, 13, 0},
    {"Yellow 87", 0, 0, 255, 33, 0},
    {"Yellow 75", 0, 0, 255, 64, 0},
    {"Yellow 50", 0, 0, 255, 128, 0},
    {"Magenta", 0, 255, 0, 0, 0},
    {"Magenta 95", 0, 255, 0, 13, 0},
    {"Magenta 87", 0, 255, 0, 33, 0},
    {"Magenta 75", 0, 255, 0, 64, 0},
    {"Magenta 50", 0, 255, 0, 128, 0},
    {"Cyan", 255, 0, 0, 0, 0},
    {"Cyan 95", 255, 0, 0, 13, 0},
    {"Cyan 87", 255, 0, 0, 33, 0},
    {"Cyan 75", 255, 0, 0, 64, 0},
    {"Cyan 50", 255, 0, 0, 128, 0},
    {"Tan", 0, 57, 131, 0, 0},
    {"Clay", 0, 74, 74, 57, 0},
    {"Brown", 30, 100, 220, 30, 0},
    {"Dark Brown", 60, 135, 190, 65, 0},
    {"Olive", 90, 65, 190, 65, 0},
    {"Light Orange", 0, 33, 255, 0, 0},
    {"Orange", 0, 90, 255, 0, 0},
    {"Dark Orange", 0, 132, 255, 0, 0},
    {"Light Purple", 31, 153, 0, 0, 0},
    {"Purple", 80, 208, 0, 15, 0},
    {"Dark Purple", 25, 126, 0, 44, 0},
};

// Levels of the 6 x 6 x 6 cube of the default image map.
constexpr int kImageLevels[6] = {0, 124, 198, 223, 239, 255};

int lastMap(GEstate* ge, CvtFileRec* rec) {
  if (ge->colormaps.count == 0) MakeNewCmap(ge, rec);
  return ge->colormaps.count - 1;
}

}  // namespace

// Map 0 must exist already, otherwise every load is refused and nothing is added.
void initDefaultMapWithDefaults(GEstate* ge) {
  for (const PaletteEntry& e : kPalette)
    loadCmapEntry(ge, 0, XLT(e.name), e.transparent, 0, e.c, e.m, e.y, e.k);
}

// The result has two meanings: the number of maps if there were some, else the index of the last
// palette entry, normally 47.
int colormapInit(GEstate* ge) {
  if (ge->colormaps.count != 0) return ge->colormaps.count;
  MakeNewCmap(ge, nullptr);
  initDefaultMapWithDefaults(ge);
  return ge->colormaps.maps[0].count - 1;
}

// Unlike colormapInit, this appends the palette even when map 0 is already filled.
void mlWqColormap(GEstate* ge, CvtFileRec* rec) {
  if (ge->colormaps.count == 0) MakeNewCmap(ge, rec);
  initDefaultMapWithDefaults(ge);
}

void mlLoadWqImDefCmap(GEstate* ge, CvtFileRec*, int map) {
  loadCmapEntry(ge, map, XLT("Transparent"), 1, 0, 0, 0, 0, 0);
  loadCmapEntry(ge, map, XLT("Black"), 0, 0, 0, 0, 0, 255);
  loadCmapEntry(ge, map, XLT("White"), 0, 0, 0, 0, 0, 0);
  char name[16];
  int entry = 3;
  for (int r : kImageLevels) {
    for (int g : kImageLevels) {
      for (int b : kImageLevels) {
        const int c = 255 - r, m = 255 - g, y = 255 - b;
        // For r, g, b = 0, 124, 198 the inks are 255, 131, 57; k is 28, which leaves 227, 103 and
        // 29. Blue runs fastest, so this is "color011".
        const int k = std::min({c, m, y}) / 2;  // half of the common part goes to black
        std::snprintf(name, sizeof name, "color%03d", entry++);
        loadCmapEntry(ge, map, XLT(name), 0, 0, c - k, m - k, y - k, k);
      }
    }
  }
  // The cube ends at 218, so 37 white entries fill the map up to 256.
  for (; entry < 256; ++entry) {
    std::snprintf(name, sizeof name, "color%03d", entry);
    loadCmapEntry(ge, map, XLT(name), 0, 0, 0, 0, 0, 0);
  }
}

void MakeVanillaCmap(GEstate* ge, CvtFileRec* rec) {
  const int map = lastMap(ge, rec);
  int n = 0;
  // Six reds, six greens and seven blues give 252 entries. Red 51, green 102, blue 84 is number 42
  // + 14 + 2 = 58. Blue stops at 252, so pure white is not among them.
  for (int r = 0; r <= 255; r += 51)
    for (int g = 0; g <= 255; g += 51)
      for (int b = 0; b <= 252; b += 42) {
        std::snprintf(ClrP, sizeof Clr - (ClrP - Clr), "%d", n++);
        LoadRGBCmapEntry(ge, rec, map, 0, r, g, b, 0, Clr);
      }
}

void MakeGrayMap(GEstate* ge, CvtFileRec* rec) {
  const int map = MakeNewCmap(ge, rec) - 1;
  for (int j = 0; j < 256; ++j) {
    std::snprintf(ClrP, sizeof Clr - (ClrP - Clr), "%d", j);
    // Black falls as j rises, so in this new map the index is the brightness: 0 is black, 200 has
    // 55 black and 255 is white.
    loadCmapEntry(ge, map, Clr, 0, 0, 0, 0, 0, 255 - j);
  }
}

}  // namespace slideconv
