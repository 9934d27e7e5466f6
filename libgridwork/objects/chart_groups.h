// Sending chart data to the graphics engine.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Sends one group's current data of the chart to the graphics engine
// (objects/chart_send.cpp): 1 when sent or skipped for an object locked
// by a dialog, 0 when the group has no series.
int ssUpdateChartGroup(SSContext* ctx, uint32_t chartId, int group);

}  // namespace gridwork
