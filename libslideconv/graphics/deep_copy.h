// Deep copies of Things and of what a copy needs besides: image data, build information, the
// link and embed records a copied inset refers to. Copies are new Things in no group; apart from
// the members of a shallow GROUP copy they share no block with their source.
#pragma once

#include "graphics/thing.h"

namespace slideconv {

struct GEstate;
struct GEinsetinfo;

// A new Thing equal to t. deep: group members and placeholder content are copied too;
// newColourMaps: a copied image gets a copy of its colour map; keepIds: the copy keeps the part
// id, else it takes the state's next one; copyReferences: a copied inset gets its own link or
// embed record. Null when there is no memory.
Thing* tCopy(GEstate* ge, const Thing* t, int deep, int newColourMaps, int keepIds,
             int copyReferences);
int copyImageData(GEstate* ge, const GEimage* src, GEimage* dst);
int gCopyBuildInfo(GEstate* ge, GEbuildinfo* dst, const GEbuildinfo* src);
void grCopyInsetObjectInfo(GEstate* ge, GEinsetinfo* dst, const GEinsetinfo* src);
// The new element's index, or -1 for an index outside the list or no memory.
int gCopyLink(GEstate* ge, int index);
int gCopyEmbed(GEstate* ge, int index);

}  // namespace slideconv
