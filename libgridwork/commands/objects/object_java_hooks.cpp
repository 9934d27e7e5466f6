// Least body of the Java client's object notice until the client lands
// (model/java_client/): no window serves a client yet, so there is no one
// to tell. Weak, so that the client's own body wins.
#include "model/java_client/java_followups.h"

namespace gridwork {

__attribute__((weak)) void SSJavaUpdateObjectInfo(SSContext*, const char*, SSObject*, int) {}

}  // namespace gridwork
