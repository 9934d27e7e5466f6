// What model text needs of the rasteriser: its foreground pixel and the drawing of a text object
// into the drawing area of the state's display values.
#pragma once

struct WqText;

namespace slideconv {

struct GEstate;

// The foreground pixel of text drawn in the display's foreground.
unsigned long WqGetForegroundPixel();
// Draws the text into the display area; a display error is disposed of, never passed on.
char* geDispTx(GEstate* ge, WqText* text);

}  // namespace slideconv
