// Sending a chart group's current data to the graphics engine: the
// calculation of the group's hidden formula calls ssUpdateChartGroup.
#include "host/texts.h"
#include "model/current_window.h"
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
  if (record != nullptr) {
    const int rc = GEEXPORT_ssbgChartUpdateGroup(
        uid, chart->name, group->name != nullptr ? group->name : "", group->type, record);
    if (rc != 0) WqErrorMessage(window, rc, nullptr, nullptr);
  } else if (message != 0) {
    WqErrorMessage(window, message, nullptr, nullptr);
  }
  WqFreeData(values);
  return 1;
}

}  // namespace gridwork
