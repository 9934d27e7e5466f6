// Model text's calls of the rasteriser, each through its slot (raster_hooks.h); an empty slot
// gives pixel 0 and draws nothing.
#include "graphics/text/raster_hooks.h"

namespace slideconv {

namespace {
constinit GERasterHooks hooks{};
}  // namespace

GERasterHooks& geRasterHooks() { return hooks; }

unsigned long WqGetForegroundPixel() { return hooks.foregroundPixel ? hooks.foregroundPixel() : 0; }

char* geDispTx(GEstate* ge, WqText* text) {
  return hooks.dispTx ? hooks.dispTx(ge, text) : nullptr;
}

}  // namespace slideconv
