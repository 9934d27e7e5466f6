// The dependency grid. Only the idle-time clean-up is present so far; with no
// range records it has nothing to rebuild.
#include "formula/dependency_grid.h"

namespace gridwork {

void ssCleanUpRngHash(SSContext*) {}

}  // namespace gridwork
