// Font access. Least bodies until the rasteriser brings the font runtime: no
// display is opened, so there is nothing to close.
#include "pictures/font_access.h"

namespace slideconv {

void cvtInitFonts(CvtFileRec*) {}

void cvt_close_font_cache(GEstate*, CvtFileRec*) {}

}  // namespace slideconv
