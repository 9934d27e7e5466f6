// Washed-out colours of a colour map. See colour_convert.h.
#include "graphics/colours/colour_convert.h"

#include "graphics/colours/colormap.h"
#include "graphics/ge_state.h"

namespace slideconv {

void grWashoutColor(GEstate* ge, int map, int i, GEcolor* out) {
  *out = GEcolor{};
  if (map < 0 || map >= ge->colormaps.count) return;
  const GEcolormap& m = ge->colormaps.maps[map];
  if (i >= 0 && i < m.count) GetWashoutColor(&m.entries[i], out);
}

}  // namespace slideconv
