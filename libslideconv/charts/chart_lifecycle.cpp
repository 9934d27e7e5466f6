// A chart's life in the import state: its BOF makes the chart (kind by the chart type word, the
// frame from the window block and the slot's placeholder), its EOF releases the chart state, and
// the chart type records set the type word in both passes of the walk, so that it is known when
// the main pass reaches the BOF.
#include <cstring>

#include "charts/chart_handlers.h"
#include "charts/chart_library.h"
#include "charts/chart_state.h"
#include "convert/object_slots.h"
#include "graphics/chart_record.h"
#include "graphics/colours/color_scheme.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/pages.h"
#include "records/ppt_info.h"
#include "textformat/charts/chart_io.h"

namespace slideconv {

using namespace chartbits;

namespace {

// Turns the chart type records and the chart's BOF and EOF into a chart in the graphics state and
// the import state's link to it. The type handlers only write the type word, and doChartBOF reads
// it once, so a type set after the BOF no longer changes that chart. pptStartChart keeps the new
// chart in curChart beside a heap copy of its name. pptEndChart drops that link and the per-chart
// blocks but leaves the chart itself in the graphics state.
void setType(CvtFileRec* rec, int word) {
  if (rec) rec->chart_type = word;
}

}  // namespace

GEchart* doChartBOF(GEstate* ge, CvtFileRec* rec, pptChartWindow* window) {
  char* name = GetUniqueChartName(ge);
  bgAddChart(ge, rec, name);
  GEchart* chart = nullptr;
  // The chart is fetched back by its unique name; the lookup writes the pointer only on a match,
  // so chart stays null if the add failed.
  bgGetChartIndexFromName(ge, name, &chart, nullptr);
  gfree(ge, name);
  if (!chart) return nullptr;
  if (GEpage* page = currentPageRecord(ge)) {
    axisApplyColorScheme(ge, chart, &page->scheme);
    legendApplyColorScheme(ge, chart, &page->scheme);
  }
  switch (rec->chart_type) {
    case kXyChart:
      kChartType.set(chart->chartFlags, kXyChart);
      bg_set_axis_defaults(ge, rec, chart, kAxisX, 0, 1);
      break;
    case kPieChart:
      kChartType.set(chart->chartFlags, kPieChart);
      break;
    case kStrataChart:
      kChartType.set(chart->chartFlags, kStrataChart);
      bg_set_axis_defaults(ge, rec, chart, kAxisX, 0, 4);
      break;
    // Other type words, kBarChart among them, leave the chart flags as bgAddChart set them.
    default:
      break;
  }
  const GEplaceholder* ph = rec->slot ? placeholderData(rec->slot->placeholder) : nullptr;
  // The frame takes its corner from the placeholder and its size from the window: x1 = 100 and
  // width 400 give extent[0] = 100 and extent[2] = 500. If either is missing the extent is left
  // alone. A later doChartChart call replaces the right and bottom edges, measuring from this
  // corner.
  if (window && ph) {
    chart->extent[0] = ph->rect.x1;
    chart->extent[1] = ph->rect.y1;
    chart->extent[2] = ph->rect.x1 + window->width;
    chart->extent[3] = ph->rect.y1 + window->height;
  }
  return chart;
}

const char* getChartName(GEstate*, CvtFileRec*, GEchart* chart) { return chart ? chart->name : ""; }

GEchart* pptSetCurrentChart(GEstate* ge, CvtFileRec*, const char* name) {
  GEchart* chart = nullptr;
  bgGetChartIndexFromName(ge, name, &chart, nullptr);
  return chart;
}

void pptStartChart(pptInfo* info) {
  info->curChart = doChartBOF(info->ge, info->doc, info->chartWindow);
  // Frees the name of a chart that was started but not ended; a failed BOF then leaves chartName
  // null together with curChart.
  delete[] info->chartName;
  info->chartName = nullptr;
  if (info->curChart) {
    const char* name = getChartName(info->ge, info->doc, info->curChart);
    info->chartName = new char[std::strlen(name) + 1];
    std::strcpy(info->chartName, name);
  }
  info->chartOpen = 1;
}

// Each pointer is nulled after its delete, so a second call, such as the one from
// pptFreeChartState after an EOF, finds nothing left to free.
void pptEndChart(pptInfo* info) {
  delete info->chartWindow;
  info->chartWindow = nullptr;
  delete[] info->chartName;
  info->chartName = nullptr;
  delete info->chartFormat;
  info->chartFormat = nullptr;
  info->curChart = nullptr;
  info->chartOpen = 0;
}

void pptFreeChartState(pptInfo* info) {
  pptEndChart(info);
  // The group info is returned through the model allocator, which needs the graphics state, while
  // the blocks above were made with new and need no such check.
  if (info->ge) model::release(info->ge, info->chartGroupInfo);
}

pptChartFormat* pptChartFormatBlock(pptInfo* info) {
  // The braces zero the new block, so until a record says otherwise orientation 0 puts the series
  // in columns.
  if (!info->chartFormat) info->chartFormat = new pptChartFormat{};
  return info->chartFormat;
}

int doChartBar(GEstate*, CvtFileRec* rec, GEchart*) {
  setType(rec, kBarChart);
  return 0;
}
int doChartLine(GEstate*, CvtFileRec* rec, GEchart*) {
  setType(rec, kBarChart);
  return 0;
}
int doChartPie(GEstate*, CvtFileRec* rec, GEchart*) {
  setType(rec, kPieChart);
  return 0;
}
int doChartArea(GEstate*, CvtFileRec* rec, GEchart*) {
  setType(rec, kStrataChart);
  return 0;
}
int doChartScatter(GEstate*, CvtFileRec* rec, GEchart*) {
  setType(rec, kXyChart);
  return 0;
}

}  // namespace slideconv
