// Lookups over the import state (see import_lookups.h).
#include "reader/import_lookups.h"

#include "records/picture_records.h"
#include "records/ppt_info.h"

namespace slideconv {

// Answers questions about the current import from the global `ppt`, which must be set before a
// call; nothing here changes it.
int pptGetPrevCType() { return ppt->prevContainerType; }

int pptGetProcessState() { return ppt->processState; }

// Object ids 2 and 3 both give index 0, as processExOleObjAtom stores at id / 2 - 1.
int ppt_pict_id(int index) {
  if (index < 0 || index >= ppt->pictureIdCount || !ppt->pictureIds) return 0;
  return ppt->pictureIds[static_cast<std::size_t>(index)];
}

pptOleObj* pptGetOleObjAtomFromList(int objectId) {
  for (int i = 0; i < ppt->oleObjects.number_of_elements(); ++i) {
    auto* obj = static_cast<pptOleObj*>(ppt->oleObjects.element(i));
    if (obj != nullptr && obj->objectId == objectId) return obj;
  }
  return nullptr;
}

}  // namespace slideconv
