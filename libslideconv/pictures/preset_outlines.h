// Outlines of preset shapes in the rasteriser. A presentation shape that became a RECTANGLE keeps
// the code of its preset (the shape type plus one) and its adjust values; the outline of the code
// is laid in the 21600 x 21600 grid of the rectangle's five-point frame, x along side P0-P1 and y
// along side P0-P3, so a turned frame turns the outline with it.
#pragma once

#include "runtime/ge_records.h"

namespace slideconv {

struct GEstate;
struct Thing;

// The outline of a RECTANGLE's preset shape as a new compact path (the caller frees its arrays);
// false, with nothing made, for a plain rectangle, one with corner radii of its own, or a code
// drawn as its frame.
bool presetOutline(GEstate* ge, const Thing* t, GEpath* out);

}  // namespace slideconv
