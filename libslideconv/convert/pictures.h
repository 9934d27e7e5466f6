// Pictures of shapes: the picture of a shape and the picture of its fill or line, by their
// number in the picture store.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;

int pptReadBlip(GEstate* ge, CvtFileRec* rec, int number);
// The named fill the picture became, or -1.
int pptReadFillBlip(GEstate* ge, CvtFileRec* rec, int number);

}  // namespace slideconv
