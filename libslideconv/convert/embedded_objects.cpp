// Embedded objects. Least bodies until they are converted.
#include "convert/container_handlers.h"

namespace slideconv {

int pptStartExEmbed(GEstate*, CvtFileRec*) { return 0; }
int pptEndExEmbed(GEstate*, CvtFileRec*) { return 0; }

}  // namespace slideconv
