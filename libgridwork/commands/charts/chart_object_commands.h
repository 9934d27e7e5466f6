// The chart commands over chart objects: making a chart from the dragged
// area (1084, completed by 1266), finding it (1007), its data groups (1185,
// 1186), redrawing one chart or all obsolete ones (1222, 1197 and 1207),
// binding its graphics to the running task (1272) and its size for a new
// chart (1234).
//
// Between 1084 and 1266 the chart object is marked incomplete: the object
// lists and the selection lookup skip it, the lookup by name finds it.
#pragma once

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;

void SSMoxGraphInfo(SSContext* ctx, MoxData args);
void SSMoxInitChartObj(SSContext* ctx, MoxData args, MoxData chartType);
void SSMoxChartComplete(SSContext* ctx, MoxData name);
MoxData SSMoxGetChartGroupInfo(SSContext* ctx, MoxData args);
void SSMoxChartDeleteGroup(SSContext* ctx, MoxData args);
void SSMoxRedrawChart(SSContext* ctx, MoxData name);
void SSMoxUpdateCharts(SSContext* ctx);
void SSMoxSetChartGfx(SSContext* ctx, MoxData name);
MoxData SSMoxObjGetNewChartSize(SSContext* ctx, MoxData name);

}  // namespace gridwork
