// The built-in colour maps: the 48-colour document palette, the 256-entry default image map, the
// 252-colour cube and the grey ramp, and the shared naming buffer Clr through which the cube and
// ramp name their entries. The palette must stay exactly as it is: the writer leaves the colour-map
// section out when map 0 equals a freshly built palette.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;

inline constexpr int kDefaultPaletteSize = 48;

// "Color" followed by eleven blanks; ClrP points just behind the word.
extern char Clr[17];
extern char* ClrP;

int colormapInit(GEstate* ge);
void mlWqColormap(GEstate* ge, CvtFileRec* rec);
void initDefaultMapWithDefaults(GEstate* ge);
void mlLoadWqImDefCmap(GEstate* ge, CvtFileRec* rec, int map);
void MakeVanillaCmap(GEstate* ge, CvtFileRec* rec);
void MakeGrayMap(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
