// Least body of the Java client's stroke notice until the client lands
// (model/java_client/): no window serves a client yet, so there is no one
// to tell. Weak, so that the client's own body wins.
#include "model/java_client/java_followups.h"

namespace gridwork {

__attribute__((weak)) void SSJavaNotifyStrokeSelectMode(SSContext*, int32_t) {}

}  // namespace gridwork
