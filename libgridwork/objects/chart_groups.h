// Sending chart data to the graphics engine.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Sends one group's current data of the chart to the graphics engine.
void ssUpdateChartGroup(SSContext* ctx, uint32_t chartId, int group);

}  // namespace gridwork
