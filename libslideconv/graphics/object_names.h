// Names of user-defined objects (the document palette of reusable parts). A name of digits only,
// the empty name too, becomes "part" and its digits; a name another object holds gains one plus
// sign after another until it is free. The entry owns its name (gloc); renaming replaces it.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct GEuserobject;

// 1 and the holder's index when a user-defined object has the name; 0 for a length below 1.
int udo_name_in_use(GEstate* ge, const TXStr* name, int length, int* index);
// 1 when each of the count characters, as an 8-bit character, is a decimal digit.
int all_digits(GEstate* ge, const TXStr* s, int count);
// Makes the entry's name unique; answers 0.
int geVerifyPNameCollision(GEstate* ge, GEuserobject* entry);

}  // namespace slideconv
