// The chart bridge: the commands through which the chart dialogs and the
// macro library define and read the groups of a chart (1208, 1282 with its
// sub-operations), and the range evaluation the graphics engine asks for
// (1279). Every group change goes through GrphDef and SSChartDeleteGroup,
// which keep the hidden chart formulas in step.
//
// Fixed group names: "title" (type 0), "subtitle" (1), "footer" (2),
// "legend_title" (3); axis groups (5, 6) carry their axis's name, a data
// group (7) and its legend labels (4) the group's name.
#pragma once

#include <cstdint>

#include "host/macro_values.h"
#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Command 1208: [chart name, group name, group type, array of range texts].
void SSMoxChartDefineDataGroup(SSContext* ctx, MoxData args);
// Command 1282: [sub-operation, its arguments...].
MoxData SSMoxChartUtils(SSContext* ctx, MoxData args);
// Raises 4135 "Unknown Object" for the name; never returns.
[[noreturn]] void ssMoxAbortOnUnknownObject(SSContext* ctx, const char* name);
// The record a chart command works on: the object's cache while it is
// cached, else the chart of that name; 0 when none.
uint32_t ssChartGetGraphID(SSContext* ctx, const char* name);

// Sub-operation 9: [range text, orientation, check first row, check first
// column] -> [first row holds labels, first column holds labels].
MoxData ssParseRngForChart(SSContext* ctx, MoxData args);
// 1 when every cell of the range is a label cell (text, or dates and times
// of one number style), else 0.
int ssVfyCheckStyle(SSContext* ctx, const SSRange& range);
// Sub-operation 13: the range texts with neighbours merged, as one list.
MoxData ssChartCompactRanges(SSContext* ctx, MoxData texts);
// Sub-operation 14: the address of every cell of a range list text.
MoxData ssChartExplodeRanges(SSContext* ctx, MoxData text);
// The chart type's code (-1 for an unknown name), its legend layout.
int ssGetMainTypeFromStr(SSContext* ctx, const char* name);
int ssGetLegendPos(SSContext* ctx, const char* name, int* span, int* lead);
int ssTypeIsXYUnPaired(SSContext* ctx, const char* name);
// The [row, column] of the legend text of each series of the chart types
// in the range.
MoxData ssGetLegendCells(SSContext* ctx, MoxData typeNames, const SSRange& range);
// Command 1195: [chart types, legend range text] -> the cell addresses of
// the legend texts, or none.
MoxData SSMoxGetLegendLabels(SSContext* ctx, MoxData args);

// Sub-operation 17: [layout flags, [labels, names, series]] of a range
// list text.
MoxData ssChartRangeToSeries(SSContext* ctx, MoxData text, MoxData flags);

// Command 1279: [range text, orientation, header rows, header columns].
MoxData SSMoxEvaluateGERng(SSContext* ctx, MoxData args);
MoxData getDataForGEString(SSContext* ctx, const char* text, int orientation, int headerRows,
                           int headerColumns);

}  // namespace gridwork
