// Headers, footers and fields. Least bodies until they are converted.
#include "convert/container_handlers.h"

namespace slideconv {

int pptStartHeadersFooters(GEstate*, CvtFileRec*, int) { return 0; }
int pptEndHeadersFooters(GEstate*, CvtFileRec*) { return 0; }

}  // namespace slideconv
