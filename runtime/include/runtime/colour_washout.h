// Integer HSV conversion of 8-bit RGB colours and the washed-out (faded) form of a palette colour,
// used for ghosted drawing and for the embossed highlight of text. Pure functions of their
// arguments; the graphics model uses them from here.
#pragma once

#include "runtime/api.h"
#include "runtime/ge_records.h"

extern "C" {

// Hue on a circle of 255 (42 a sixth), saturation and value 0 to 255.
RT_API void rgb_to_hsv(int r, int g, int b, int* h, int* s, int* v);
RT_API void hsv_to_rgb(int h, int s, int v, int* r, int* g, int* b);
// The colour three quarters of the way to white, as CMYK with half the common part in black.
RT_API void GetWashoutColor(const GEcolor* entry, GEcolor* out);

}  // extern "C"
