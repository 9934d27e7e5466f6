// The named parts of a chart's data sheet: the ranges of the sheet that a group, a pie's slices
// or an axis read, with their legend texts, and the labels and legend strings that the groups and
// axes take from the sheet's names. Every text is the part's own copy.
#include <cstdio>
#include <string>

#include "charts/chart_library.h"
#include "graphics/chart_record.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "textformat/charts/chart_io.h"

namespace slideconv {

using namespace chartbits;

namespace {

// Describes in text which sheet cells the groups, pie slices and axes read, and copies sheet names
// into legends and axis labels. The part functions write a range as text, wrap it with textItem or
// listItem and pass the items to addPart, which owns them from then on. The legend and axis
// functions read the sheet's name lists instead, with sheetOrientation deciding how long each list
// is. Names and orientation must therefore be in place before those two run, while parts can be
// added even to a chart that has no sheet yet.
std::string letters(int column) {
  std::string out;
  // Columns count from 1 and the letters have no zero digit, hence the n - 1: column 28 gives 'B'
  // first, then n = 1 puts 'A' before it, making "AB". A column of 0 or less skips the loop and
  // reads as "A".
  for (int n = column; n > 0; n = (n - 1) / 26) out.insert(out.begin(), char('A' + (n - 1) % 26));
  return out.empty() ? "A" : out;
}

GEsheetelem* textItem(GEstate* ge, const std::string& text) {
  auto* e = model::zeroedArray<GEsheetelem>(ge, 1);
  if (!e) return nullptr;
  e->elemKind = 0;
  e->elemText = model::copyText(ge, text.c_str());
  return e;
}

// Makes an element of kind 1, which holds child text elements, where textItem makes a leaf of kind
// 0. If the child array cannot be had, elemCount stays 0 and the list is simply empty.
GEsheetelem* listItem(GEstate* ge, std::initializer_list<std::string> texts) {
  auto* e = model::zeroedArray<GEsheetelem>(ge, 1);
  if (!e) return nullptr;
  e->elemKind = 1;
  e->elems = model::zeroedArray<GEsheetelem*>(ge, static_cast<std::int64_t>(texts.size()));
  for (const std::string& t : texts)
    if (e->elems) e->elems[e->elemCount++] = textItem(ge, t);
  return e;
}

// Appends a part of kind 1 with the items given (none: a part of kind 0 with no item).
void addPart(GEstate* ge, GEchart* c, const char* name, std::initializer_list<GEsheetelem*> items) {
  // A sheet made here is all zero, so it has parts but no name lists, rows or columns.
  if (!c->sheet) c->sheet = model::zeroedArray<GEchartsheet>(ge, 1);
  GEchartsheet* s = c->sheet;
  auto* part = s ? model::zeroedArray<GEsheetpart>(ge, 1) : nullptr;
  GEsheetpart** parts =
      part ? model::resizeArray(ge, s->parts, std::int64_t{s->partCount} + 1) : nullptr;
  if (!parts) {
    // The items belong to this function once passed in, so a failure to get the sheet, the part or
    // the larger array must free them here; callers keep no pointer to them.
    for (GEsheetelem* e : items) bgFreeItem(ge, e);
    gfree(ge, part);
    return;
  }
  s->parts = parts;
  s->parts[s->partCount++] = part;
  part->partName = model::copyText(ge, name ? name : "");
  if (items.size() == 0) return;
  part->item.elemKind = 1;
  part->item.elems = model::zeroedArray<GEsheetelem*>(ge, static_cast<std::int64_t>(items.size()));
  // If the item array failed, the part stays in the sheet with its name and no items, and the
  // items are freed one by one.
  for (GEsheetelem* e : items) {
    if (part->item.elems)
      part->item.elems[part->item.elemCount++] = e;
    else
      bgFreeItem(ge, e);
  }
}

// The sheet's category and series names: with the categories down the rows (orientation 1) the
// series are the columns' labels and the categories the rows', and the other way round.
char** categories(const GEchart* c) { return c->sheet ? c->sheet->labelList2 : nullptr; }
char** seriesNames(const GEchart* c) { return c->sheet ? c->sheet->labelList1 : nullptr; }
// Unlike categories, this reads the sheet without a null check, so callers test c->sheet first.
// Any orientation other than 1 counts as categories along the columns.
int categoryCount(const GEchart* c) {
  return c->sheetOrientation == 1 ? c->sheet->rowCount : c->sheet->columnCount;
}
int seriesCount(const GEchart* c) {
  return c->sheetOrientation == 1 ? c->sheet->columnCount : c->sheet->rowCount;
}

}  // namespace

// The text is cut to the room given and always terminated: with room 2, column 28 leaves "A".
void getCharFromIndex(GEstate*, int column, char* text, int room) {
  if (room <= 0) return;
  std::snprintf(text, static_cast<std::size_t>(room), "%s", letters(column).c_str());
}

// The cells are first row, first column, last row and last column, from 1. Orientation 0 runs down
// one column and ignores the last column: {1, 2, 5, 2} gives "B1..B5". Otherwise the range runs
// along one row and ignores the last row: {3, 1, 3, 4} gives "A3..D3".
std::string geGetDataRangeStr(GEstate*, const int* cells, int orientation) {
  const std::string first = letters(cells[1]);
  if (orientation == 0)
    return first + std::to_string(cells[0]) + ".." + first + std::to_string(cells[2]);
  return first + std::to_string(cells[0]) + ".." + letters(cells[3]) + std::to_string(cells[0]);
}

void pptAddAxisPartToChartSheet(GEstate* ge, CvtFileRec*, GEchart* c, const char* name, const int*,
                                int axisKind) {
  // An x axis, 3 being that of an XY chart, gets two items, a y axis one, and any other kind a
  // part with none.
  if (axisKind == 0 || axisKind == 3)
    addPart(ge, c, name, {textItem(ge, ""), textItem(ge, "Category Range")});
  else if (axisKind == 1)
    addPart(ge, c, name, {textItem(ge, "")});
  else
    addPart(ge, c, name, {});
}

void pptAddGroupPartToChartSheet(GEstate* ge, CvtFileRec*, GEchart* c, const char* name,
                                 const int* cells, int orientation) {
  // The legend number is the series' own column or row: cells {1, 3, 6, 3} with orientation 0 give
  // "Legend3".
  const std::string legend = "Legend" + std::to_string(orientation == 0 ? cells[1] : cells[0]);
  const std::string range = geGetDataRangeStr(ge, cells, orientation);
  int index = -1;
  const bool found = bgGetGroupIndexFromName(ge, c, name, &index) == 0;
  // The group must already be in the chart under this name for the XY form to be chosen. Testing
  // found first keeps the index of -1 from reaching dataGroups.
  const bool xy = kChartType.get(c->chartFlags) == 2 && found &&
                  kDisplayType.get(c->dataGroups[index].groupFlags) == 0;
  GEsheetelem* values = xy ? listItem(ge, {"X-Values", range}) : listItem(ge, {range});
  addPart(ge, c, name, {values, textItem(ge, legend)});
}

void pptAddPiePartsToChartSheet(GEstate* ge, CvtFileRec*, GEchart* c, const int* cells) {
  const bool byRows = c->sheetOrientation == 1;
  for (int i = 0; c->dataGroups && i < c->dataGroupCount; ++i) {
    // Each data group is one slice and reads a single cell. With orientation 1 the column is fixed
    // and the row follows the group, so cells[1] = 2 gives "B1", "B2"; otherwise the row is fixed,
    // and cells[0] = 2 gives "A2", "B2".
    const std::string range = byRows ? letters(cells[1]) + std::to_string(i + 1)
                                     : letters(i + 1) + std::to_string(cells[0]);
    addPart(ge, c, c->dataGroups[i].groupName,
            {listItem(ge, {range}), textItem(ge, "Legend" + std::to_string(i + 1))});
  }
}

void pptAddLegendStringToGroup(GEstate* ge, CvtFileRec*, GEchart* c, GEdatagroup* g, int series) {
  if (!c->sheet || series < 0) return;
  // A pie's legend names its slices, which are the categories, so for a pie series is an index
  // into the category names.
  const bool pie = kChartType.get(c->chartFlags) == 0;
  char** names = pie ? categories(c) : seriesNames(c);
  const int count = pie ? categoryCount(c) : seriesCount(c);
  // Leaving before the release keeps the group's present label when the sheet has no name for it.
  if (!names || series >= count || !names[series]) return;
  model::release(ge, g->groupLabel);
  g->groupLabel = model::copyText(ge, names[series]);
}

void pptModifyAxis(GEstate* ge, CvtFileRec* rec, GEchart* c, const char*, int axisKind) {
  if ((axisKind == 0 || axisKind == 3) && c->xAxes && c->xAxisCount > 0 && c->sheet) {
    GEchartaxis& x = c->xAxes[0];
    char** names = categories(c);
    const int n = categoryCount(c);
    for (int i = 0; i < n; ++i) {
      // Labels are added after those the first x axis already has, one for each category. If
      // growing the array fails, the labels added so far stay.
      char** labels = model::resizeArray(ge, x.labels, std::int64_t{x.labelCount} + 1);
      if (!labels) return;
      x.labels = labels;
      // A category without a name still gets an empty label, so the later labels keep their
      // places.
      x.labels[x.labelCount++] = model::copyText(ge, names && names[i] ? names[i] : "");
    }
  } else if (axisKind == 1 && c->yAxes && c->yAxisCount > 0) {
    // The first y axis takes no labels, only the fill in force in the conversion record at the
    // time of the call.
    c->yAxes[0].axAttrs.fillType = rec->attrs.fillType;
    c->yAxes[0].axAttrs.fillValue = rec->attrs.fillValue;
  }
}

}  // namespace slideconv
