// The Java thin client's per-window pool information. No window carries
// Java client information until the client bridge makes it, so there is
// nothing to rebuild yet.
#include "model/java_client/java_pool_sizes.h"

namespace gridwork {

void JavaResetPoolSizes(SSContext*) {}

}  // namespace gridwork
