// Chart records as the native file makes them: a chart record for a chart
// object, its groups defined from series texts, and the group type names.
//
// The graphics engine's part (the hidden chart formula on the chart plate,
// the engine's own chart) comes with the chart objects work: until then a
// group keeps its series in the chart record only (GrphDef's least body),
// which is what the file writes back.
#pragma once

#include <cstdint>

#include "host/macro_values.h"

namespace gridwork {

struct SSContext;
struct SSChartGroup;
struct SSRect;

inline constexpr int kGroupLegendStrings = 4;
inline constexpr int kGroupTypeCount = 8;

// The group type names: 0 "Main Title" ... 7 "Data Group".
const char* getSSGroupTypeStr(SSContext* ctx, int type);
// The type of a name (also "Main Titlte" for 0); -1 for any other name.
int getGroupTypeFromStr(SSContext* ctx, const char* name);

// A new chart record for the object of that name, appended to the chart
// list; its id, 0 when it cannot be made.
uint32_t SSInitBG(SSContext* ctx, const char* name, const char* path, const SSRect* rect);
// The chart's group of that type and name (null names match the empty
// name); null when none.
SSChartGroup* ssGetGroupPtrFromType(SSContext* ctx, uint32_t chartId, int type, const char* name);
// Makes the chart's group of that type and name (or extends it) with one
// series per element of the array: an element is a text of ranges separated
// by ",", a piece that is empty or two double quotes being an empty range,
// one that is no range a range in error. 1, or 0 without such a chart.
int GrphDef(SSContext* ctx, uint32_t chartId, const char* groupName, int type, MoxData series);
// Replaces the series list of the chart of that name by the range texts of
// the array; 0 without such a chart.
int ssChartSetSeries(SSContext* ctx, const char* name, MoxData series);

}  // namespace gridwork
