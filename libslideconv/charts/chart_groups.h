// Filling and colouring a chart's new data group: its data entries from the chart's data sheet
// by group type, its legend text, and its colours from the series' own format records or from the
// current page's colour scheme by the group's position.
#pragma once

namespace slideconv {

struct GEstate;
struct CvtFileRec;
struct GEchart;
struct GEdatagroup;
struct pptChartGroupInfo;
struct pptChartFormat;

// range: the series' cells {first row, first column, last row, last column}, from 1. 0.
int pptModifyGroup(GEstate* ge, CvtFileRec* rec, GEchart* chart, GEdatagroup* group,
                   const int* range, const pptChartGroupInfo* info, const pptChartFormat* format);
// The same for `count` groups from index `first`, the scheme's colours listed once.
void pptModifyGroups(GEstate* ge, CvtFileRec* rec, GEchart* chart, int first, int count,
                     const int* range, const pptChartGroupInfo* info, const pptChartFormat* format);
void pptAddGroupToBarChart(GEstate* ge, CvtFileRec* rec, GEchart* chart, GEdatagroup* group,
                           const int* range, const pptChartFormat* format);
void pptAddGroupToXYChart(GEstate* ge, CvtFileRec* rec, GEchart* chart, GEdatagroup* group,
                          const int* range, const pptChartFormat* format);
void pptAddGroupToPieChart(GEstate* ge, CvtFileRec* rec, GEchart* chart, GEdatagroup* group,
                           const int* range, const pptChartFormat* format);
void pptAddGroupToStrataChart(GEstate* ge, CvtFileRec* rec, GEchart* chart, GEdatagroup* group,
                              const int* range, const pptChartFormat* format);
void pptModifyGroupAttrs(GEstate* ge, CvtFileRec* rec, GEchart* chart, GEdatagroup* group,
                         const pptChartGroupInfo* info, const pptChartFormat* format);

}  // namespace slideconv
