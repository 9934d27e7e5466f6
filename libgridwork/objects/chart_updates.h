// Bringing charts up to date: their obsolete hidden formulas recomputed
// (which sends the groups to the graphics engine), then the chart's task
// asked to redraw through "ss_update_chart$" (child task, name, open state).
// Charts on no screen are deferred until they are needed.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSChart;
struct SSObject;

// Every chart that is obsolete (all with the redraw-all flag, which it
// clears): drawn when visible in some window, else deferred.
void DrawGraphs(SSContext* ctx);
// 1 when a group of the chart went to the graphics engine and the chart's
// task was asked to redraw; 0 for a chart with task id 0.
int draw_one(SSContext* ctx, uint32_t id, SSChart* chart);
// The chart-data-sent indicator after recomputing the group cell at the
// column (only an obsolete one unless forced); 0 without a cell.
int DrawGroup(SSContext* ctx, uint32_t id, SSChart* chart, int column, int force);
// Brings the object's chart up to date before its image or data is used,
// when it is obsolete or was deferred; 1 when it did.
int ssVfyChartUpdateNow(SSContext* ctx, SSObject* object);
// Brings the named chart up to date whether or not its data changed; 0
// when no object or no chart record has the name.
int SSUpdateChartObject(SSContext* ctx, const char* name);
// Sets the named chart's task id (0: its data is not sent); 0 when no chart
// record has the name.
int SSSetChartTaskId(SSContext* ctx, const char* name, int32_t value);

}  // namespace gridwork
