// The conversion's container handlers: pptStart<Name> before a container's
// children and pptEnd<Name> after them, for the containers of
// records/record_types.def. Each takes the graphics state and the building
// conversion record, some a third value (the container's instance or type),
// and answers 0, which the reader does not use. Each lives in the file of the
// conversion family that owns it.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;

#define PPT_START_PLAIN(name) int pptStart##name(GEstate* ge, CvtFileRec* rec);
#define PPT_START_INSTANCE(name) int pptStart##name(GEstate* ge, CvtFileRec* rec, int instance);
#define PPT_END_PLAIN(name) int pptEnd##name(GEstate* ge, CvtFileRec* rec);
#define PPT_END_TYPE(name) int pptEnd##name(GEstate* ge, CvtFileRec* rec, int type);
#define PPT_CONTAINER(type, name, start, end) PPT_START_##start(name) PPT_END_##end(name)
#include "records/record_types.def"
#undef PPT_START_PLAIN
#undef PPT_START_INSTANCE
#undef PPT_END_PLAIN
#undef PPT_END_TYPE

}  // namespace slideconv
