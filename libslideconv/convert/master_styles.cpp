// Master text styles, applied when the main master ends. Least body until
// master styles are converted.
#include "convert/container_handlers.h"

namespace slideconv {

int pptEndMainMaster(GEstate*, CvtFileRec*) { return 0; }

}  // namespace slideconv
