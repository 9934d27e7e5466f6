// The series and axis blocks of a chart's records: a Series or Axis record starts the group info,
// Begin and End records follow its nesting, and the End at its own level finishes it: a series
// whose index fits the data sheet becomes the chart's data group or groups (one per category of
// a pie), recorded in the sheet's parts and filled and coloured; an axis records its part and
// takes its labels. The format records in between set the current attributes and the axes.
#include "charts/chart_groups.h"
#include "charts/chart_handlers.h"
#include "charts/chart_library.h"
#include "charts/chart_state.h"
#include "graphics/chart_record.h"
#include "graphics/colours/colormap.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "records/chart_storage.h"
#include "textformat/charts/chart_io.h"

namespace slideconv {

using namespace chartbits;

namespace {

// Turns the stream of chart records into groups and axes on the chart. One pptChartGroupInfo,
// fetched through current, is the state shared between calls: doChartSeries or doChartAxis
// replaces it, doChartBegin and doChartEnd track its nesting, and the closing End hands it to
// endSeries or endAxis. Format records arriving in between write to rec->attrs or directly to the
// axis that the info names. When there is no current info, most handlers do nothing.
constexpr int kAxisRecord = 0x101D;

pptChartGroupInfo* current(GEstate* ge, CvtFileRec* rec) {
  return static_cast<pptChartGroupInfo*>(pptGetChartGroupInfo(ge, rec));
}

// Frees the old info, so a pointer obtained earlier from current must not be used after this call.
void replaceInfo(GEstate* ge, CvtFileRec* rec, pptChartGroupInfo* next) {
  auto* old = current(ge, rec);
  gfree(ge, old);
  pptSetChartGroupInfo(ge, rec, next);
}

// Gives null when allocation fails; replaceInfo then stores null, and the following Begin and End
// records are ignored.
pptChartGroupInfo* newInfo(GEstate* ge, int kind, int axisKind) {
  auto* info = model::zeroedArray<pptChartGroupInfo>(ge, 1);
  if (info) {
    info->kind = kind;
    info->nesting = kOwnLevel;
    info->axis_kind = axisKind;
  }
  return info;
}

// The lowest byte is passed first: 0x00804020 gives 0x20, 0x40, 0x80. The top byte is ignored.
int colourOf(GEstate* ge, CvtFileRec* rec, std::uint32_t c) {
  return NoDupLoadRGBCmapEntry(ge, rec, 0, 0, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 0);
}

// Kinds 0 and 3 both mean the first x axis and 1 the first y axis; another kind, or an axis array
// without entries, gives null.
GEchartaxis* axisOf(GEchart* c, int axisKind) {
  if (!c) return nullptr;
  if (axisKind == 0 || axisKind == 3) return c->xAxes && c->xAxisCount > 0 ? &c->xAxes[0] : nullptr;
  if (axisKind == 1) return c->yAxes && c->yAxisCount > 0 ? &c->yAxes[0] : nullptr;
  return nullptr;
}

int orientationOf(const pptChartFormat* f) { return f ? f->orientation : 0; }

// The groups of a finished series; the index of the first new one, or -1 for none.
int addSeriesGroups(GEstate* ge, CvtFileRec* rec, GEchart* c, const pptChartGroupInfo* info,
                    const pptChartFormat* f) {
  const int kind = kChartType.get(c->chartFlags);
  const int first = c->dataGroupCount;
  if (kind == kPieChart) {
    // The first series creates the groups for the whole pie, so later series add none.
    if (info->series != 0) return -1;
    const int n = c->sheetOrientation == 1 ? c->sheet->rowCount : c->sheet->columnCount;
    bgAddChartGroups(ge, rec, c, n);
    for (int g = first; g < c->dataGroupCount; ++g) {
      kDisplayType.set(c->dataGroups[g].groupFlags, kPieGroup);
      bgAddChartGroupData(ge, nullptr, nullptr, &c->dataGroups[g]);
    }
    // The count is read again after adding, so when no group was added the result is -1.
    return c->dataGroupCount > first ? first : -1;
  }
  const int g = bgAddChartGroup(ge, rec, c);
  if (g < 0) return -1;
  // Taken only after bgAddChartGroup, which changes the group list.
  std::uint32_t& flags = c->dataGroups[g].groupFlags;
  if (kind == kXyChart) {
    kDisplayType.set(flags, kLineGroup);
  } else if (kind == kStrataChart) {
    kDisplayType.set(flags, kStrataGroup);
  } else {
    // Bars are the default. A horizontal bar is tested before a column, and a column before a line
    // or marker. The bar direction is stored on the chart, not the group, so it applies to all its
    // groups.
    kDisplayType.set(flags, kBarGroup);
    if (f && f->horizontal_bar == 1)
      kTypeFlag1.set(c->chartFlags, 1);
    else if (f && f->column == 1)
      kTypeFlag1.set(c->chartFlags, 0);
    else if (f && (f->line == 1 || f->marker == 1))
      kDisplayType.set(flags, kLineGroup);
  }
  return g;
}

void endSeries(GEstate* ge, CvtFileRec* rec, GEchart* c, pptChartGroupInfo* info,
               pptChartFormat* f) {
  // Set before the check, so a rejected series keeps its info but further Begin and End records
  // pass it by.
  info->kind = kGroupDropped;
  if (!validateChartGroup(c, info)) return;
  const int first = addSeriesGroups(ge, rec, c, info, f);
  const int s = info->series;
  // First row, first column, last row, last column, counted from 1. Series 2 of a sheet with 5
  // rows gives {1, 3, 5, 3}; with format orientation 1 and 4 columns it gives {3, 1, 3, 4}.
  int range[4] = {1, s + 1, c->sheet->rowCount, s + 1};
  if (orientationOf(f) == 1)
    range[0] = s + 1, range[1] = 1, range[2] = s + 1, range[3] = c->sheet->columnCount;
  if (first >= 0) {
    if (kChartType.get(c->chartFlags) == kPieChart) {
      pptAddPiePartsToChartSheet(ge, rec, c, range);
      // Covers every group of the chart, because the pie's slices are separate groups.
      pptModifyGroups(ge, rec, c, 0, c->dataGroupCount, range, info, f);
    } else {
      pptAddGroupPartToChartSheet(ge, rec, c, c->dataGroups[first].groupName, range,
                                  orientationOf(f));
      pptModifyGroup(ge, rec, c, &c->dataGroups[first], range, info, f);
    }
  }
  // Reached even when no group could be added, so the finished series does not linger as the
  // current one.
  replaceInfo(ge, rec, nullptr);
}

void endAxis(GEstate* ge, CvtFileRec* rec, GEchart* c, const pptChartGroupInfo* info) {
  const int axisKind = info->axis_kind;
  const char* name = axisKind == 0 || axisKind == 3 ? "axis x0" : "axis y0";
  if (c) {
    const int none[4] = {0, 0, 0, 0};
    pptAddAxisPartToChartSheet(ge, rec, c, name, none, axisKind);
    pptModifyAxis(ge, rec, c, name, axisKind);
  }
  replaceInfo(ge, rec, nullptr);
}

}  // namespace

// The series index counts from 0, so a limit of 3 accepts 0 to 2. It also establishes that the
// chart and its sheet exist, which endSeries relies on.
int validateChartGroup(GEchart* chart, const pptChartGroupInfo* info) {
  if (!chart || !chart->sheet || !info || info->series < 0) return 0;
  const int limit =
      chart->sheetOrientation == 1 ? chart->sheet->columnCount : chart->sheet->rowCount;
  return info->series + 1 <= limit ? 1 : 0;
}

int doChartSeries(GEstate* ge, CvtFileRec* rec, GEchart*) {
  replaceInfo(ge, rec, newInfo(ge, kGroupSeries, 0));
  return 0;
}

// Type 0 becomes kind 3 on an xy chart and kind 0 otherwise; type 1 becomes kind 1. Other types
// keep kind 0, and a null chart counts as not xy.
int doChartAxis(GEstate* ge, CvtFileRec* rec, GEchart* chart, int type) {
  const bool xy = chart && kChartType.get(chart->chartFlags) == kXyChart;
  int axisKind = 0;
  if (type == 0) axisKind = xy ? 3 : 0;
  if (type == 1) axisKind = 1;
  replaceInfo(ge, rec, newInfo(ge, kGroupAxis, axisKind));
  return 0;
}

int doChartDataFormat(GEstate* ge, CvtFileRec* rec, GEchart*, int, int series) {
  if (pptChartGroupInfo* info = current(ge, rec)) info->series = series;
  return 0;
}

int doChartBegin(GEstate* ge, CvtFileRec* rec, GEchart*, int lastType) {
  pptChartGroupInfo* info = current(ge, rec);
  if (!info) return 0;
  // An axis's own Begin comes right after its record and does not nest, so the matching End
  // finishes it. For a series each Begin nests.
  if (info->kind == kGroupSeries || (info->kind == kGroupAxis && lastType != kAxisRecord))
    info->nesting = kNested;
  return 0;
}

int doChartEnd(GEstate* ge, CvtFileRec* rec, GEchart* chart, pptChartFormat* format) {
  pptChartGroupInfo* info = current(ge, rec);
  if (!info || info->kind == kGroupDropped) return 0;
  // Nesting is a flag, not a depth. In Series, Begin, DataFormat, Begin, End, End the first End
  // only returns to the own level and the second finishes the series.
  if (info->nesting == kNested) {
    info->nesting = kOwnLevel;
  } else if (info->kind == kGroupSeries) {
    endSeries(ge, rec, chart, info, format);
  } else if (info->kind == kGroupAxis) {
    endAxis(ge, rec, chart, info);
  }
  return 0;
}

int doChartCatsErrange(GEstate* ge, CvtFileRec* rec, GEchart* chart, int interval, int flags) {
  pptChartGroupInfo* info = current(ge, rec);
  if (!info || !chart) return 0;
  // Later range and tick records now apply to the x axis.
  info->axis_kind = 0;
  if (GEchartaxis* x = axisOf(chart, 0)) {
    x->labelFilter1 = interval;
    if (flags & 4) kAxisFmt18.set(x->axisFlags, 1);
  }
  if (GEchartaxis* y = axisOf(chart, 1); y && (flags & 2)) kAxisFmt9.set(y->axisFlags, 1);
  return 0;
}

int doChartValueRng(GEstate* ge, CvtFileRec* rec, GEchart* chart, const pptChartRange* range) {
  pptChartGroupInfo* info = current(ge, rec);
  GEchartaxis* a = info ? axisOf(chart, info->axis_kind) : nullptr;
  if (!a) return 0;
  // Each bit picks between flagging a bound and storing its value. With flags 1 the minimum is
  // flagged and axisFmt11 left as it was, while the maximum is stored in axisFmt12.
  if (range->flags & 1) {
    kAxisFmtFlags[2].set(a->axisFlags, 1);
  } else {
    kAxisFmtFlags[2].set(a->axisFlags, 0);
    a->axisFmt11 = range->minimum;
  }
  if (range->flags & 2) {
    kAxisFmtFlags[1].set(a->axisFlags, 1);
  } else {
    kAxisFmtFlags[1].set(a->axisFlags, 0);
    a->axisFmt12 = range->maximum;
  }
  return 0;
}

int doChartTick(GEstate* ge, CvtFileRec* rec, GEchart* chart, const pptChartTick* tick) {
  pptChartGroupInfo* info = current(ge, rec);
  GEchartaxis* a = info ? axisOf(chart, info->axis_kind) : nullptr;
  // Unlike the other handlers, this one returns 1 when there is no axis to change.
  if (!a) return 1;
  // Zero leaves the earlier setting alone; otherwise only the low two bits are kept.
  if (tick->major != 0) kAxisFmt7.set(a->axisFlags, tick->major & 3);
  kAxisFmt8.set(a->axisFlags, 2);
  a->axTikLabAttrs.fillFore = colourOf(ge, rec, tick->colour);
  return 0;
}

int doChartLineFmt(GEstate* ge, CvtFileRec* rec, GEchart*, std::uint32_t colour, int pattern,
                   int weight) {
  // The line attributes are set even without a current info; only the line_seen mark needs one.
  rec->attrs.lineFore = colourOf(ge, rec, colour);
  if (pptChartGroupInfo* info = current(ge, rec)) info->line_seen = 1;
  // Patterns 0 to 3 map to themselves and 4 to style 5; anything outside 0 to 4 falls back to 0.
  constexpr int kStyles[5] = {0, 1, 2, 3, 5};
  rec->attrs.lineStyle = pattern >= 0 && pattern < 5 ? kStyles[pattern] : 0;
  // Narrowing makes a weight of -1 into 65535, which gets the default thickness 28, as 1 does; 0
  // gives 0 and 2 gives 56.
  const auto w = static_cast<std::uint16_t>(weight);
  rec->attrs.thickness = w == 0 ? 0 : w == 2 ? 56 : 28;
  return 0;
}

int doChartMarkerFmt(GEstate* ge, CvtFileRec* rec, GEchart*, std::uint32_t foreground,
                     std::uint32_t background, int type) {
  pptChartGroupInfo* info = current(ge, rec);
  if (!info) return 0;
  rec->attrs.fillFore = colourOf(ge, rec, foreground);
  rec->attrs.fillBack = colourOf(ge, rec, background);
  info->fill_seen = 1;
  // Types count from 1 and the map from 0, so 1 to 9 read entries 0 to 8; other types give marker
  // 0.
  rec->attrs.marker = type >= 1 && type <= 9 ? MarkerMap[type - 1] : 0;
  return 0;
}

int doChartAreaFmt(GEstate* ge, CvtFileRec* rec, GEchart*, std::uint32_t foreground,
                   std::uint32_t background) {
  pptChartGroupInfo* info = current(ge, rec);
  // Inside an axis block the fill is reset and the colours are ignored, so fill_seen stays unset.
  if (info && info->kind == kGroupAxis) {
    rec->attrs.fillType = 0;
    rec->attrs.fillValue = 0;
    return 0;
  }
  rec->attrs.fillFore = colourOf(ge, rec, foreground);
  rec->attrs.fillBack = colourOf(ge, rec, background);
  if (info) info->fill_seen = 1;
  return 0;
}

}  // namespace slideconv
