// Sending a chart group's current data to the graphics engine: the
// calculation of the group's hidden formula calls ssUpdateChartGroup through
// the graph pseudo-function of chart formulas.
#include <cstring>
#include <string>

#include "formula/compiler/function_table.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "host/texts.h"
#include "model/current_window.h"
#include "model/fault_hook.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/chart_defs.h"
#include "objects/chart_groups.h"
#include "objects/chart_record.h"
#include "objects/chart_values.h"
#include "objects/chart_writers.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "siblings/sibling_stubs.h"

namespace gridwork {

namespace {

constexpr int32_t kChartNotFound = 23584;

// The status word of a live chart record (its second 32-bit field); -1 for
// an id that names no chart.
int32_t chartStatus(SSContext* ctx, double id) {
  if (!(id >= 1 && id <= 4294967295.0)) return -1;
  const auto chart = static_cast<uint32_t>(id);
  if (!IsValidObj(ctx, chart) || (ObjTypeWord(ctx, chart) & kOMTypeMask) != int(OMType::kChart) ||
      getObjSize(ctx, chart) < 8)
    return -1;
  int32_t word = 0;
  std::memcpy(&word, static_cast<const uint8_t*>(ObjPtr(ctx, chart)) + 4, sizeof word);
  return word;
}

}  // namespace

int ssUpdateChartGroup(SSContext* ctx, uint32_t chartId, int number) {
  const SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr || chart->name == nullptr) return 0;
  const SSObject* object = GetNamedObj(ctx, chart->name);
  if (object != nullptr && (object->flags & objflag::kDialogLocked)) return 1;
  const SSChartGroup* group = ssGetGroupPtr(ctx, chartId, number);
  if (group == nullptr || group->seriesCount <= 0) return 0;
  const MoxData values = ssChartGroupValues(ctx, group);
  SetCurSSTask(ctx);
  // Without a graphics task there is no document to take the record.
  const int32_t uid = object != nullptr ? object->childTaskId : -1;
  int32_t message = 0;
  void* record =
      uid > 0 ? ssbgChartWriteGroup(uid, chart->name, group->name != nullptr ? group->name : "",
                                    group->type, values, &message)
              : nullptr;
  const int32_t window = ctx->curWin != nullptr ? ctx->curWin->hostWindow : 0;
  if (record != nullptr)
    message = GEEXPORT_ssbgChartUpdateGroup(
        uid, chart->name, group->name != nullptr ? group->name : "", group->type, record);
  if (message == kChartNotFound) {
    // Every group of the chart meets the same lack: it is told once, by
    // the chart's name, until the engine has the chart again.
    if (ctx->calls.chartLost != chartId) {
      ctx->calls.chartLost = chartId;
      const std::string text = std::string(WqGetStr(kChartNotFound)) + ": " + chart->name;
      WqErrorMessage(window, kChartNotFound, nullptr, text.c_str());
    }
  } else {
    if (record != nullptr && ctx->calls.chartLost == chartId) ctx->calls.chartLost = 0;
    if (message != 0) WqErrorMessage(window, message, nullptr, nullptr);
  }
  WqFreeData(values);
  return 1;
}

GW_BUILTIN_HANDLER(bltGraph) {
  ssArgDesc(ctx).fetchMode = kFetchEmptyAsType7;
  *status = kBltOk;
  double id = 0.0, group = 0.0;
  if (getArg(ctx, &id) != kArgNumber) SS_FAULT(ctx);
  // A chart id written into a formula by hand may name anything: only a
  // live chart record is read.
  if (chartStatus(ctx, id) <= 0) return *status = kBltNeedRange, 0.0;
  if (getArg(ctx, &group) != kArgNumber) SS_FAULT(ctx);
  ssUpdateChartGroup(ctx, static_cast<uint32_t>(id), static_cast<int>(group));
  ctx->calls.chartSent = 1;
  *status = kBltOk;
  return 0.0;
}

}  // namespace gridwork
