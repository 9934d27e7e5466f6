// Loading a whole palette of RGB colours into a colour map, as picture readers do with the palette
// of an 8-bit picture. Entries are named "Color0", "Color1", ... in load order.
#include <string>

#include "graphics/colours/colormap.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"

namespace slideconv {

namespace {

// The map a palette goes into: a new one, or the last one (made when there is none).
int targetMap(GEstate* ge, CvtFileRec* rec, int newMap) {
  if (newMap || ge->colormaps.count == 0) return MakeNewCmap(ge, rec) - 1;
  return ge->colormaps.count - 1;
}

int loadPalette(GEstate* ge, CvtFileRec* rec, const std::uint8_t* reds, const std::uint8_t* greens,
                const std::uint8_t* blues, int n, int newMap, int firstTransparent,
                const std::uint8_t* transparencies) {
  const int map = targetMap(ge, rec, newMap);
  // The first name is the translation of "Color0"; later numbers replace its last character.
  std::string name = XLT("Color0");
  const std::string stem = name.empty() ? name : name.substr(0, name.size() - 1);
  for (int k = 0; k < n; ++k) {
    if (k > 0) name = stem + std::to_string(k);
    const int transparent =
        transparencies ? transparencies[k] & 1 : (k == 0 ? firstTransparent : 0);
    LoadRGBCmapEntry(ge, rec, map, 0, reds[k], greens[k], blues[k], transparent, name.c_str());
  }
  return map;
}

}  // namespace

int CmapperfromRGB(GEstate* ge, CvtFileRec* rec, const std::uint8_t* reds,
                   const std::uint8_t* greens, const std::uint8_t* blues, int n, int newMap,
                   int transparent) {
  return loadPalette(ge, rec, reds, greens, blues, n, newMap, transparent, nullptr);
}

int NewCmapperfromRGB(GEstate* ge, CvtFileRec* rec, const std::uint8_t* reds,
                      const std::uint8_t* greens, const std::uint8_t* blues, int n, int newMap,
                      const std::uint8_t* transparencies) {
  return loadPalette(ge, rec, reds, greens, blues, n, newMap, 0, transparencies);
}

}  // namespace slideconv
