// Fitting an object into a rectangle: the object is scaled by one factor (the smaller of the
// width and height ratios) about its own top-left corner, which callers first move onto the
// rectangle's top-left corner. Groups, freeforms and repeated pictures are fitted this way.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

void oleScaleObject(GEstate* ge, CvtFileRec* rec, Thing* t, GEbox rect);

}  // namespace slideconv
