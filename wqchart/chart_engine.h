// The charts of a graphics document as the engine keeps them: GEchart
// records of the graphics model (the chart library's defaults), each with
// a picture group on the document's page that the layout fills, and with
// its engine record (runtime/chart_group_records.h) in the document's heap
// for the sheet to read. Charts and groups are found by name; the model's
// chart array moves when a chart is added, so no caller keeps a GEchart.
#pragma once

#include <cstdint>
#include <string>

#include "graphic_docs.h"
#include "graphics/chart_record.h"
#include "runtime/chart_group_records.h"

namespace wqchart {

// Chart kinds K (low 4 bits of the chart's flags) and plot types T (bits
// 3-7 of a group's flags) of this engine; docs/formats/chart-group-records.md.
inline constexpr int32_t kKindPercent = 0, kKindCategory = 1, kKindValue = 2, kKindHistogram = 3,
                         kKindSpider = 10;
inline constexpr int32_t kPlotBar = 0, kPlotLine = 1, kPlotMarker = 2, kPlotLineMarker = 3,
                         kPlotArea = 4, kPlotBubble = 5, kPlotHlco = 6, kPlotCurve = 7,
                         kPlotPie = 8, kPlotStacked = 11, kPlotStrata = 12, kPlotHilo = 13,
                         kPlotHistogram = 15;

// A chart type word ("bar", "X-Y", "pie", ... any case) as its kind and
// plot type; false for a word this engine does not know.
bool TypeOfWord(const std::string& word, int32_t* kind, int32_t* plot);
// The type word of a kind and plot type.
std::string WordOfType(int32_t kind, int32_t plot);

slideconv::GEchart* FindChart(GraphicDoc& g, const std::string& name);
// Adds a chart of the kind with its picture group and default extent; the
// name taken (name, or a unique one when empty or taken).
std::string AddChart(GraphicDoc& g, const std::string& name, int32_t kind, int32_t plot);
int32_t ChartKindOf(const slideconv::GEchart& c);
void SetChartType(GraphicDoc& g, slideconv::GEchart* c, int32_t kind, int32_t plot);
// The plot type new groups take: the first group's, else the chart's own.
int32_t DefaultPlot(GraphicDoc& g, const slideconv::GEchart& c);

// Replaces a text of the chart (a title, the legend title); empty clears it.
void SetChartText(GraphicDoc& g, char** field, const std::string& text);

// The index of the named data group, -1 when none.
int32_t FindGroup(const slideconv::GEchart& c, const std::string& name);
// Adds a data group (name or a unique one); its name, "" when none could
// be added.
std::string AddGroup(GraphicDoc& g, slideconv::GEchart* c, const std::string& name, int32_t plot);
bool DestroyGroup(GraphicDoc& g, slideconv::GEchart* c, const std::string& name);

// The chart's engine record, brought up to date with the chart; null when
// there is no memory.
chartrec::EngineChartRecord* EngineRecord(GraphicDoc& g, const slideconv::GEchart& c);
// Drops the engine records of the document (a chart renamed or gone).
void ForgetEngineRecords(GraphicDoc& g);

// Lays the chart out into its picture group within its extent.
void LayoutChart(GraphicDoc& g, slideconv::GEchart* c);

}  // namespace wqchart
