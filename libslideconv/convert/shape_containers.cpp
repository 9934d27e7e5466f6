// Shape containers and groups of both formats. Least bodies until shapes are
// converted.
#include "convert/container_handlers.h"

namespace slideconv {

int pptStartPPDrawing(GEstate*, CvtFileRec*) { return 0; }
int pptEndPPDrawing(GEstate*, CvtFileRec*) { return 0; }
int pptStartOEGroup(GEstate*, CvtFileRec*) { return 0; }
int pptEndOEGroup(GEstate*, CvtFileRec*) { return 0; }
int pptStartOEShape(GEstate*, CvtFileRec*, int) { return 0; }
int pptEndOEShape(GEstate*, CvtFileRec*) { return 0; }
int pptStartDggContainer(GEstate*, CvtFileRec*) { return 0; }
int pptEndDggContainer(GEstate*, CvtFileRec*) { return 0; }
int pptStartSpgrContainer(GEstate*, CvtFileRec*) { return 0; }
int pptEndSpgrContainer(GEstate*, CvtFileRec*) { return 0; }
int pptStartSpContainer(GEstate*, CvtFileRec*) { return 0; }
int pptEndSpContainer(GEstate*, CvtFileRec*) { return 0; }
int pptStartSolverContainer(GEstate*, CvtFileRec*) { return 0; }
int pptEndSolverContainer(GEstate*, CvtFileRec*) { return 0; }
int pptStartClientData(GEstate*, CvtFileRec*) { return 0; }
int pptEndClientData(GEstate*, CvtFileRec*) { return 0; }

}  // namespace slideconv
