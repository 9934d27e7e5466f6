// Freeing a chart record's blocks: axes, data groups with their points, the legend title, the
// texts and the data sheet with its cells and parts. The record itself lives in the document's
// chart array; its picture GROUP belongs to a page and is left alone.
#include "graphics/chart_record.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {

namespace {

void freeNumFormat(GEstate* ge, GEnumformat& f) {
  for (char** t : {&f.fmtText1, &f.fmtText2, &f.amText, &f.pmText, &f.trueText, &f.falseText})
    model::release(ge, *t);
}

// The count comes by value and stays as it was, so a caller whose record lives on must zero its
// own count, as geFreeChartAxis does with labelCount.
void freeTexts(GEstate* ge, char**& texts, std::int32_t count) {
  if (texts)
    for (int i = 0; i < count; ++i) gfree(ge, texts[i]);
  model::release(ge, texts);
}

// The axes are records in one contiguous array, so geFreeChartAxis empties each one in place and
// the array then goes as a single block. The count has to survive until the loop is done.
void freeAxes(GEstate* ge, GEchart* chart, GEchartaxis*& axes, std::int32_t& count) {
  if (axes)
    for (int i = 0; i < count; ++i) geFreeChartAxis(ge, chart, &axes[i]);
  model::release(ge, axes);
  count = 0;
}

}  // namespace

void geFreeChartAxis(GEstate* ge, GEchart*, GEchartaxis* axis) {
  freeTexts(ge, axis->labels, axis->labelCount);
  axis->labelCount = 0;
  model::release(ge, axis->stackValues);
  axis->stackCount = 0;
  model::release(ge, axis->labelNumbers);
  freeNumFormat(ge, axis->numFormat);
  model::release(ge, axis->axisName);
}

// Frees what the group points to but not the group itself, which is an element of the chart's
// dataGroups array. The point texts go before the points array because they are reached through
// it.
void geFreeChartGroup(GEstate* ge, GEchart*, GEdatagroup* group) {
  freeNumFormat(ge, group->numFormat);
  model::release(ge, group->dataTypeText);
  model::release(ge, group->groupLabel);
  if (group->points)
    for (int i = 0; i < group->pointCount; ++i) gfree(ge, group->points[i].pointText);
  model::release(ge, group->points);
  group->pointCount = 0;
}

void geFreeChart(GEstate* ge, GEchart* chart) {
  freeAxes(ge, chart, chart->xAxes, chart->xAxisCount);
  freeAxes(ge, chart, chart->yAxes, chart->yAxisCount);
  freeAxes(ge, chart, chart->zAxes, chart->zAxisCount);
  model::release(ge, chart->title);
  if (chart->dataGroups)
    for (int i = 0; i < chart->dataGroupCount; ++i)
      geFreeChartGroup(ge, chart, &chart->dataGroups[i]);
  model::release(ge, chart->dataGroups);
  chart->dataGroupCount = 0;
  model::release(ge, chart->subtitle);
  model::release(ge, chart->foot);
  model::release(ge, chart->oldGroups);
  chart->oldGroupCount = 0;
  model::release(ge, chart->legend.legendTitle);
  if (chart->sheet) {
    // The orientation goes along because the sheet does not record which of its two label lists
    // counts columns. The sheet frees its own record, hence the plain null afterwards.
    bgFreeDataSheet(ge, chart->sheet, chart->sheetOrientation);
    chart->sheet = nullptr;
  }
}

void bgFreeDataSheet(GEstate* ge, GEchartsheet* sheet, int orientation) {
  // The orientation decides the length of each label list. With 3 columns and 5 rows, orientation
  // 1 gives labelList1 3 entries and labelList2 5; any other value gives 5 and 3. Swapping them
  // would run past the shorter list and leak from the longer one.
  const int first = orientation == 1 ? sheet->columnCount : sheet->rowCount;
  const int second = orientation == 1 ? sheet->rowCount : sheet->columnCount;
  freeTexts(ge, sheet->labelList1, first);
  freeTexts(ge, sheet->labelList2, second);
  if (sheet->rows) {
    for (int r = 0; r < sheet->rowCount; ++r) {
      GEsheetcell** row = sheet->rows[r];
      if (!row) continue;
      for (int c = 0; c < sheet->columnCount; ++c) {
        // The text pointer shares a union with the number, so the kind must be tested first: in a
        // cell of kind 2 the same bytes are a double and must not reach gfree.
        if (row[c] && row[c]->cellKind == 1) gfree(ge, row[c]->cellText);
        gfree(ge, row[c]);
      }
      gfree(ge, row);
    }
  }
  model::release(ge, sheet->rows);
  model::release(ge, sheet->columnWidths);
  if (sheet->parts)
    for (int i = 0; i < sheet->partCount; ++i) bgFreePart(ge, sheet->parts[i]);
  model::release(ge, sheet->parts);
  gfree(ge, sheet);
}

// The part's top element is held inside the part, so only its contents are released here and its
// memory goes with the part. Nested elements are blocks of their own and go through bgFreeItem.
void bgFreePart(GEstate* ge, GEsheetpart* part) {
  if (!part) return;
  GEsheetelem& item = part->item;
  if (item.elemKind == 0) {
    model::release(ge, item.elemText);
  } else if (item.elems) {
    for (int i = 0; i < item.elemCount; ++i) bgFreeItem(ge, item.elems[i]);
  }
  model::release(ge, item.elems);
  // The part's name is its own as well.
  model::release(ge, part->partName);
  gfree(ge, part);
}

// Works depth first: the children are freed before the array that lists them, and the element
// itself goes last. A null entry in a list is skipped.
void bgFreeItem(GEstate* ge, GEsheetelem* item) {
  if (!item) return;
  if (item->elemKind == 0) {
    gfree(ge, item->elemText);
  } else if (item->elems) {
    for (int i = 0; i < item->elemCount; ++i) bgFreeItem(ge, item->elems[i]);
  }
  gfree(ge, item->elems);
  gfree(ge, item);
}

}  // namespace slideconv
