// The chart's data sheet and frame: the sheet's size from the ExcludeRows and ExcludeCols
// records, its series and category names from Label records, its cells from Number records
// (a cell that no Number record fills reads as 0), the frame from the Chart record and the 3D
// view; fonts and palette colours join the document.
//
// Both name lists are made with room for the larger count, since the sheet's orientation may
// change after they are made; a name is stored only inside the count its list is freed with.
// A sheet larger than kMaxSheetCells cells gets no lists or cells.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "charts/chart_handlers.h"
#include "charts/chart_library.h"
#include "charts/chart_state.h"
#include "graphics/chart_record.h"
#include "graphics/colours/colormap.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/cvt_text.h"
#include "textformat/charts/chart_io.h"

namespace slideconv {

using namespace chartbits;

namespace {

constexpr std::int64_t kMaxSheetCells = std::int64_t{1} << 16;
constexpr int kNumberCell = 2;

int orientationOf(const pptChartFormat* f) { return f ? f->orientation : 0; }

int room(const GEchartsheet* s) { return std::max(s->rowCount, s->columnCount); }

// The count each name list is freed with (see chart_record.h): list 1 holds the series names,
// list 2 the category names.
int countOf(const GEchart* c, int list) {
  const GEchartsheet* s = c->sheet;
  const bool byColumns = c->sheetOrientation == 1;
  return (list == 1) == byColumns ? s->columnCount : s->rowCount;
}

char**& listOf(GEchart* c, int list) {
  return list == 1 ? c->sheet->labelList1 : c->sheet->labelList2;
}

void freeLists(GEstate* ge, GEchartsheet* s, int oldRoom, int oldRows, int oldColumns) {
  for (char** list : {s->labelList1, s->labelList2})
    for (int i = 0; list && i < oldRoom; ++i) gfree(ge, list[i]);
  model::release(ge, s->labelList1);
  model::release(ge, s->labelList2);
  for (int r = 0; s->rows && r < oldRows; ++r) {
    for (int col = 0; s->rows[r] && col < oldColumns; ++col) gfree(ge, s->rows[r][col]);
    gfree(ge, s->rows[r]);
  }
  model::release(ge, s->rows);
}

void makeLists(GEstate* ge, GEchartsheet* s) {
  if (s->rowCount <= 0 || s->columnCount <= 0) return;
  if (std::int64_t{s->rowCount} * s->columnCount > kMaxSheetCells) return;
  s->labelList1 = model::zeroedArray<char*>(ge, room(s));
  s->labelList2 = model::zeroedArray<char*>(ge, room(s));
  s->rows = model::zeroedArray<GEsheetcell**>(ge, s->rowCount);
  for (int r = 0; s->rows && r < s->rowCount; ++r) {
    s->rows[r] = model::zeroedArray<GEsheetcell*>(ge, s->columnCount);
    for (int col = 0; s->rows[r] && col < s->columnCount; ++col)
      if ((s->rows[r][col] = model::zeroedArray<GEsheetcell>(ge, 1))) {
        s->rows[r][col]->cellKind = kNumberCell;
        s->rows[r][col]->cellNumber = 0.0;
      }
  }
}

// A new row or column count, the lists and cells made anew.
void resize(GEstate* ge, GEchart* c, bool rows, int value) {
  if (!c) return;
  if (!c->sheet) c->sheet = model::zeroedArray<GEchartsheet>(ge, 1);
  GEchartsheet* s = c->sheet;
  if (!s) return;
  const int oldRoom = room(s), oldRows = s->rowCount, oldColumns = s->columnCount;
  (rows ? s->rowCount : s->columnCount) = std::max(value - 1, 0);
  freeLists(ge, s, oldRoom, oldRows, oldColumns);
  makeLists(ge, s);
}

// Stores a copy of the text as name `index` of a list; 1 when it falls outside the list.
int storeName(GEstate* ge, GEchart* c, int list, int index, const char* text) {
  if (!c || !c->sheet || index < 0 || index >= countOf(c, list)) return 1;
  char**& names = listOf(c, list);
  if (!names) names = model::zeroedArray<char*>(ge, room(c->sheet));
  if (!names) return 1;
  gfree(ge, names[index]);
  names[index] = model::copyText(ge, text);
  return 0;
}

std::string numberText(double v) {
  if (std::isnan(v)) return "0";
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return std::to_string(static_cast<int>(std::clamp(std::trunc(v), lo, hi)));
}

GEsheetcell* cellAt(GEchart* c, int row, int column) {
  GEchartsheet* s = c->sheet;
  if (!s || !s->rows || row < 1 || row > s->rowCount || column < 1 || column > s->columnCount)
    return nullptr;
  GEsheetcell** r = s->rows[row - 1];
  return r ? r[column - 1] : nullptr;
}

}  // namespace

int doChartFont(GEstate* ge, CvtFileRec* rec, GEchart*, const char* face) {
  CvtAddFont(ge, rec, face);
  return 0;
}

int doChartPalette(GEstate* ge, CvtFileRec* rec, GEchart*, const std::uint32_t* colours,
                   int count) {
  for (int i = 0; i < count; ++i)
    NoDupLoadRGBCmapEntry(ge, rec, 0, 0, colours[i] & 0xFF, (colours[i] >> 8) & 0xFF,
                          (colours[i] >> 16) & 0xFF, 0);
  return 0;
}

int doChartExcludeRows(GEstate* ge, CvtFileRec*, GEchart* chart, pptChartFormat*, int value) {
  resize(ge, chart, true, value);
  return 0;
}

int doChartExcludeCols(GEstate* ge, CvtFileRec*, GEchart* chart, pptChartFormat*, int value) {
  resize(ge, chart, false, value);
  return 0;
}

int doChartOrient(GEstate*, CvtFileRec*, GEchart* chart, pptChartFormat* format) {
  if (chart) chart->sheetOrientation = orientationOf(format) == 0 ? 1 : 0;
  return 0;
}

int doChartLabel(GEstate* ge, CvtFileRec*, GEchart* chart, pptChartFormat* format, int row,
                 int column, const char* text) {
  if (!chart || !chart->sheet) return 1;
  const GEchartsheet* s = chart->sheet;
  if (row > s->rowCount || column > s->columnCount) return 1;
  const bool byColumns = orientationOf(format) == 0;
  if (row == 0 && column >= 1) storeName(ge, chart, byColumns ? 1 : 2, column - 1, text);
  if (column == 0 && row >= 1) storeName(ge, chart, byColumns ? 2 : 1, row - 1, text);
  return 0;
}

int doChartNumber(GEstate* ge, CvtFileRec* rec, GEchart* chart, pptChartFormat* format, int row,
                  int column, double value) {
  if (!chart || !chart->sheet) return 0;
  const int kind = kChartType.get(chart->chartFlags);
  const std::string text = numberText(value);
  if ((kind == kXyChart || kind == kPieChart) && row == 0) {
    storeName(ge, chart, 2, column - 1, text.c_str());
    return 0;
  }
  if (kind == kXyChart && orientationOf(format) == 0 && row >= 1 && column == 0) {
    storeName(ge, chart, 2, row - 1, text.c_str());
    return 0;
  }
  if (kind == kStrataChart && column == 0) {
    doChartLabel(ge, rec, chart, format, row, 0, text.c_str());
    return 0;
  }
  if (GEsheetcell* cell = cellAt(chart, row, column)) {
    cell->cellKind = kNumberCell;
    cell->cellNumber = value;
  }
  return 0;
}

int doChartChart(GEstate*, CvtFileRec*, GEchart* chart, int width, int height) {
  if (!chart) return 0;
  chart->extent[2] = chart->extent[0] + width;
  chart->extent[3] = chart->extent[1] + height;
  return 0;
}

int doChart3D(GEstate*, CvtFileRec*, GEchart* chart, int rotation, int elevation, int depth) {
  if (!chart) return 0;
  const int e = std::clamp(elevation, -90, 90), r = std::clamp(rotation, -90, 90);
  setChartThreeD(chart, {1, 1, e, e, r, r, 0, 0, depth, depth, 1, 1});
  return 0;
}

}  // namespace slideconv
