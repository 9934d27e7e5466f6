// Colour schemes of the presentation: a scheme's eight colours into the
// colour map of the page or master they belong to.
#pragma once

#include "records/shape_records.h"

namespace slideconv {

inline constexpr int kSchemeColors = 8;

// `parentType` is the record type of the container that held the scheme;
// `firstUse` is 1 while the scheme in use has not been converted yet.
int doColorSchemeAtom(GEstate* ge, CvtFileRec* rec, const PSR_GrColorAtom* colors, int parentType,
                      int firstUse);

}  // namespace slideconv
