// Bounds and expanded bounds of Things: the two cached rectangles every Thing keeps. They are
// valid after calcExtents and after shiftThing, stale after any other change of geometry.
#pragma once

namespace slideconv {

struct GEstate;
struct GEbox;
struct Thing;

int calcExtents(GEstate* ge, Thing* t);
void tExtent(GEstate* ge, Thing* t, GEbox* out);
GEbox* unionVector(GEstate* ge, const GEbox* a, const GEbox* b, GEbox* out);

}  // namespace slideconv
