// Headers, footers and fields. Least bodies until they are converted.
#include "convert/headers_footers.h"

#include "convert/container_handlers.h"

namespace slideconv {

int pptStartHeadersFooters(GEstate*, CvtFileRec*, int) { return 0; }
int pptEndHeadersFooters(GEstate*, CvtFileRec*) { return 0; }
int doHeadersFootersAtom(GEstate*, CvtFileRec*, const PSR_HeadersFootersAtom*) { return 0; }
int doCString(GEstate*, CvtFileRec*, const char*, int, int, int) { return 0; }
int doSlideNumberMCAtom(GEstate*, CvtFileRec*) { return 0; }
int doDateTimeMCAtom(GEstate*, CvtFileRec*) { return 0; }
int doGenericDateMCAtom(GEstate*, CvtFileRec*) { return 0; }
int doHeaderMCAtom(GEstate*, CvtFileRec*) { return 0; }
int doFooterMCAtom(GEstate*, CvtFileRec*) { return 0; }

}  // namespace slideconv
