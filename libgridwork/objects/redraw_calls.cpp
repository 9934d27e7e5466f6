// The least body (weak) of what the objects ask of embedded documents, until
// that work lands.
#include "objects/redraw_calls.h"

#include "objects/object_hits.h"
#include "objects/sheet_object.h"

namespace gridwork {

// Opening for editing: nothing opens.
__attribute__((weak)) void ssDoOpenInsetObject(SSContext*, SSObject*, int) {}

}  // namespace gridwork
