// Least bodies (weak) of what the objects ask of embedded documents and
// charts, until that work lands: charts keep no cached copy.
#include "objects/redraw_calls.h"

#include "objects/object_hits.h"
#include "objects/sheet_object.h"

namespace gridwork {

__attribute__((weak)) void GraphObjRelease(SSContext*, int) {}
__attribute__((weak)) int SSCacheDestroyGid(SSContext*, int) { return 0; }

// Opening for editing: nothing opens.
__attribute__((weak)) void ssDoOpenInsetObject(SSContext*, SSObject*, int) {}

}  // namespace gridwork
