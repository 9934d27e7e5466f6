// Colour schemes. Least body until colour schemes are converted: the colours
// are accepted and nothing is made of them yet.
#include "convert/color_schemes.h"

namespace slideconv {

int doColorSchemeAtom(GEstate*, CvtFileRec*, const PSR_GrColorAtom*, int, int) { return 0; }

}  // namespace slideconv
