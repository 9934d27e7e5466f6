// Chart groups and their hidden formulas on the chart plate. Texts are
// built in growing strings: a group may name any number of ranges.
#include "objects/chart_groups.h"

#include <cstring>
#include <string>
#include <vector>

#include "formula/compiler/compiler.h"
#include "formula/compiler/ref_parse.h"
#include "formula/compiler/tokenizer.h"
#include "formula/compiler/vocabulary.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "host/memory.h"
#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/task_text.h"
#include "objects/chart_cache.h"
#include "objects/chart_defs.h"
#include "objects/chart_record.h"
#include "objects/chart_series.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"

namespace gridwork {
namespace {

// Room for the text of one range only; the joined list grows in a std::string.
constexpr size_t kRangeTextMax = 64;

// A null name and an empty name count as equal, so a group stored without a name is found by
// either.
bool sameName(const char* a, const char* b) {
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

// The flag sits on the sheet object, not on the chart record, so the object is looked up by the
// chart's name. A chart without a name or without an object counts as not cached.
bool isCached(SSContext* ctx, const SSChart* chart) {
  const SSObject* object = chart->name != nullptr ? GetNamedObj(ctx, chart->name) : nullptr;
  return object != nullptr && (object->flags & objflag::kChartCached) != 0;
}

// The chart gives the row and the group number the column: group 5 of the chart on row 3 lives at
// row 3, column 5 of the plate. The narrowing cast fits because group numbers stay below 702.
SSCoord groupCell(const SSChart* chart, int number) {
  return SSCoord{chart->row, static_cast<int16_t>(number), static_cast<int16_t>(kChartPlate)};
}

// Replaces the cell's content only. Taking the chart off the cell's dependents is a separate step
// that the callers do with rem_bkptr.
void storeZero(SSContext* ctx, const SSCoord& at) {
  PutCell(ctx, kPutNoCheck, &at, Kind(SSCellKind::kConstant), 0.0, 0, 0, 0);
}

// Appends the references of one range text to the series, one entry each,
// until a piece is no reference. A piece "" is the file's empty range: an
// entry left out of the texts.
bool readSeries(SSContext* ctx, const char* text, SSChartSeries* series) {
  const std::string work(text != nullptr ? text : "");
  size_t at = 0;
  // The test is <= because at becomes size + 1 after the last piece, which ends the loop. An empty
  // text makes one pass with an empty piece that is skipped.
  while (at <= work.size()) {
    size_t comma = work.find(',', at);
    if (comma == std::string::npos) comma = work.size();
    std::string piece = work.substr(at, comma - at);
    at = comma + 1;
    trim(piece.data(), 2);
    // trim works on the character buffer and does not change the string's own length, so the
    // length is set again from the terminator.
    piece.resize(std::strlen(piece.c_str()));
    if (piece.empty()) continue;
    // For the piece "" the entry keeps a zero range and only carries the flag. It still counts in
    // rangeCount, but ssChartGroupRangeList leaves it out of the formula. For "A1,xyz,B2", where
    // xyz is no reference, reading stops at xyz and the series keeps A1 alone.
    SSChartRangeRef entry{};
    if (piece == "\"\"")
      entry.flags = chartref::kNotWritten;
    else if (PrsArea(ctx, piece.c_str(), &entry.range) == 0)
      return true;
    auto* grown = static_cast<SSChartRangeRef*>(
        TaskRealloc(OwnerTask(ctx), series->ranges,
                    sizeof(SSChartRangeRef) * static_cast<size_t>(series->rangeCount + 1)));
    // The old block is still held by the series, so the entries read so far remain and are freed
    // with it.
    if (grown == nullptr) return false;
    series->ranges = grown;
    series->ranges[series->rangeCount++] = entry;
  }
  return true;
}

void appendRange(SSContext* ctx, std::string* list, const SSRange& range) {
  char text[kRangeTextMax];
  ssChartGetRngStr(ctx, text, sizeof text, range);
  // The separator goes before every range but the first, so the list neither starts nor ends with
  // one.
  if (!list->empty()) *list += ArgSeparator(ctx);
  *list += text;
}

}  // namespace

int ssChartFreeGroupNumber(const SSChart* chart) {
  // Marks the used numbers first, then takes the first gap: with 0, 1 and 3 in use the result is
  // 2. A result of kChartGroupMax means that no number is free.
  std::vector<bool> taken(kChartGroupMax, false);
  for (int32_t i = 0; i < chart->groupCount; ++i)
    if (chart->groups[i].number >= 0 && chart->groups[i].number < kChartGroupMax)
      taken[static_cast<size_t>(chart->groups[i].number)] = true;
  int n = 0;
  while (n < kChartGroupMax && taken[static_cast<size_t>(n)]) ++n;
  return n;
}

namespace {

// Takes group i out of the chart; its cell gets the number 0 unless the
// chart is cached.
void removeGroupAt(SSContext* ctx, uint32_t chartId, SSChart* chart, int32_t i, bool writeCell) {
  if (writeCell) {
    // The emptied cell no longer feeds the chart.
    const SSCoord at = groupCell(chart, chart->groups[i].number);
    // The cell's place comes from the group's number, so this is done while the record is still in
    // the array.
    storeZero(ctx, at);
    if (const uint32_t cell = GetCell(ctx, at.column, at.row, at.sheet))
      rem_bkptr(ctx, cell, chartId);
  }
  deleteGroupElements(ctx, &chart->groups[i]);
  // The last group is handled apart, so that the block is freed and never reallocated to size 0.
  if (chart->groupCount == 1) {
    TaskFree(OwnerTask(ctx), chart->groups);
    chart->groups = nullptr;
    chart->groupCount = 0;
    return;
  }
  // Closes the gap by moving the later records down one place; of four groups with i = 1, two
  // records move. Their name and series pointers move with them and must not be freed here.
  // Pointers into chart->groups held from before the call are no longer valid.
  std::memmove(&chart->groups[i], &chart->groups[i + 1],
               sizeof(SSChartGroup) * static_cast<size_t>(chart->groupCount - i - 1));
  --chart->groupCount;
  auto* shrunk = static_cast<SSChartGroup*>(
      TaskRealloc(OwnerTask(ctx), chart->groups,
                  sizeof(SSChartGroup) * static_cast<size_t>(chart->groupCount)));
  if (shrunk != nullptr) chart->groups = shrunk;
}

// Compiles the group's formula into its cell: 0, or 1 when it cannot be made.
int storeFormula(SSContext* ctx, uint32_t chartId, const SSChart* chart, int number,
                 const std::string& list, bool computeNow) {
  const SSCoord at = groupCell(chart, number);
  // A formula needs at least one range, so a group without any gets the number 0, which counts as
  // success.
  if (list.empty()) {
    storeZero(ctx, at);
    return 0;
  }
  const char sep = ArgSeparator(ctx);
  // With chart id 12, group 3, a comma as separator and the fallback name, the text is
  // "+MRV_GRAPH(12,3,A1:A5,B1:B5)". The separator must be the same one that appendRange puts
  // between the ranges.
  std::string text = std::string("+") + (BltGraphStr != nullptr ? BltGraphStr : "MRV_GRAPH") + "(" +
                     std::to_string(chartId) + sep + std::to_string(number) + sep + list + ")";
  // GetExp is given a writable, zero-terminated buffer, hence the copy of the text.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  int32_t msg = 0;
  int16_t pos = 0;
  const uint32_t formula = GetExp(ctx, buffer.data(), at.column, at.row, at.sheet, &msg, &pos);
  // Compiling comes before storing, so a text that does not compile leaves the cell untouched.
  if (formula == 0) return 1;
  const uint32_t cell = PutCell(ctx, kPutNoCheck, &at, Kind(SSCellKind::kNormal), 0.0,
                                static_cast<int32_t>(formula), 0, computeNow ? 1 : 0);
  if (cell == 0) return 1;
  // The new group reaches the graphics engine at the next chart update.
  if (!computeNow) ssMakeCellObs(ctx, cell, 1);
  // Makes the chart record a dependent of the cell; removeGroupAt and ssFreeGraphFormulas undo
  // this link with rem_bkptr.
  add_bkptr(ctx, cell, chartId);
  return 0;
}

}  // namespace

void deleteGroupElements(SSContext* ctx, SSChartGroup* group) {
  const TaskId owner = OwnerTask(ctx);
  TaskFree(owner, group->name);
  group->name = nullptr;
  // The ranges are freed before the series array that points to them. Number and type are kept;
  // removing the record from the chart is up to the caller.
  for (int32_t i = 0; i < group->seriesCount; ++i) TaskFree(owner, group->series[i].ranges);
  TaskFree(owner, group->series);
  group->series = nullptr;
  group->seriesCount = 0;
}

void ssFreeGraphGroups(SSContext* ctx, uint32_t chartId) {
  SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return;
  // No cell is touched here. Where the hidden formulas must go too, ssFreeGraphFormulas has to run
  // first, because the group numbers are lost after this.
  for (int32_t i = 0; i < chart->groupCount; ++i) deleteGroupElements(ctx, &chart->groups[i]);
  TaskFree(OwnerTask(ctx), chart->groups);
  chart->groups = nullptr;
  chart->groupCount = 0;
}

void ssFreeGraphFormulas(SSContext* ctx, uint32_t chartId) {
  const SSChart* chart = ChartRec(ctx, chartId);
  for (int32_t i = 0; chart != nullptr && i < chart->groupCount; ++i) {
    const SSCoord at = groupCell(chart, chart->groups[i].number);
    storeZero(ctx, at);
    // The cell is looked up after the store, so the handle is that of the cell as it now stands.
    const uint32_t cell = GetCell(ctx, at.column, at.row, at.sheet);
    if (cell != 0) rem_bkptr(ctx, cell, chartId);
  }
}

SSChartGroup* getGroupFromName(SSContext* ctx, uint32_t chartId, int type, const char* name) {
  SSChart* chart = ChartRec(ctx, chartId);
  for (int32_t i = 0; chart != nullptr && i < chart->groupCount; ++i) {
    SSChartGroup& g = chart->groups[i];
    // Types 0 to 3 match whatever the name: asking for a main title "Sales" also finds one named
    // "Costs", which lets GrphDef replace it. The result points into the groups array and holds
    // only until a group is added or removed.
    if (g.type == type && (type <= kGroupLegendTitle || sameName(g.name, name))) return &g;
  }
  return nullptr;
}

SSChartGroup* ssGetGroupPtrFromType(SSContext* ctx, uint32_t chartId, int type, const char* name) {
  SSChart* chart = ChartRec(ctx, chartId);
  for (int32_t i = 0; chart != nullptr && i < chart->groupCount; ++i)
    if (chart->groups[i].type == type && sameName(chart->groups[i].name, name))
      return &chart->groups[i];
  return nullptr;
}

SSChartGroup* ssGetGroupPtr(SSContext* ctx, uint32_t chartId, int number) {
  SSChart* chart = ChartRec(ctx, chartId);
  for (int32_t i = 0; chart != nullptr && i < chart->groupCount; ++i)
    if (chart->groups[i].number == number) return &chart->groups[i];
  return nullptr;
}

int ssGetGroupTypeFromGroupNum(SSContext* ctx, uint32_t chartId, int number) {
  const SSChartGroup* g = ssGetGroupPtr(ctx, chartId, number);
  return g != nullptr ? g->type : -1;
}

int SSAddGroup(SSContext* ctx, SSChart* chart, MoxData rangeTexts, int number, int type,
               const char* name) {
  const TaskId owner = OwnerTask(ctx);
  auto* grown = static_cast<SSChartGroup*>(TaskRealloc(
      owner, chart->groups, sizeof(SSChartGroup) * static_cast<size_t>(chart->groupCount + 1)));
  // Returns 0 with the chart unchanged. Note that 1 means success here, while GrphDef and putGroup
  // return 0 for it.
  if (grown == nullptr) return 0;
  chart->groups = grown;
  SSChartGroup& g = chart->groups[chart->groupCount++];
  // Memory added by a reallocation has no defined content, so the record is cleared before its
  // pointers are tested or used.
  g = SSChartGroup{};
  const int32_t n = WqArraySize(rangeTexts);
  if (n > 0)
    g.series = static_cast<SSChartSeries*>(
        TaskCalloc(owner, static_cast<size_t>(n), sizeof(SSChartSeries)));
  // The count is set only when the array exists, so the loops below do not run over a null
  // pointer.
  if (g.series != nullptr) g.seriesCount = n;
  for (int32_t i = 0; i < g.seriesCount; ++i) {
    const char* text = WqStrPtrFromArray(rangeTexts, i);
    // Text i fills series i, so an empty text in the middle leaves an empty series that keeps the
    // later ones in place.
    if (text != nullptr && *text != '\0') readSeries(ctx, text, &g.series[i]);
  }
  // Empty series at the end go, unless every series is empty.
  int32_t kept = g.seriesCount;
  while (kept > 0 && g.series[kept - 1].rangeCount <= 0) --kept;
  // With range counts 2, 0, 1, 0, 0 three series are kept, the empty second one included. When all
  // are empty, kept is 0 and the whole array stays.
  if (kept >= 1 && kept < g.seriesCount) {
    for (int32_t i = kept; i < g.seriesCount; ++i) TaskFree(owner, g.series[i].ranges);
    auto* shrunk = static_cast<SSChartSeries*>(
        TaskRealloc(owner, g.series, sizeof(SSChartSeries) * static_cast<size_t>(kept)));
    if (shrunk != nullptr) g.series = shrunk;
    g.seriesCount = kept;
  }
  g.number = number;
  g.type = type;
  if (name != nullptr) g.name = TaskText(ctx, name);
  return 1;
}

int SSChartDeleteGroup(SSContext* ctx, uint32_t chartId, int type, const char* name) {
  SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return 0;
  const bool cached = isCached(ctx, chart);
  for (int32_t i = 0; i < chart->groupCount; ++i) {
    // Type and name must both match, even for titles. The loop ends after the first removal, since
    // that shifts the array being walked.
    if (chart->groups[i].type != type || !sameName(chart->groups[i].name, name)) continue;
    removeGroupAt(ctx, chartId, chart, i, !cached);
    return 1;
  }
  return 0;
}

std::string ssChartGroupRangeList(SSContext* ctx, const SSChartGroup* group) {
  std::string list;
  // The ranges are joined flat, so the borders between series do not show in the formula. When
  // nothing is left to write the result is empty, and storeFormula then stores 0.
  for (int32_t s = 0; s < group->seriesCount; ++s)
    for (int32_t r = 0; r < group->series[s].rangeCount; ++r)
      if ((group->series[s].ranges[r].flags & chartref::kNotWritten) == 0)
        appendRange(ctx, &list, group->series[s].ranges[r].range);
  return list;
}

int GrphDef(SSContext* ctx, uint32_t chartId, const char* groupName, int type, MoxData rangeTexts) {
  SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return 1;
  if (chart->name != nullptr) {
    const SSObject* object = GetNamedObj(ctx, chart->name);
    if (object != nullptr && (object->flags & objflag::kChartCached)) {
      // While the object is cached the definition goes to its cache, and this chart's groups and
      // cells stay as they are.
      SSCacheGrphDef(ctx, static_cast<uint32_t>(object->chartCacheId), groupName, type, rangeTexts);
      return 0;
    }
  }
  chart->invalid = 0;
  int number = 0;
  // A title (types 0-3) is one group whatever its name: the old one goes.
  if (const SSChartGroup* old = getGroupFromName(ctx, chartId, type, groupName)) {
    // The number is saved before the removal, because old points into the array that removeGroupAt
    // shifts and reallocates. Reusing it keeps the group in its cell, though its record moves to
    // the end of the array.
    number = old->number;
    removeGroupAt(ctx, chartId, chart, static_cast<int32_t>(old - chart->groups), true);
  } else {
    // Only a new group needs a free column, so a chart with 702 groups can still have one
    // redefined.
    if (chart->groupCount >= kChartGroupMax) return 1;
    number = ssChartFreeGroupNumber(chart);
  }
  if (SSAddGroup(ctx, chart, rangeTexts, number, type, groupName) == 0) return 1;
  // SSAddGroup appends, so the new group is the last record.
  const std::string list = ssChartGroupRangeList(ctx, &chart->groups[chart->groupCount - 1]);
  if (storeFormula(ctx, chartId, chart, number, list, false) != 0) {
    // A group without its formula would never be sent: take it out again.
    chart = ChartRec(ctx, chartId);
    removeGroupAt(ctx, chartId, chart, chart->groupCount - 1, true);
    return 1;
  }
  return 0;
}

int ssChartAppendGroupSeries(SSContext* ctx, uint32_t chartId, SSChartGroup* group,
                             const char* text) {
  const SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return 1;
  auto* grown = static_cast<SSChartSeries*>(
      TaskRealloc(OwnerTask(ctx), group->series,
                  sizeof(SSChartSeries) * static_cast<size_t>(group->seriesCount + 1)));
  if (grown == nullptr) return 1;
  group->series = grown;
  SSChartSeries& s = group->series[group->seriesCount++];
  // The slot added by the reallocation is cleared first, because readSeries builds on the ranges
  // pointer and rangeCount it finds.
  s = SSChartSeries{};
  readSeries(ctx, text, &s);
  // The list is built again from all series of the group, old and new, and goes into the same cell
  // under the group's unchanged number. The cell is marked obsolete and not computed here.
  return storeFormula(ctx, chartId, chart, group->number, ssChartGroupRangeList(ctx, group), false);
}

int putGroup(SSContext* ctx, uint32_t chartId, const SSChartGroup* group) {
  const SSChart* chart = ChartRec(ctx, chartId);
  if (chart == nullptr) return 1;
  // Passing true computes the formula during the store, whereas GrphDef and
  // ssChartAppendGroupSeries leave the cell obsolete for a later update. The group's record is
  // only read.
  return storeFormula(ctx, chartId, chart, group->number, ssChartGroupRangeList(ctx, group), true);
}

}  // namespace gridwork
