// Names of the document palette of user-defined parts: each palette entry's name is made unique
// among the entries when it joins. The entry owns its name (gloc); renaming replaces the block.
#pragma once

namespace slideconv {

struct GEstate;
struct GEuserobject;

// Makes the entry's name unique: an all-digit name gets the prefix "part", then "+" is appended
// while another entry of the palette has the same name. Answers 0.
int geVerifyPNameCollision(GEstate* ge, GEuserobject* entry);

}  // namespace slideconv
