// Embedded objects. The storages and their charts are least bodies until they are converted: no
// object is read, so no chart reaches a placeholder.
#include "convert/embedded_objects.h"

#include "convert/container_handlers.h"
#include "convert/conv_state.h"
#include "graphics/cvt_file_rec.h"

namespace slideconv {

int doExObjRefAtom(GEstate*, CvtFileRec* rec, int objectId) {
  pptConvState* cs = rec ? convState(rec) : nullptr;
  if (cs == nullptr) return 0;
  cs->object_ref = objectId;
  cs->flags |= kConvObjectPending;
  return 0;
}

int pptStartExEmbed(GEstate*, CvtFileRec*) { return 0; }
int pptEndExEmbed(GEstate*, CvtFileRec*) { return 0; }
int ppt_handle_chart97(GEstate*, CvtFileRec*, int) { return 1; }

}  // namespace slideconv
