// Chart records and groups made from the native file's chart blocks.
#include "objects/chart_defs.h"

#include <cstring>
#include <string>

#include "formula/compiler/ref_parse.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "model/zarray.h"
#include "objects/chart_record.h"
#include "state/display_context.h"

namespace gridwork {
namespace {

constexpr const char* kGroupTypeStrs[kGroupTypeCount] = {
    "Main Title",     "Sub Title",  "Footer",      "Legend Title",
    "Legend Strings", "Axis Title", "Axis Labels", "Data Group"};

bool SameName(const char* a, const char* b) {
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

// One series from an element's text.
bool AddSeries(SSContext* ctx, SSChartGroup* group, const std::string& text) {
  const TaskId owner = OwnerTask(ctx);
  auto* grown = static_cast<SSChartSeries*>(TaskRealloc(
      owner, group->series, sizeof(SSChartSeries) * static_cast<size_t>(group->seriesCount + 1)));
  if (grown == nullptr) return false;
  group->series = grown;
  SSChartSeries& s = group->series[group->seriesCount++];
  s = SSChartSeries{};
  size_t at = 0;
  do {
    size_t comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    const std::string piece = text.substr(at, comma - at);
    at = comma + 1;
    SSChartRangeRef ref{};
    if (piece.empty() || piece == "\"\"")
      ref.flags = chartref::kNotWritten;
    else if (!PrsArea(ctx, piece.c_str(), &ref.range))
      ref.flags = chartref::kInvalid;
    auto* ranges = static_cast<SSChartRangeRef*>(TaskRealloc(
        owner, s.ranges, sizeof(SSChartRangeRef) * static_cast<size_t>(s.rangeCount + 1)));
    if (ranges == nullptr) return false;
    s.ranges = ranges;
    s.ranges[s.rangeCount++] = ref;
  } while (at <= text.size());
  return true;
}

}  // namespace

const char* getSSGroupTypeStr(SSContext*, int type) {
  return type >= 0 && type < kGroupTypeCount ? kGroupTypeStrs[type] : "";
}

int getGroupTypeFromStr(SSContext*, const char* name) {
  if (name == nullptr) return -1;
  if (std::strcmp(name, "Main Titlte") == 0) return 0;
  for (int t = 0; t < kGroupTypeCount; ++t)
    if (std::strcmp(name, kGroupTypeStrs[t]) == 0) return t;
  return -1;
}

uint32_t SSInitBG(SSContext* ctx, const char* name, const char* path, const SSRect* rect) {
  SSDocGlobals* g = ctx->docGlobals;
  auto& slot = g->handles[handle::kCharts];
  if (slot == 0) slot = static_cast<int32_t>(xMakeArray(ctx, 4, 0, 16, 16, 1));
  const auto list = static_cast<uint32_t>(slot);
  const uint32_t id = objAlloc(ctx, sizeof(SSChart), uint16_t(OMType::kChart));
  if (id == 0 || list == 0) return 0;
  auto* chart = static_cast<SSChart*>(ObjPtr(ctx, id));
  std::memset(chart, 0, sizeof *chart);
  chart->name = TaskText(ctx, name);
  chart->path = TaskText(ctx, path);
  if (rect != nullptr) chart->createRect = *rect;
  chart->row = zSizeArray(ctx, list);
  const auto entry = static_cast<int32_t>(id);
  zWriteArray(ctx, list, zSizeArray(ctx, list), &entry);
  return id;
}

SSChartGroup* ssGetGroupPtrFromType(SSContext* ctx, uint32_t chartId, int type, const char* name) {
  SSChart* chart = ChartRec(ctx, chartId);
  for (int32_t i = 0; chart != nullptr && i < chart->groupCount; ++i)
    if (chart->groups[i].type == type && SameName(chart->groups[i].name, name))
      return &chart->groups[i];
  return nullptr;
}

// Least body: the group lives in the chart record only (no hidden chart
// formula, no engine chart yet).
__attribute__((weak)) int GrphDef(SSContext* ctx, uint32_t chartId, const char* groupName, int type,
                                  MoxData series) {
  SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return 0;
  SSChartGroup* group = ssGetGroupPtrFromType(ctx, chartId, type, groupName);
  if (group == nullptr) {
    auto* grown = static_cast<SSChartGroup*>(
        TaskRealloc(OwnerTask(ctx), chart->groups,
                    sizeof(SSChartGroup) * static_cast<size_t>(chart->groupCount + 1)));
    if (grown == nullptr) return 0;
    chart->groups = grown;
    group = &chart->groups[chart->groupCount];
    *group = SSChartGroup{};
    group->type = type;
    group->number = chart->groupCount++;
    group->name = groupName != nullptr && groupName[0] != '\0' ? TaskText(ctx, groupName) : nullptr;
  }
  for (int32_t i = 0; i < WqArraySize(series); ++i)
    if (!AddSeries(ctx, group, WqStrPtrFromArray(series, i))) return 0;
  return 1;
}

// Least body (weak) until the chart series land: the series stay.
__attribute__((weak)) int ssChartSetSeries(SSContext*, const char*, MoxData) { return 0; }

}  // namespace gridwork
