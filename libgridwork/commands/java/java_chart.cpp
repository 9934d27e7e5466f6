// The chart image the Java client asks for (command 3000). Least body until
// the chart's drawing into an off-screen image lands: no chart image is
// made, which the client reads as "no such chart".
#include "model/java_client/java_followups.h"

namespace gridwork {

MoxData ssJavaGetChart(SSContext*, const char*) { return 0; }

}  // namespace gridwork
