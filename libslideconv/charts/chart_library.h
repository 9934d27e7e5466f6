// The chart building library: adds charts, data groups, axes and the named parts of a chart's
// data sheet to a graphics document, gives them unique names and fills every new record with the
// defaults (fonts, sizes, alignments, margins, axis settings, legend layout, number formats); the
// chart handlers then change only what a workbook says. Everything made belongs to the document
// and is freed with it; the names handed back belong to the caller (gfree). Chart and group names
// are cut to their fixed fields.
#pragma once

#include <cstdint>
#include <string>

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEchart;
struct GEchartaxis;
struct GEdatagroup;
struct GEnumformat;

inline constexpr int kAxisX = 0, kAxisY = 1, kAxisZ = 2;
// Data groups a chart can have: more (a pie of that many slices, say) come only from damaged
// data, and each new group is checked against every name.
inline constexpr int kMaxChartGroups = 1024;

// Adds a chart (named `name`, or a unique name) with its defaults; the new chart count.
int bgAddChart(GEstate* ge, CvtFileRec* rec, const char* name);
void bgChartDefaults(GEstate* ge, CvtFileRec* rec, GEchart* chart);
// The defaults of the existing axis `index` of a kind, with its tick placement.
void bg_set_axis_defaults(GEstate* ge, CvtFileRec* rec, GEchart* chart, int kind, int index,
                          int placement);
void bg_set_number_format_defaults(GEstate* ge, GEnumformat* format);
// Adds a data group with its defaults and a unique name; its index, or -1 when the chart has
// kMaxChartGroups groups or there is no memory.
int bgAddChartGroup(GEstate* ge, CvtFileRec* rec, GEchart* chart);
// Adds up to `count` groups at once (the slices of a pie); how many were added.
int bgAddChartGroups(GEstate* ge, CvtFileRec* rec, GEchart* chart, int count);
// Appends one point whose X, Y and Z hold 1.0.
void bgAddChartGroupData(GEstate* ge, void*, void*, GEdatagroup* group);
// Sets the chart's twelve THREE_D values, given in their line order.
void setChartThreeD(GEchart* chart, const int (&values)[12]);
void bgAddTitle(GEstate* ge, GEchart* chart, const char* text);
void bgAddSubTitle(GEstate* ge, GEchart* chart, const char* text);
void bgAddFooter(GEstate* ge, GEchart* chart, const char* text);

// Names.
char* GetUniqueChartName(GEstate* ge);
void bg_get_chart_name(GEstate* ge, GEchart* chart, const char* name);
// Null when a group (an axis of that kind) already bears the name made from `name`.
char* bgcreateNewGroupName(GEstate* ge, GEchart* chart, const char* name);
char* bgcreateNewAxisName(GEstate* ge, GEchart* chart, int kind, const char* name);
// The outputs are left alone when there is no chart of that name.
void bgGetChartIndexFromName(GEstate* ge, const char* name, GEchart** chart, int* index);
// 0 found, 1 not found.
int bgGetGroupIndexFromName(GEstate* ge, GEchart* chart, const char* name, int* index);
int bgGetAxisIndexFromName(GEstate* ge, GEchart* chart, const char* name, int* kind, int* index);

// Data sheet parts. A cell block is {first row, first column, last row, last column}, from 1.
// The column letters of a column number from 1: "A" to "Z", then "AA", "AB" and on.
void getCharFromIndex(GEstate* ge, int column, char* text, int room);
// "B1..B5" down a column (orientation 0), "A3..D3" along a row (other orientations).
std::string geGetDataRangeStr(GEstate* ge, const int* cells, int orientation);
void pptAddAxisPartToChartSheet(GEstate* ge, CvtFileRec* rec, GEchart* chart, const char* name,
                                const int* cells, int axisKind);
void pptAddGroupPartToChartSheet(GEstate* ge, CvtFileRec* rec, GEchart* chart, const char* name,
                                 const int* cells, int orientation);
void pptAddPiePartsToChartSheet(GEstate* ge, CvtFileRec* rec, GEchart* chart, const int* cells);
void pptAddLegendStringToGroup(GEstate* ge, CvtFileRec* rec, GEchart* chart, GEdatagroup* group,
                               int series);
void pptModifyAxis(GEstate* ge, CvtFileRec* rec, GEchart* chart, const char* name, int axisKind);

// A stand-alone graphics document with its two conversion records, for building a chart
// document outside an import.
struct bgGraphic {
  GEstate* ge;
  CvtFileRec* defaults;
  CvtFileRec* output;
  std::intptr_t unused[2];
};
bgGraphic* bgCreateGraphic();
void bgDestroyGraphic(bgGraphic* graphic);
CvtFileRec* bgmlInit(bgGraphic* graphic);
void bgSetDefaultsOnCVT(GEstate* ge, CvtFileRec* rec);

}  // namespace slideconv
