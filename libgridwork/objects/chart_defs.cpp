// Chart records: making, naming, releasing, and the chart's series list.
#include "objects/chart_defs.h"

#include <cstring>

#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "model/zarray.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_lists.h"
#include "objects/object_release.h"
#include "objects/sheet_object.h"
#include "state/display_context.h"

namespace gridwork {
namespace {

// The group types, searched in this order ("Main Titlte" is an old
// spelling that files still carry).
struct GroupTypeStr {
  const char* name;
  int type;
};
// Order matters because both lookups stop at the first hit. Type 0 stands in two rows, so the
// correct spelling must come before the old one: "Main Titlte" reads as 0, and 0 is written back
// as "Main Title".
constexpr GroupTypeStr kGroupTypeStrs[] = {
    {"Main Title", 0},   {"Sub Title", 1},      {"Footer", 2},
    {"Legend Title", 3}, {"Legend Strings", 4}, {"Axis Title", 5},
    {"Axis Labels", 6},  {"Data Group", 7},     {"Main Titlte", 0}};

// The chart list, made on first use.
uint32_t chartList(SSContext* ctx) {
  // The slot is taken by reference, so the new handle is stored in the document globals and the
  // next call finds the same list.
  auto& slot = ctx->docGlobals->handles[handle::kCharts];
  if (slot == 0) slot = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 16, 16, 1));
  return static_cast<uint32_t>(slot);
}

// The chart row counter: element 0 of the chart state array; rows of
// released charts are not used again.
int32_t takeChartRow(SSContext* ctx) {
  auto& slot = ctx->docGlobals->handles[handle::kChartState];
  if (slot == 0) slot = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 4, 4, 1));
  const auto state = static_cast<uint32_t>(slot);
  // An empty state array counts as row 0. The first chart thus gets row 0 and leaves 1 in the
  // counter, the second gets row 1 and leaves 2.
  const int32_t row = zSizeArray(ctx, state) > 0 ? zReadArray(ctx, state, nullptr, 0, nullptr) : 0;
  const int32_t next = row + 1;
  // The counter moves on before the chart exists, so a creation that fails afterwards still uses
  // up its row.
  zWriteArray(ctx, state, 0, &next);
  return row;
}

// Takes the pointer by reference so that the record's own field is cleared along with the text.
void freeText(SSContext* ctx, char*& text) {
  TaskFree(OwnerTask(ctx), text);
  text = nullptr;
}

}  // namespace

const char* getSSGroupTypeStr(SSContext*, int type) {
  for (const GroupTypeStr& row : kGroupTypeStrs)
    if (row.type == type) return row.name;
  return "";
}

// The comparison is exact and case-sensitive: "main title" gives -1, as does a null name.
int getGroupTypeFromStr(SSContext*, const char* name) {
  for (const GroupTypeStr& row : kGroupTypeStrs)
    if (name != nullptr && std::strcmp(row.name, name) == 0) return row.type;
  return -1;
}

uint32_t SSCreateBG(SSContext* ctx, int32_t row, const char* name, const char* path) {
  const uint32_t list = chartList(ctx);
  const uint32_t id = objAlloc(ctx, sizeof(SSChart), uint16_t(OMType::kChart));
  if (id == 0 || list == 0) return 0;
  auto* chart = static_cast<SSChart*>(ObjPtr(ctx, id));
  // The zeroing gives the empty state that the other functions start from: null group and series
  // pointers with counts of 0, and a zero-filled type text.
  std::memset(chart, 0, sizeof *chart);
  chart->row = row;
  chart->name = TaskText(ctx, name);
  chart->path = TaskText(ctx, path);
  const auto entry = static_cast<int32_t>(id);
  // Writing at the index equal to the current size appends. Lookup by name scans from index 0, so
  // among charts of the same name the oldest entry wins.
  zWriteArray(ctx, list, zSizeArray(ctx, list), &entry);
  SetModifiedState(ctx, 1);
  return id;
}

uint32_t SSInitBG(SSContext* ctx, const char* name, const char* path, const char* chartType,
                  const SSRect* rect) {
  const uint32_t id = SSCreateBG(ctx, takeChartRow(ctx), name, path);
  SSChart* chart = ChartRec(ctx, id);
  // This also ends the call when SSCreateBG gave id 0.
  if (chart == nullptr) return 0;
  chart->obsolete = 1;
  chart->taskId = 1;
  if (rect != nullptr) chart->createRect = *rect;
  // At most kChartTypeText - 1 characters are copied, and strncpy adds no terminator when the
  // source is longer. The last byte is still 0 from the zeroing in SSCreateBG, and that ends the
  // text.
  std::strncpy(chart->chartType, chartType != nullptr ? chartType : "", kChartTypeText - 1);
  return id;
}

void GraphObjRelease(SSContext* ctx, int chartId) {
  const auto id = static_cast<uint32_t>(chartId);
  SSChart* chart = ChartRec(ctx, id);
  if (chart == nullptr) return;
  // The formulas go first because their cells are found through the chart's row and its groups'
  // numbers, which must still be there. The record itself goes last, after its list entry, so the
  // list does not keep the id of a freed record.
  ssFreeGraphFormulas(ctx, id);
  freeGraph(ctx, id);
  const uint32_t list = chartList(ctx);
  const int32_t at = zSrchArray(ctx, list, static_cast<int32_t>(id));
  if (at >= 0) RmvElement(ctx, list, at);
  objFree(ctx, id);
}

int ChartRename(SSContext* ctx, const char* oldName, const char* newName) {
  SSChart* chart = ChartRec(ctx, ssGetGidFromName(ctx, oldName));
  // Only the record's name changes; its id, row and place in the list stay. If several charts
  // carry oldName, the first in the list is the one renamed.
  if (chart == nullptr) return 0;
  freeText(ctx, chart->name);
  chart->name = TaskText(ctx, newName);
  return 1;
}

uint32_t ssGetGidFromName(SSContext* ctx, const char* name) {
  if (ctx->docGlobals == nullptr || name == nullptr) return 0;
  // Reads the handle directly instead of calling chartList, so a mere lookup does not create the
  // list.
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kCharts]);
  for (int32_t i = 0; list != 0 && i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    const SSChart* chart = ChartRec(ctx, id);
    if (chart != nullptr && chart->name != nullptr && std::strcmp(chart->name, name) == 0)
      return id;
  }
  return 0;
}

void ssChartDestroyAllGroups(SSContext* ctx, const char* objectName) {
  const SSObject* object = GetNamedObj(ctx, objectName);
  if (object == nullptr) return;
  const bool cached = (object->flags & objflag::kChartCached) != 0;
  const uint32_t id =
      cached ? static_cast<uint32_t>(object->chartCacheId) : SSGetChartId(ctx, objectName);
  if (ChartRec(ctx, id) == nullptr) return;
  // Must run before the groups are freed, since it finds the cells by the group numbers. For a
  // cached object the id is that of the cache, and the cells on the chart plate are left as they
  // are.
  if (!cached) ssFreeGraphFormulas(ctx, id);
  ssFreeGraphGroups(ctx, id);
}

void ssFreeChartSeries(SSContext* ctx, SSChart* chart) {
  // Each series owns its ranges array, so these are freed before the array that holds the pointers
  // to them. Clearing pointer and count afterwards lets ssChartSetSeries refill the chart or leave
  // it empty.
  for (int32_t i = 0; i < chart->seriesCount; ++i)
    TaskFree(OwnerTask(ctx), chart->series[i].ranges);
  TaskFree(OwnerTask(ctx), chart->series);
  chart->series = nullptr;
  chart->seriesCount = 0;
}

void ssChartSetSeries(SSContext* ctx, const char* name, MoxData series) {
  SSChart* chart = ChartRec(ctx, SSGetChartId(ctx, name));
  // A zero array handle leaves the present series alone, whereas an array without elements clears
  // them further down.
  if (chart == nullptr || series == 0) return;
  ssFreeChartSeries(ctx, chart);
  const int32_t n = WqArraySize(series);
  if (n <= 0) return;
  // Room is made for all n texts, while seriesCount starts at 0 and grows only with each usable
  // one, so the list has no gaps. With three texts of which the second gives no series, entries 0
  // and 1 are filled and the block is cut to two.
  chart->series = static_cast<SSChartSeries*>(
      TaskCalloc(OwnerTask(ctx), static_cast<size_t>(n), sizeof(SSChartSeries)));
  if (chart->series == nullptr) return;
  for (int32_t i = 0; i < n; ++i) {
    SSChartSeries* made = ssSeriesFromRngStr(ctx, WqStrPtrFromArray(series, i));
    if (made == nullptr) continue;
    // The struct copy hands the ranges pointer over to the chart's list. Only the outer record is
    // freed next; freeing its ranges as well would leave the list with a dangling pointer.
    chart->series[chart->seriesCount++] = *made;
    TaskFree(OwnerTask(ctx), made);
  }
  if (chart->seriesCount == 0) {
    TaskFree(OwnerTask(ctx), chart->series);
    chart->series = nullptr;
  } else if (chart->seriesCount < n) {
    auto* shrunk = static_cast<SSChartSeries*>(
        TaskRealloc(OwnerTask(ctx), chart->series,
                    sizeof(SSChartSeries) * static_cast<size_t>(chart->seriesCount)));
    // If shrinking fails, the larger block is still valid and stays in use.
    if (shrunk != nullptr) chart->series = shrunk;
  }
}

}  // namespace gridwork
