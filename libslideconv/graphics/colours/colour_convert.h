// The washed-out (faded) form of a colour-map entry used for ghosted drawing; the HSV conversion
// and the washed-out colour itself are the runtime's (runtime/colour_washout.h).
#pragma once

#include "runtime/colour_washout.h"
#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
using ::GEcolor;

using ::GetWashoutColor;
using ::hsv_to_rgb;
using ::rgb_to_hsv;
void grWashoutColor(GEstate* ge, int map, int i, GEcolor* out);

}  // namespace slideconv
