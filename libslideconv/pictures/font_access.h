// Font access of the presentation conversion: the display named in the
// building record opened for fonts while the template is made, and closed when
// the import ends.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;

void cvtInitFonts(CvtFileRec* rec);
void cvt_close_font_cache(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
