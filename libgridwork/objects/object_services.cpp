// The least body (weak) of reading an embedded document's data until the
// embedded documents land.
#include "objects/object_services.h"

#include "objects/sheet_object.h"

namespace gridwork {

__attribute__((weak)) void ssReadInsetObj(SSContext*, SSObject*, SSObject*) {}

}  // namespace gridwork
