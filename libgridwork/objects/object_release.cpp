// An object's own temporary file, and the blocks a chart record holds (a
// sheet's objects go with SSFreeObjsOnPlate, objects/object_delete.cpp).
#include "objects/object_release.h"

#include "host/files.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "objects/chart_record.h"
#include "objects/sheet_object.h"

namespace gridwork {

// Releases what an object or a chart record owns while leaving the record itself in place. For an
// object, the flag is cleared before the file is deleted, so a second call does nothing. A chart's
// blocks are freed from the inside out, then its pointers and counts are reset.
void ssDropObjTempFile(SSContext*, SSObject* object) {
  if (object == nullptr || (object->flags & objflag::kOwnsTempFile) == 0) return;
  object->flags &= ~objflag::kOwnsTempFile;
  if (object->path[0] != '\0') WqDeleteTempfile(object->path);
}

void freeGraph(SSContext* ctx, uint32_t chartId) {
  SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return;
  const TaskId owner = OwnerTask(ctx);
  // Ranges go before the series array that points to them, and series before their group; the null
  // test covers a count without an array.
  for (int32_t i = 0; chart->groups != nullptr && i < chart->groupCount; ++i) {
    SSChartGroup& group = chart->groups[i];
    for (int32_t k = 0; group.series != nullptr && k < group.seriesCount; ++k)
      TaskFree(owner, group.series[k].ranges);
    TaskFree(owner, group.series);
    TaskFree(owner, group.name);
  }
  for (int32_t k = 0; chart->series != nullptr && k < chart->seriesCount; ++k)
    TaskFree(owner, chart->series[k].ranges);
  TaskFree(owner, chart->series);
  TaskFree(owner, chart->groups);
  TaskFree(owner, chart->name);
  TaskFree(owner, chart->path);
  // With these cleared, a later call on the same record walks no freed arrays.
  chart->series = nullptr;
  chart->seriesCount = 0;
  chart->groups = nullptr;
  chart->groupCount = 0;
  chart->name = nullptr;
  chart->path = nullptr;
}

}  // namespace gridwork
