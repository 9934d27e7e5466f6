// Colour schemes of the presentation and the colours that refer to them: a scheme's eight
// colours become colour-map entries in the 30-word scheme of the template, the title master or
// the slide they belong to, and a presentation colour (RGB or a scheme index) becomes a
// colour-map index.
#pragma once

#include "records/shape_records.h"

namespace slideconv {

inline constexpr int kSchemeColors = 8;
inline constexpr int kRgbIndex = 254;  // the index byte of an explicit RGB colour

// `parentType` is the record type of the container that held the scheme;
// `firstUse` is 1 while the scheme in use has not been converted yet.
int doColorSchemeAtom(GEstate* ge, CvtFileRec* rec, const PSR_GrColorAtom* colors, int parentType,
                      int firstUse);
// The colour-map index of a scheme colour (0 to 7) of the current page's scheme when it has its
// own, else the template's; other indices give the default fill foreground colour.
int get_cscheme_color(GEstate* ge, CvtFileRec* rec, int index);
// The colour-map index of a presentation colour.
int ppt_get_color(GEstate* ge, CvtFileRec* rec, const PSR_GrColorAtom* color);
// An RGB colour of colour map 0, reused when it is there.
int ppt_rgb_color(GEstate* ge, CvtFileRec* rec, int red, int green, int blue, int transparent);
// 1 once the colour scheme in use has been applied.
int ppt_scheme_found();

}  // namespace slideconv
