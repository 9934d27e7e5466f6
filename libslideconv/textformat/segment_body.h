// Path arrays of Things being read: appending an empty path and dropping one again.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;

namespace grtext {

// Appends a zeroed path to the Thing's path array; answers its index.
int appendPath(GEstate* ge, Thing* t);
// Frees path `index` and closes the gap.
void removePath(GEstate* ge, Thing* t, int index);
// Whether a kind's paths are checked for repeated points.
bool checksRepeats(const Thing* t);

}  // namespace grtext

}  // namespace slideconv
