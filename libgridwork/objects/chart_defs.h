// Chart records and their groups. Each group of a chart is mirrored by one
// hidden formula on the chart plate (256), at the chart's row and the group's
// number as column, with the chart record as the cell's dependent: a change
// of a cell the group reads makes the chart obsolete through the ordinary
// dependency tracking.
//
//   "+" graph-function "(" chart-id sep group-number sep range sep ... ")"
//
// A group without ranges keeps the number cell 0 in its column. Group
// numbers are the smallest free column, so no two live groups share a cell;
// a chart has at most 702 groups (one row of the plate).
#pragma once

#include <cstdint>
#include <string>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSChart;
struct SSChartGroup;
struct SSRect;

inline constexpr int kGroupMainTitle = 0;
inline constexpr int kGroupLegendTitle = 3;
inline constexpr int kGroupLegendStrings = 4;
inline constexpr int kGroupAxisTitle = 5;
inline constexpr int kGroupAxisLabels = 6;
inline constexpr int kGroupData = 7;
inline constexpr int kGroupTypeCount = 8;
inline constexpr int kChartGroupMax = 702;

// The group type names: 0 "Main Title" ... 7 "Data Group"; "" for others.
const char* getSSGroupTypeStr(SSContext* ctx, int type);
// The type of a name (also "Main Titlte" for 0); -1 for any other name.
int getGroupTypeFromStr(SSContext* ctx, const char* name);

// A new chart record (obsolete, task id 1) for the object of that name on
// the next row of the chart plate, appended to the chart list; its id, 0
// when it cannot be made. The type is cut to 31 characters.
uint32_t SSInitBG(SSContext* ctx, const char* name, const char* path, const char* chartType,
                  const SSRect* rect);
// The zeroed record on that row, listed and the document marked modified.
uint32_t SSCreateBG(SSContext* ctx, int32_t row, const char* name, const char* path);
// Empties the chart's group cells, frees everything it owns, drops it from
// the chart list and frees the record.
void GraphObjRelease(SSContext* ctx, int chartId);
// 1 when a chart named oldName was renamed, else 0.
int ChartRename(SSContext* ctx, const char* oldName, const char* newName);
// The first chart of the chart list with exactly that name; 0 when none.
uint32_t ssGetGidFromName(SSContext* ctx, const char* name);
// The chart of the object (its cache while the object is cached): every
// group removed, the hidden formulas emptied unless cached.
void ssChartDestroyAllGroups(SSContext* ctx, const char* objectName);

// Defines or redefines one group from an array of range texts (one series
// each): 0 on success (also when the chart is cached and the cache took the
// definition), 1 when the chart has no room for another group or the
// formula cannot be made, nothing then being changed.
int GrphDef(SSContext* ctx, uint32_t chartId, const char* groupName, int type, MoxData rangeTexts);
// Appends a group record made from the range texts (no cell is written).
int SSAddGroup(SSContext* ctx, SSChart* chart, MoxData rangeTexts, int number, int type,
               const char* name);
// 1 when a group of that type and exactly that name was deleted.
int SSChartDeleteGroup(SSContext* ctx, uint32_t chartId, int type, const char* name);
// The first group of the type; for types 4-7 the name must also match.
SSChartGroup* getGroupFromName(SSContext* ctx, uint32_t chartId, int type, const char* name);
// The first group of that type and exactly that name (null names match the
// empty name); null when none.
SSChartGroup* ssGetGroupPtrFromType(SSContext* ctx, uint32_t chartId, int type, const char* name);
SSChartGroup* ssGetGroupPtr(SSContext* ctx, uint32_t chartId, int number);
int ssGetGroupTypeFromGroupNum(SSContext* ctx, uint32_t chartId, int number);
// The smallest group number (column) that no group of the chart holds.
int ssChartFreeGroupNumber(const SSChart* chart);
// Frees the group's name and series; the record stays in place.
void deleteGroupElements(SSContext* ctx, SSChartGroup* group);
void ssFreeGraphGroups(SSContext* ctx, uint32_t chartId);
// Stores the number cell 0 in each group's own cell and drops the chart
// from the cell's dependents.
void ssFreeGraphFormulas(SSContext* ctx, uint32_t chartId);
// Rebuilds the group's hidden formula from its stored ranges and computes
// it at once; 0, or 1 when it cannot be made.
int putGroup(SSContext* ctx, uint32_t chartId, const SSChartGroup* group);
// Appends one series read from the text to the group (keeping the flags of
// the series it has) and rewrites its hidden formula; 0, or 1 when the
// formula cannot be made.
int ssChartAppendGroupSeries(SSContext* ctx, uint32_t chartId, SSChartGroup* group,
                             const char* text);
// The hidden formula's list of ranges: every range of every series, joined
// by the argument separator.
std::string ssChartGroupRangeList(SSContext* ctx, const SSChartGroup* group);

// Replaces the series list of the chart of that name by the series read
// from the array's texts (texts that give no series are skipped); nothing
// without such a chart or array.
void ssChartSetSeries(SSContext* ctx, const char* name, MoxData series);
// Frees the chart's series list.
void ssFreeChartSeries(SSContext* ctx, SSChart* chart);

}  // namespace gridwork
