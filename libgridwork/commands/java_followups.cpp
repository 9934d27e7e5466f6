// Least bodies of the Java client's follow-ups (see java_followups.h).
#include "commands/java_followups.h"

namespace gridwork {

void SSJVSmallHammer(SSContext* /*ctx*/) {}
void SSJVBigHammer(SSContext* /*ctx*/, int /*full*/, const char* /*text*/) {}
void SSJVReportObjects(SSContext* /*ctx*/) {}
void SSJVSetCurview(SSContext* /*ctx*/) {}
void ssJavaSelectionNotify(SSContext* /*ctx*/) {}

}  // namespace gridwork
