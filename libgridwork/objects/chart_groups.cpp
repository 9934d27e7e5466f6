// Chart groups. Until the chart objects and the graphics engine's chart
// calls land there is no engine to send a group to: this least body does
// nothing.
#include "objects/chart_groups.h"

namespace gridwork {

__attribute__((weak)) void ssUpdateChartGroup(SSContext*, uint32_t, int) {}

}  // namespace gridwork
