// Embedded objects. Least bodies until they are converted: no object is read, so no chart
// reaches a placeholder.
#include "convert/embedded_objects.h"

#include "convert/container_handlers.h"

namespace slideconv {

int pptStartExEmbed(GEstate*, CvtFileRec*) { return 0; }
int pptEndExEmbed(GEstate*, CvtFileRec*) { return 0; }
int ppt_handle_chart97(GEstate*, CvtFileRec*, int) { return 1; }

}  // namespace slideconv
