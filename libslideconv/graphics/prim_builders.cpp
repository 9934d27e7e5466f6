// Primitive builders. See prim_builders.h.
#include "graphics/prim_builders.h"

#include "graphics/ge_state.h"

namespace slideconv {

Thing* makePrim(GEstate* ge, ThingKind kind) { return makeThing(ge, kind, &ge->def_attrs); }

}  // namespace slideconv
