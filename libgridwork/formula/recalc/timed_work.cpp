// The sheet task's clocks and the service of a due time-function timer.
#include "formula/recalc/timed_work.h"

#include <sys/time.h>

#include <ctime>

#include "formula/eval/evaluator.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/timer_list.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/preferences.h"
#include "model/ss_context.h"

namespace gridwork {

double ssGetCurrentTime(SSContext*) {
  timeval now{};
  WqGetTimeOfDay(&now);
  return ssDeadlineTime(now);
}

double ssGetCurDateTime(SSContext*) {
  timeval now{};
  WqGetTimeOfDay(&now);
  const std::time_t seconds = now.tv_sec;
  std::tm local{};
  localtime_r(&seconds, &local);
  // A leap second (60) is shown as 59, and the last field stays 0 because the serial carries whole
  // seconds.
  const WqTimeRec time{static_cast<int16_t>(local.tm_hour), static_cast<int16_t>(local.tm_min),
                       static_cast<int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec), 0};
  // The fields go in as struct tm counts them, years from 1900 and months from 0: 1 March 2024 is
  // passed as 124, 2, 1.
  return DateBuild(static_cast<int16_t>(local.tm_year), static_cast<int16_t>(local.tm_mon),
                   static_cast<int16_t>(local.tm_mday)) +
         TimeBuild(&time);
}

int SSUpdateNowFunc(SSContext* ctx, SSTimerItem* item, int* keep) {
  *keep = 1;
  if (ssTimerCell(ctx, item) == nullptr) return 0;
  const auto id = static_cast<uint32_t>(WqIntFromArray(item->data, 0));
  ssSenseScan(ctx, id);
  SSCell* cell = CellPtr(ctx, id);
  const bool wasObsolete = (cell->flags & cellflag::kObsolete) != 0;
  if (!wasObsolete) {
    ssMakeCellObs(ctx, id, 1);
    // The mark is set only around this one calculation and cleared right after it, so later
    // recalculations of the cell do not see it.
    CellPtr(ctx, id)->flags |= cellflag::kTimerFired;
  }
  cell = CellPtr(ctx, id);
  cell->flags |= cellflag::kTagged;
  CalcCell(ctx, id, CellColumn(cell), CellRow(cell), CellPlate(cell));
  CellPtr(ctx, id)->flags &= ~cellflag::kTimerFired;
  if (wasObsolete) return 1;
  const double interval = WqFloatFromArray(item->data, 2);
  // Intervals below 1 do not repeat: the cast below drops the fraction, so 2.7 waits 2 seconds and
  // 0.5 would be due at once. The negated test also turns away NaN.
  if (!(interval >= 1.0)) return 1;
  item->deadline = ssGetCurrentTime(ctx) + static_cast<int32_t>(interval);
  // Goes to the pending list, so a walk of the timer list is not disturbed.
  item->next = ctx->display.pending;
  ctx->display.pending = item;
  ctx->display.updateRequest = 1;
  *keep = 0;
  return 1;
}

}  // namespace gridwork
