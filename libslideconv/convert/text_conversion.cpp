// Text conversion: the text containers of both formats. Least bodies until
// text is converted.
#include "convert/container_handlers.h"

namespace slideconv {

int pptStartOETxInfo(GEstate*, CvtFileRec*) { return 0; }
int pptEndOETxInfo(GEstate*, CvtFileRec*) { return 0; }
int pptStartText(GEstate*, CvtFileRec*) { return 0; }
int pptEndText(GEstate*, CvtFileRec*) { return 0; }
int pptStartPowerText(GEstate*, CvtFileRec*) { return 0; }
int pptEndPowerText(GEstate*, CvtFileRec*) { return 0; }
int pptStartMasterText(GEstate*, CvtFileRec*) { return 0; }
int pptEndMasterText(GEstate*, CvtFileRec*) { return 0; }
int pptStartClientTextbox(GEstate*, CvtFileRec*) { return 0; }
int pptEndClientTextbox(GEstate*, CvtFileRec*, int) { return 0; }

}  // namespace slideconv
