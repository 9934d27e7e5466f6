// Chart updates at the display pass and before a chart object is used.
#include "objects/chart_updates.h"

#include "formula/eval/evaluator.h"
#include "host/interpreter.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "objects/chart_defs.h"
#include "objects/chart_objects.h"
#include "objects/chart_record.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"

namespace gridwork {
namespace {

// Brings charts up to date in two steps: the hidden formulas of a chart's groups are recomputed,
// which sends their data to the graphics engine, and then the chart's task is asked by macro to
// redraw. A formula lies on the chart plate at the group's number as column and the chart's row.
// draw_one does both steps for one chart and marks its object kRedraw; DrawGraphs runs it over the
// chart list, while the other entry points serve a single chart. A record with task id 0 sends
// nothing.
bool updateAll(const SSContext* ctx) {
  return (ctx->docGlobals->options & docopt::kRedrawAllCharts) != 0;
}

bool batchMode(const SSContext* ctx) { return ctx->startup.batch != 0 || ctx->curWin == nullptr; }

}  // namespace

int DrawGroup(SSContext* ctx, uint32_t, SSChart* chart, int column, int force) {
  // The indicator is shared by all groups and set by the graph function during calculation.
  // Without this reset, a 1 left by an earlier group would be taken for this one's.
  ctx->calls.chartSent = 0;
  const uint32_t cell = GetCell(ctx, column, chart->row, kChartPlate);
  if (cell == 0) return 0;
  if ((CellPtr(ctx, cell)->flags & cellflag::kObsolete) == 0 && force == 0) return 0;
  CalcCell(ctx, cell, column, chart->row, kChartPlate);
  return ctx->calls.chartSent;
}

int draw_one(SSContext* ctx, uint32_t id, SSChart* chart) {
  if (chart->taskId == 0) return 0;
  const int force = updateAll(ctx) ? 1 : 0;
  bool sent = false;
  // The group array may change under a recomputation: read it again each time.
  for (int32_t i = 0; i < chart->groupCount; ++i)
    if (DrawGroup(ctx, id, chart, chart->groups[i].number, force) != 0) sent = true;
  // When no group was sent, the task is not called and kRedraw is not set. With three groups of
  // which only the second has an obsolete cell, the calls return 0, 1 and 0, and the chart goes on
  // to the macro.
  if (!sent) return 0;
  SSObject* object = GetNamedObj(ctx, chart->name);
  // The data has already gone to the engine, so the answer is 1 even though there is no object to
  // redraw.
  if (object == nullptr) return 1;
  SSSetObjUpdate(ctx, object->name);
  SetCurSSTask(ctx);
  MoxData task = WqMakeIntData(object->childTaskId);
  MoxData name = WqMakeStrData(-1, chart->name);
  MoxData open = WqMakeIntData(object->openState);
  MoxData result = 0;
  const int32_t code = MoxCallByName("ss_update_chart$", &result, 3, task, name, open);
  if (code != 0) ssShowMacroError(ctx, code, result);
  for (MoxData v : {task, name, open, result})
    if (v != 0) WqFreeData(v);
  // The flags change whether or not the macro failed: an error is shown, but the object still
  // counts as updated and due for repaint.
  object->flags &= ~objflag::kUpdateRequested;
  object->flags |= objflag::kRedraw;
  return 1;
}

void DrawGraphs(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr) return;
  bool drawn = false;
  const auto list = static_cast<uint32_t>(g->handles[handle::kCharts]);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    SSChart* chart = ChartRec(ctx, id);
    if (chart == nullptr || chart->name == nullptr) continue;
    SSObject* object = GetNamedObj(ctx, chart->name);
    // Charts skipped here keep their obsolete mark, so a chart locked by a dialog is taken up by a
    // later pass once the lock is gone.
    if (object == nullptr || (object->flags & objflag::kDialogLocked) || chart->taskId == 0 ||
        (!updateAll(ctx) && chart->obsolete == 0))
      continue;
    if (chart->obsolete != 0) ssChartNoteObsoleteForJava(ctx, object);
    if (updateAll(ctx) || ssChartVisibleOnScreen(ctx, object)) {
      // The mark is cleared before the recomputation. If BksGraph reports the chart again while
      // its cells are calculated, the new mark survives; clearing afterwards would lose it.
      chart->obsolete = 0;
      if (draw_one(ctx, id, chart) != 0) drawn = true;
    } else {
      // The obsolete mark stays at 1 beside the deferred flag, so later passes look at the chart
      // again and ssVfyChartUpdateNow also finds it due.
      object->flags |= objflag::kChartUpdateDeferred;
    }
  }
  // One repaint follows the whole loop, since it covers every window and sheet by itself.
  if (drawn) ssRedispAllObsoleteCharts(ctx, 1);
  // Cleared last because the loop and draw_one both read the option, the latter to force cells
  // that are not obsolete.
  g->options &= ~docopt::kRedrawAllCharts;
}

int ssVfyChartUpdateNow(SSContext* ctx, SSObject* object) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (g == nullptr || object == nullptr ||
      (g->options & (docopt::kAutoChartUpdate | docopt::kRedrawAllCharts)) == 0)
    return 0;
  const uint32_t id = ssGetGidFromName(ctx, object->name);
  SSChart* chart = ChartRec(ctx, id);
  if (chart == nullptr) return 0;
  // Either sign is enough: changed data or an update put off while the chart was on no screen.
  if (chart->obsolete == 0 && (object->flags & objflag::kChartUpdateDeferred) == 0) return 0;
  chart->obsolete = 0;
  const bool quiet = batchMode(ctx);
  if (!quiet) SSStatusMessage(ctx, XLT("Updating charts..."));
  draw_one(ctx, id, chart);
  // Both flags change whatever draw_one returned, so a chart with nothing to send is no longer
  // deferred but is still repainted.
  object->flags &= ~objflag::kChartUpdateDeferred;
  object->flags |= objflag::kRedraw;
  if (!quiet) SSStatusMessage(ctx, "");
  return 1;
}

void ssVfyChartUpdate(SSContext* ctx, SSObject* object) { ssVfyChartUpdateNow(ctx, object); }

int SSUpdateChartObject(SSContext* ctx, const char* name) {
  if (GetNamedObj(ctx, name) == nullptr) return 0;
  const uint32_t id = ssGetGidFromName(ctx, name);
  SSChart* chart = ChartRec(ctx, id);
  if (chart == nullptr) return 0;
  // The obsolete mark is neither tested nor cleared here. draw_one still recomputes only obsolete
  // group cells unless the redraw-all option is set, and its result does not affect the 1
  // returned.
  draw_one(ctx, id, chart);
  return 1;
}

int SSSetChartTaskId(SSContext* ctx, const char* name, int32_t value) {
  const SSDocGlobals* g = ctx->docGlobals;
  const auto list = static_cast<uint32_t>(g != nullptr ? g->handles[handle::kCharts] : 0);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    SSChart* chart =
        ChartRec(ctx, static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr)));
    if (chart != nullptr && chart->name != nullptr && name != nullptr && streq(chart->name, name)) {
      // Setting 0 makes both DrawGraphs and draw_one pass over the chart until another value is
      // stored.
      chart->taskId = value;
      return 1;
    }
  }
  return 0;
}

}  // namespace gridwork
