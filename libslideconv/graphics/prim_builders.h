// Primitive builders for picture importers. So far only makePrim, which placeholders need.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;

// makeThing of the kind with the document's default attribute block.
Thing* makePrim(GEstate* ge, ThingKind kind);

}  // namespace slideconv
