// The chart record handlers: the fields of each workbook record of an embedded chart build one
// chart of the graphics model through the chart building library, with its data sheet, its axes
// and one data group per series (one per category of a pie). Each takes the graphics state, the
// building conversion record and the current chart (null outside a chart) first, returns 0
// unless said otherwise, and does nothing to a chart while none is open.
#pragma once

#include <cstdint>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEchart;
struct pptInfo;
struct pptChartWindow;
struct pptChartFormat;
struct pptChartGroupInfo;
struct pptChartTick;
struct pptChartRange;

// Makes a new chart (its kind from the chart type word) and returns it.
GEchart* doChartBOF(GEstate* ge, CvtFileRec* rec, pptChartWindow* window);
int doChartFont(GEstate* ge, CvtFileRec* rec, GEchart* chart, const char* face);
int doChartPalette(GEstate* ge, CvtFileRec* rec, GEchart* chart, const std::uint32_t* colours,
                   int count);
int doChartExcludeRows(GEstate* ge, CvtFileRec* rec, GEchart* chart, pptChartFormat* format,
                       int value);
int doChartExcludeCols(GEstate* ge, CvtFileRec* rec, GEchart* chart, pptChartFormat* format,
                       int value);
int doChartOrient(GEstate* ge, CvtFileRec* rec, GEchart* chart, pptChartFormat* format);
// 1 when the row or column lies outside the sheet.
int doChartLabel(GEstate* ge, CvtFileRec* rec, GEchart* chart, pptChartFormat* format, int row,
                 int column, const char* text);
int doChartNumber(GEstate* ge, CvtFileRec* rec, GEchart* chart, pptChartFormat* format, int row,
                  int column, double value);
// Width and height in thousandths of an inch.
int doChartChart(GEstate* ge, CvtFileRec* rec, GEchart* chart, int width, int height);
int doChart3D(GEstate* ge, CvtFileRec* rec, GEchart* chart, int rotation, int elevation, int depth);
int doChartBar(GEstate* ge, CvtFileRec* rec, GEchart* chart);
int doChartLine(GEstate* ge, CvtFileRec* rec, GEchart* chart);
int doChartPie(GEstate* ge, CvtFileRec* rec, GEchart* chart);
int doChartArea(GEstate* ge, CvtFileRec* rec, GEchart* chart);
int doChartScatter(GEstate* ge, CvtFileRec* rec, GEchart* chart);
int doChartSeries(GEstate* ge, CvtFileRec* rec, GEchart* chart);
int doChartDataFormat(GEstate* ge, CvtFileRec* rec, GEchart* chart, int point, int series);
int doChartBegin(GEstate* ge, CvtFileRec* rec, GEchart* chart, int lastType);
int doChartEnd(GEstate* ge, CvtFileRec* rec, GEchart* chart, pptChartFormat* format);
int doChartAxis(GEstate* ge, CvtFileRec* rec, GEchart* chart, int type);
int doChartCatsErrange(GEstate* ge, CvtFileRec* rec, GEchart* chart, int interval, int flags);
int doChartValueRng(GEstate* ge, CvtFileRec* rec, GEchart* chart, const pptChartRange* range);
// 1 when the axis is absent.
int doChartTick(GEstate* ge, CvtFileRec* rec, GEchart* chart, const pptChartTick* tick);
int doChartLineFmt(GEstate* ge, CvtFileRec* rec, GEchart* chart, std::uint32_t colour, int pattern,
                   int weight);
int doChartMarkerFmt(GEstate* ge, CvtFileRec* rec, GEchart* chart, std::uint32_t foreground,
                     std::uint32_t background, int type);
int doChartAreaFmt(GEstate* ge, CvtFileRec* rec, GEchart* chart, std::uint32_t foreground,
                   std::uint32_t background);

// The chart's name text.
const char* getChartName(GEstate* ge, CvtFileRec* rec, GEchart* chart);
// The chart of that name, or null.
GEchart* pptSetCurrentChart(GEstate* ge, CvtFileRec* rec, const char* name);
// 1 when the series index of the group info fits the chart's data sheet.
int validateChartGroup(GEchart* chart, const pptChartGroupInfo* info);

// The chart's start and end in the import state: a BOF of a chart substream, and its EOF.
void pptStartChart(pptInfo* info);
void pptEndChart(pptInfo* info);
// Frees the chart state the import still holds.
void pptFreeChartState(pptInfo* info);
// The format block, made zeroed when there is none.
pptChartFormat* pptChartFormatBlock(pptInfo* info);

}  // namespace slideconv
