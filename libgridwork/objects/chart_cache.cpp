// Chart copies and the chart cache.
#include "objects/chart_cache.h"

#include <cstring>

#include "host/interpreter.h"
#include "host/memory.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_life.h"
#include "objects/object_release.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

// Null stands for both "no ranges" and "out of memory"; copySeriesList turns either into a count
// of 0. The copy is bytewise, into a block of its own, so freeing one series leaves the other's
// ranges intact.
SSChartRangeRef* copyRanges(SSContext* ctx, const SSChartSeries& from) {
  if (from.rangeCount <= 0 || from.ranges == nullptr) return nullptr;
  const size_t bytes = sizeof(SSChartRangeRef) * static_cast<size_t>(from.rangeCount);
  auto* out = static_cast<SSChartRangeRef*>(TaskAlloc(OwnerTask(ctx), bytes));
  if (out != nullptr) std::memcpy(out, from.ranges, bytes);
  return out;
}

SSChartSeries* copySeriesList(SSContext* ctx, const SSChartSeries* from, int32_t count) {
  if (count <= 0 || from == nullptr) return nullptr;
  auto* out = static_cast<SSChartSeries*>(
      TaskCalloc(OwnerTask(ctx), static_cast<size_t>(count), sizeof(SSChartSeries)));
  // The test of out in the loop condition covers a failed allocation, which then returns null.
  for (int32_t i = 0; out != nullptr && i < count; ++i) {
    out[i].ranges = copyRanges(ctx, from[i]);
    // The count follows the block actually obtained, so a series never claims ranges it does not
    // have.
    out[i].rangeCount = out[i].ranges != nullptr ? from[i].rangeCount : 0;
  }
  return out;
}

// A zeroed chart record that is in no list.
uint32_t newLooseRecord(SSContext* ctx) {
  const uint32_t id = objAlloc(ctx, sizeof(SSChart), uint16_t(OMType::kChart));
  // Clearing the record gives null pointers and zero counts, the empty state that copyGraphData
  // needs in its destination.
  if (id != 0) std::memset(ObjPtr(ctx, id), 0, sizeof(SSChart));
  return id;
}

}  // namespace

// The destination's pointers are overwritten without being freed, so it must hold no groups or
// series; SSCacheUpdateFromCache calls freeGraph first for this reason. When memory runs out the
// copy is partial, but its counts still match its blocks.
void copyGraphData(SSContext* ctx, uint32_t fromId, uint32_t toId) {
  const SSChart* from = ChartRec(ctx, fromId);
  SSChart* to = ChartRec(ctx, toId);
  if (from == nullptr || to == nullptr) return;
  if (from->groupCount > 0) {
    to->groups = static_cast<SSChartGroup*>(
        TaskCalloc(OwnerTask(ctx), static_cast<size_t>(from->groupCount), sizeof(SSChartGroup)));
    if (to->groups != nullptr) to->groupCount = from->groupCount;
  }
  // Bounded by the destination's count, which stays 0 in an empty record when the group array
  // could not be allocated.
  for (int32_t i = 0; i < to->groupCount; ++i) {
    const SSChartGroup& g = from->groups[i];
    SSChartGroup& c = to->groups[i];
    c.type = g.type;
    c.number = g.number;
    // Each group gets its own copy of the name, so either record can be freed without touching the
    // other's text.
    c.name = g.name != nullptr ? TaskText(ctx, g.name) : nullptr;
    c.series = copySeriesList(ctx, g.series, g.seriesCount);
    c.seriesCount = c.series != nullptr ? g.seriesCount : 0;
  }
  // The record has a series list of its own besides those of its groups, and it is copied
  // separately.
  to->series = copySeriesList(ctx, from->series, from->seriesCount);
  to->seriesCount = to->series != nullptr ? from->seriesCount : 0;
}

// When the source has no chart record, the copying is skipped but the rename macro still runs.
void ssHandleChartCopy(SSContext* ctx, SSObject* copy, SSObject* source) {
  const SSChart* from = ChartRec(ctx, SSGetChartId(ctx, source->name));
  if (from != nullptr) {
    const uint32_t fromId = SSGetChartId(ctx, source->name);
    const uint32_t id = SSInitBG(ctx, copy->name, copy->path, from->chartType, nullptr);
    copyGraphData(ctx, fromId, id);
    const SSChart* made = ChartRec(ctx, id);
    // The groups must already be in the new record, because putGroup is given the copied ones.
    for (int32_t i = 0; made != nullptr && i < made->groupCount; ++i)
      putGroup(ctx, id, &made->groups[i]);
  }
  MoxData task = WqMakeIntData(copy->childTaskId);
  MoxData oldName = WqMakeStrData(-1, source->name);
  MoxData newName = WqMakeStrData(-1, copy->name);
  // Starts at 0 so that the loop at the end skips it if the macro leaves no result.
  MoxData result = 0;
  const int32_t code = MoxCallByName("ss_rename_chart$", &result, 3, task, oldName, newName);
  // The error is shown before the values are freed, since it is given the result.
  if (code != 0) ssShowMacroError(ctx, code, result);
  for (MoxData v : {task, oldName, newName, result})
    if (v != 0) WqFreeData(v);
}

uint32_t SSCacheCopyGraphs(SSContext* ctx, const char* chartName) {
  const uint32_t fromId = SSGetChartId(ctx, chartName);
  if (fromId == 0) return 0;
  const uint32_t id = newLooseRecord(ctx);
  SSChart* cache = ChartRec(ctx, id);
  if (cache == nullptr) return 0;
  // The name is kept because SSCacheUpdateFromCache writes it back into the chart.
  cache->name = TaskText(ctx, chartName);
  copyGraphData(ctx, fromId, id);
  return id;
}

int SSCacheGrphDef(SSContext* ctx, uint32_t cacheId, const char* groupName, int type,
                   MoxData rangeTexts) {
  SSChart* cache = ChartRec(ctx, cacheId);
  if (cache == nullptr) return 0;
  cache->invalid = 0;
  int number = 0;
  // A redefined group keeps its number. SSCacheUpdateFromCache matches groups by number and uses
  // it as the column of the formula cell, so a new number would look like one group dropped and
  // another added. The number is read before the old group is deleted.
  if (const SSChartGroup* old = getGroupFromName(ctx, cacheId, type, groupName)) {
    number = old->number;
    // The cache's own copy of a title goes whatever its name.
    SSChartDeleteGroup(ctx, cacheId, old->type, old->name);
  } else {
    // A new group gets a number from the cache's own record.
    number = ssChartFreeGroupNumber(cache);
  }
  SSAddGroup(ctx, cache, rangeTexts, number, type, groupName);
  return 0;
}

int SSCacheUpdateFromCache(SSContext* ctx, uint32_t chartId, uint32_t cacheId) {
  SSChart* chart = ChartRec(ctx, chartId);
  const SSChart* cache = ChartRec(ctx, cacheId);
  if (chart == nullptr || cache == nullptr) return 0;
  // The cells of groups the cache dropped are emptied first, so that no
  // formula outlives its group.
  for (int32_t i = 0; i < chart->groupCount; ++i) {
    bool kept = false;
    for (int32_t k = 0; k < cache->groupCount && !kept; ++k)
      kept = cache->groups[k].number == chart->groups[i].number;
    if (kept) continue;
    const SSCoord at{chart->row, static_cast<int16_t>(chart->groups[i].number),
                     static_cast<int16_t>(kChartPlate)};
    PutCell(ctx, kPutNoCheck, &at, 200, 0.0, 0, 0, 0);
  }
  // Empties the record but keeps the object, so the chart's id stays the same while its contents
  // are replaced from the cache.
  freeGraph(ctx, chartId);
  chart->name = TaskText(ctx, cache->name);
  chart->obsolete = 1;
  copyGraphData(ctx, cacheId, chartId);
  // Runs over the groups just copied, so kept, changed and new groups all have their formulas
  // written again.
  for (int32_t i = 0; i < chart->groupCount; ++i) putGroup(ctx, chartId, &chart->groups[i]);
  return 0;
}

int SSCacheDestroyGid(SSContext* ctx, int cacheId) {
  const auto id = static_cast<uint32_t>(cacheId);
  if (ChartRec(ctx, id) == nullptr) return 0;
  // The contents go first, while the record that points to them still exists; then the object
  // itself is freed. An id that is no chart record is ignored.
  freeGraph(ctx, id);
  objFree(ctx, id);
  return 0;
}

}  // namespace gridwork
