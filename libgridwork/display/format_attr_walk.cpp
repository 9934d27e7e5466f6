// The walk over the format tables' attribute indexes. No sheet carries row or
// column formats until the formatting work makes them, so there is nothing
// to visit yet.
#include "display/format_attr_walk.h"

namespace gridwork {

void ssForEachFormatAttrDex(SSContext*, int, SSAttrDexVisitor, void*) {}

}  // namespace gridwork
