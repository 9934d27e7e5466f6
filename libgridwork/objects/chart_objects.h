// Chart objects as objects: whether a chart shows in some window, the
// repaint of the charts whose image changed, the closing of their tasks and
// the notice that a chart's data went obsolete.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSObject;

// 1 when the object is on screen in some window; the active window is
// current again afterwards.
int ssChartVisibleOnScreen(SSContext* ctx, SSObject* object);
// Repaints, in every window, the charts marked for redrawing with what
// they damaged above them, then the selection marks (markFlag: in every
// window). The redraw marks stay for the next redisplay pass.
void ssRedispAllObsoleteCharts(SSContext* ctx, int markFlag);
// Calls "ss_do_close_chart$" for every chart object and marks each closed
// (no task, open state 0), whatever the macro answers.
void SSCloseAllChartObjs(SSContext* ctx);
// The Java client's note that the object's chart must be drawn again.
void ssChartNoteObsoleteForJava(SSContext* ctx, SSObject* object);
// The dependency grid's notice that the chart's data went obsolete: the
// chart record is marked once, and with automatic chart updates the Java
// client is told. Installed into the grid at load time.
void BksGraph(SSContext* ctx, uint32_t chartId);

}  // namespace gridwork
