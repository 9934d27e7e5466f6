// Pages of the presentation: the slide and notes page being converted.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;

// 1 and the 1-based number of the slide (notes page) being converted, or 0
// and 0 when no slide (notes page) is.
int ppt_get_slide_index(GEstate* ge, CvtFileRec* rec, int* number);
int ppt_get_notes_index(GEstate* ge, CvtFileRec* rec, int* number);

}  // namespace slideconv
