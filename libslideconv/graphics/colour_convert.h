// Integer HSV conversion of 8-bit RGB colours and the washed-out (faded) form of a palette colour
// used for ghosted drawing. Pure functions of their arguments.
#pragma once

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
using ::GEcolor;

void rgb_to_hsv(int r, int g, int b, int* h, int* s, int* v);
void hsv_to_rgb(int h, int s, int v, int* r, int* g, int* b);
void GetWashoutColor(const GEcolor* entry, GEcolor* out);
void grWashoutColor(GEstate* ge, int map, int i, GEcolor* out);

}  // namespace slideconv
