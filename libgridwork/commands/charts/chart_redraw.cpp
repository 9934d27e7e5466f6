// The chart commands that read and delete a chart's data groups (1185,
// 1186) and redraw charts: one named chart laid out again in every window
// (1222), or every obsolete visible chart (1197, 1207).
#include <string>

#include "commands/charts/chart_commands.h"
#include "commands/charts/chart_object_commands.h"
#include "commands/command_table.h"
#include "commands/objects/inset_args.h"
#include "display/window_fit.h"
#include "formula/recalc/recalc.h"
#include "host/memory.h"
#include "host/texts.h"
#include "host/x11.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/messages/macro_errors.h"
#include "model/messages/message_format.h"
#include "model/messages/message_numbers.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/chart_updates.h"
#include "objects/object_lists.h"
#include "objects/object_redisplay.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

using insetargs::IntAt;
using insetargs::TextAt;

// Callers go on to use the id with no check of their own, so they rely on SSMoxAbort not returning
// when the lookup gives 0.
uint32_t chartOrAbort(SSContext* ctx, const std::string& name) {
  const uint32_t id = SSGetChartId(ctx, name.c_str());
  // The placeholder stays in the text as the catalogue gives it.
  if (id == 0) SSMoxAbort(ctx, kMsgMacroFailed, name.c_str(), XLT("Can't find Chart %s"));
  return id;
}

}  // namespace

// Reads args as chart name, group type, group name and quiet flag. The result holds the list of
// series range texts in slot 1, one per series in group order. The quiet flag covers only a
// missing group, which then gives 0; a missing chart still aborts.
MoxData SSMoxGetChartGroupInfo(SSContext* ctx, MoxData args) {
  const std::string chart = TextAt(args, 0), group = TextAt(args, 2);
  const int type = IntAt(args, 1), quiet = IntAt(args, 3);
  const uint32_t id = chartOrAbort(ctx, chart);
  const SSChartGroup* g = getGroupFromName(ctx, id, type, group.c_str());
  if (g == nullptr) {
    if (quiet != 0) return 0;
    SSMoxAbort(ctx, kMsgMacroFailed, group.c_str(), XLT("Group not found"));
  }
  MoxData series = WqMakeArray(0);
  for (int32_t i = 0; i < g->seriesCount; ++i) {
    char* text = ssSeriesRngStr(ctx, &g->series[i]);
    // A series without a range text is stored as an empty string, so index i in the list stays the
    // index of the series in the group.
    series = WqAddStrToArray(series, i, text != nullptr ? text : "");
    TaskFree(OwnerTask(ctx), text);
  }
  MoxData out = WqAddStrToArray(WqMakeArray(0), 0, "");
  out = WqAddDataToArray(out, 1, series);
  // The list is freed here even though it was just added to out, unlike the values passed to
  // WqWriteArray in genDataPtrFromGEList, which are not freed by their builder.
  WqFreeData(series);
  return out;
}

// Unlike chartOrAbort, this puts the chart's name into the message text before aborting. The undo
// step is opened and closed after the deletion has run.
void SSMoxChartDeleteGroup(SSContext* ctx, MoxData args) {
  const std::string chart = TextAt(args, 0), group = TextAt(args, 2);
  const uint32_t id = SSGetChartId(ctx, chart.c_str());
  if (id == 0) {
    const std::string text = ssFormatMessage1(XLT("Can't find Chart %s"), chart.c_str());
    SSMoxAbort(ctx, kMsgMacroFailed, chart.c_str(), text.c_str());
  }
  SSChartDeleteGroup(ctx, id, IntAt(args, 1), group.c_str());
  UndoStart(ctx, 0);
  UndoEnd(ctx);
}

void SSMoxRedrawChart(SSContext* ctx, MoxData name) {
  std::string text;
  if (!insetargs::NameOf(name, &text))
    SSMoxAbort(ctx, kMsgMacroFailed, nullptr, XLT("Unknown Object"));
  SSObject* o = GetNamedObj(ctx, text.c_str());
  if (o == nullptr) ssMoxAbortOnUnknownObject(ctx, text.c_str());
  // Set before the windows are visited, so the chart already carries the reformat mark when each
  // VfyWindow call runs.
  o->flags |= objflag::kReformat;
  // Copied after the mark is set, so the old and new states given to ssHandleRandomObjUpdate both
  // carry it.
  const SSObject before = *o;
  for (int i = 0; i < ctx->winCount; ++i) {
    // VfyWindow is given only the context, so each window has to be made current first;
    // SSResetCurWin follows once the loop is over.
    SSSetCurWin(ctx, i);
    VfyWindow(ctx);
  }
  SSResetCurWin(ctx);
  ssHandleRandomObjUpdate(ctx, &before, o, 0);
  o->flags &= ~(objflag::kReformat | objflag::kUpdateRequested);
}

void SSMoxUpdateCharts(SSContext* ctx) {
  if (ctx->docGlobals == nullptr) return;
  XmPutHourglass();
  // In this mode the recalculation has to come before DrawGraphs, so that charts are drawn from
  // current values.
  if (ctx->docGlobals->calcMode == 1) ReCalc(ctx);
  DrawGraphs(ctx);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

namespace cmdentry {
MoxData SSMoxGetChartGroupInfo(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  // The command's argument is a[1]; the gridwork:: prefix names the worker above rather than this
  // wrapper of the same name.
  return gridwork::SSMoxGetChartGroupInfo(ctx, a[1]);
}
MoxData SSMoxChartDeleteGroup(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxChartDeleteGroup(ctx, a[1]);
  return 0;
}
MoxData SSMoxRedrawChart(SSContext* ctx, int32_t, const SSMoxArgs& a) {
  gridwork::SSMoxRedrawChart(ctx, a[1]);
  return 0;
}
MoxData SSMoxUpdateCharts(SSContext* ctx, int32_t, const SSMoxArgs&) {
  gridwork::SSMoxUpdateCharts(ctx);
  return 0;
}
}  // namespace cmdentry

}  // namespace gridwork
