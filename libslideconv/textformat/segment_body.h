// The common loop of segment bodies as the kind readers use it, and the path arrays of Things
// being read: appending an empty path and dropping one again.
#pragma once

#include "graphics/ge_attrs.h"
#include "graphics/thing.h"
#include "textformat/reader_state.h"

namespace slideconv {

struct GEstate;
struct CvtFileRec;

namespace grtext {

// Appends a zeroed path to the Thing's path array; answers its index.
int appendPath(GEstate* ge, Thing* t);
// Frees path `index` and closes the gap.
void removePath(GEstate* ge, Thing* t, int index);
// Whether a kind's paths are checked for repeated points.
bool checksRepeats(const Thing* t);

// A rectangle's or ellipse's child text box while its segment is read: once CTXT has started
// it, the attributes in force before it are restored at the segment's end.
struct ChildBox {
  bool started = false;
  GEattrs saved{};
};

// One token of a segment body (`child` null for kinds without a child text box).
void bodyToken(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, ChildBox* child, TokClass c);
// Tokens of the body until the segment ends or the document does.
void readBody(GEstate* ge, Thing* t, CvtFileRec* rec, int* status, ChildBox* child);

}  // namespace grtext

}  // namespace slideconv
