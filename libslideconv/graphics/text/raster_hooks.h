// What model text needs of the rasteriser: its foreground pixel, and the display of a text object
// in the state's display rectangle. The rasteriser (pictures/raster_text.cpp) stands above the
// model, so filter/wiring.cpp installs its bodies here at load; each call goes through its slot.
#pragma once

#include "runtime/wq_text.h"

namespace slideconv {

struct GEstate;

struct GERasterHooks {
  unsigned long (*foregroundPixel)();
  char* (*dispTx)(GEstate* ge, WqText* text);
};
GERasterHooks& geRasterHooks();

// The pixel-table index of text drawn in the foreground (black).
unsigned long WqGetForegroundPixel();
// Draws the text into the display area; the error text (or null) is the caller's.
char* geDispTx(GEstate* ge, WqText* text);

}  // namespace slideconv
