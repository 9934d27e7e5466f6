// Pictures of shapes. Least bodies until pictures are converted: a shape's picture makes no
// object and a fill picture no named fill, so such fills fall back to solid; a 95 picture
// reference draws nothing.
#include "convert/pictures.h"

namespace slideconv {

int pptReadBlip(GEstate*, CvtFileRec*, int) { return 0; }
int pptReadFillBlip(GEstate*, CvtFileRec*, int) { return -1; }
int doPictReferenceAtom(GEstate*, CvtFileRec*, pptCorePict*) { return 0; }

}  // namespace slideconv
