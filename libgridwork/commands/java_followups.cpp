// Least bodies (weak, so that the real service wins once it lands) of the Java client's follow-ups (see java_followups.h).
#include "commands/java_followups.h"

namespace gridwork {

__attribute__((weak)) void SSJVSmallHammer(SSContext* /*ctx*/) {}
__attribute__((weak)) void SSJVBigHammer(SSContext* /*ctx*/, int /*full*/, const char* /*text*/) {}
__attribute__((weak)) void SSJVReportObjects(SSContext* /*ctx*/) {}
__attribute__((weak)) void SSJVSetCurview(SSContext* /*ctx*/) {}
__attribute__((weak)) void ssJavaSelectionNotify(SSContext* /*ctx*/) {}

}  // namespace gridwork
