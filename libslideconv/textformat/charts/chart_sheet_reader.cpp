// Reading a chart's data sheet: ROWDAT (the header line makes the sheet, later lines are rows),
// COLUMNS, and the parts of SH_ARR (ELEM, ARR and string elements) and of the older SH_ELEM.
// See chart_sheet.cpp for the invariants that keep every access inside the sheet.
#include <algorithm>
#include <cstring>

#include "graphics/cvt_file_rec.h"
#include "graphics/disposal.h"
#include "graphics/filter_runtime.h"
#include "graphics/ge_state.h"
#include "textformat/charts/chart_io.h"
#include "textformat/keyword_handlers.h"
#include "textformat/lexer.h"
#include "textformat/read_guards.h"

namespace slideconv {

using namespace grtext;

namespace {

// Grows a label list from `have` to `want` entries, the new ones null.
void growLabels(GEstate* ge, char**& list, std::int64_t have, std::int64_t want) {
  // A list already long enough is left alone, so it may still be null when there are neither rows
  // nor columns.
  if (want <= have) return;
  char** grown = model::resizeArray(ge, list, want);
  if (!grown) throw CvtReadAbort(kCvtReadEnd);
  // The new slots are cleared because not each gets a label: with 5 columns and 1 row, the row
  // list has 5 entries and only the first is set.
  std::memset(static_cast<void*>(grown + have), 0, std::size_t(want - have) * sizeof(char*));
  list = grown;
}

// Keeps both label lists as long as the longer of the rows and the columns.
void sizeLabels(GEstate* ge, GEchartsheet* s, std::int64_t have) {
  // Which list serves rows and which columns depends on sheetOrientation, so both are kept long
  // enough for either use: 4 columns and 6 rows give 6 entries in each.
  const std::int64_t want = std::max(s->columnCount, s->rowCount);
  growLabels(ge, s->labelList1, have, want);
  growLabels(ge, s->labelList2, have, want);
}

// Makes the cell for value k of the current group: a string becomes kind 1 with its text, another
// value kind 2 with its number. When there is no value k, neither kind is set.
GEsheetcell* makeCell(GEstate* ge, CvtFileRec* rec, int k) {
  GEsheetcell* cell = readBlock<GEsheetcell>(ge, 1);
  const CvtTokVal* v = tokVal(rec, k);
  if (v && v->type == kValString) {
    cell->cellKind = 1;
    cell->cellText = cvtGetStrFromTokVal(ge, rec, k);
  } else if (v) {
    cell->cellKind = 2;
    // chartReal turns a value that is neither real nor integer into 0.0.
    cell->cellNumber = chartReal(rec, k);
  }
  return cell;
}

// The first value of the header is the corner and is skipped. With n = 4 there are 3 columns,
// labelled by values 1 to 3; with n = 0 the sheet is still made, with no columns.
void readHeader(GEstate* ge, CvtFileRec* rec, GEchart* c, int n) {
  GEchartsheet* s = readBlock<GEchartsheet>(ge, 1);
  // The sheet is hung on the chart before its labels are read, so a read that aborts below leaves
  // it reachable from the chart.
  c->sheet = s;
  s->columnCount = std::max(0, n - 1);
  sizeLabels(ge, s, 0);
  // Orientation 1 puts the column labels in list 1; readRow makes the opposite choice for the row
  // labels, and the two must stay in step.
  char** labels = c->sheetOrientation == 1 ? s->labelList1 : s->labelList2;
  for (int i = 0; i < s->columnCount; ++i) labels[i] = cvtGetStrFromTokVal(ge, rec, 1 + i);
}

void readRow(GEstate* ge, CvtFileRec* rec, GEchart* c, int n) {
  GEchartsheet* s = c->sheet;
  // A row has exactly columnCount cells, whatever the number of values on its line.
  GEsheetcell** row = readBlock<GEsheetcell*>(ge, s->columnCount);
  // The count is widened before 1 is added, so the sum cannot overflow an int.
  GEsheetcell*** rows = model::resizeArray(ge, s->rows, std::int64_t{s->rowCount} + 1);
  if (!rows) {
    // The row is not yet part of the sheet here, so it has to be freed before the throw.
    gfree(ge, row);
    throw CvtReadAbort(kCvtReadEnd);
  }
  s->rows = rows;
  // This is the present length of the label lists and must be taken before rowCount goes up. With
  // 3 columns and 3 rows, had is 3 and the new length 4, so each list gains one null entry; with 3
  // columns and 1 row nothing grows.
  const std::int64_t had = std::max(s->columnCount, s->rowCount);
  rows[s->rowCount++] = row;
  sizeLabels(ge, s, had);
  char** labels = c->sheetOrientation == 1 ? s->labelList2 : s->labelList1;
  labels[s->rowCount - 1] = cvtGetStrFromTokVal(ge, rec, 0);
  // Value 0 was the row's label, so value i + 1 fills column i. Values beyond the last column are
  // dropped, and a short line fills only the first cells: n = 3 fills cells 0 and 1.
  for (int i = 0; i < s->columnCount && i + 1 < n; ++i) row[i] = makeCell(ge, rec, i + 1);
}

// A single-text element of value k of the current token.
GEsheetelem* textElem(GEstate* ge, CvtFileRec* rec, int k) {
  GEsheetelem* e = readBlock<GEsheetelem>(ge, 1);
  e->elemKind = 0;
  e->elemCount = 1;
  e->elemText = cvtGetStrFromTokVal(ge, rec, k);
  return e;
}

// The list holds pointers, so the part returned keeps its address when the list is later resized.
GEsheetpart* appendPart(GEstate* ge, GEchartsheet* s) {
  GEsheetpart*& part = appendEntry(ge, s->partCount, s->parts);
  part = readBlock<GEsheetpart>(ge, 1);
  return part;
}

// Takes over e: it ends up in the list, or is freed if the list cannot grow. The item's elemCount
// is the list's length, so this is for items of kind 1.
void appendElem(GEstate* ge, GEsheetelem& item, GEsheetelem* e) {
  GEsheetelem** grown = model::resizeArray(ge, item.elems, std::int64_t{item.elemCount} + 1);
  if (!grown) {
    bgFreeItem(ge, e);
    throw CvtReadAbort(kCvtReadEnd);
  }
  item.elems = grown;
  grown[item.elemCount++] = e;
}

// The first value's text of the next token.
char* nextFirstText(GEstate* ge, CvtFileRec* rec) {
  mlInTok(ge, rec, 0);
  return cvtGetStrFromTokVal(ge, rec, 0);
}

// Tells whether the current token opens an element: ELEM, ARR, a string, or a group whose first
// value is a string. An empty group or one that begins with a number does not.
bool startsElem(CvtFileRec* rec) {
  const TokClass c = tokClass(rec);
  if (c == TokClass::KEYWORD) return tokIsKeyword(rec, Kw::ELEM) || tokIsKeyword(rec, Kw::ARR);
  if (c == TokClass::STRING) return true;
  const CvtTokVal* v = c == TokClass::GROUP ? tokVal(rec, 0) : nullptr;
  return v && v->type == kValString;
}

}  // namespace

// Makes e a single text from value k of the current token, replacing the text it had.
void ReadELEM(GEstate* ge, CvtFileRec* rec, GEsheetelem* e, int k) {
  e->elemKind = 0;
  e->elemCount = 1;
  chartSetText(ge, e->elemText, cvtGetStrFromTokVal(ge, rec, k));
}

// Expects the element's first token to be current already. ELEM takes its text from the next
// token, ARR takes a list from it, and anything else is itself the text.
void ReadARR(GEstate* ge, CvtFileRec* rec, GEsheetelem* e) {
  if (tokIsKeyword(rec, Kw::ELEM)) {
    mlInTok(ge, rec, 0);
    return ReadELEM(ge, rec, e, 0);
  }
  if (!tokIsKeyword(rec, Kw::ARR)) return ReadELEM(ge, rec, e, 0);
  e->elemKind = 1;
  const TokClass c = mlInTok(ge, rec, 0);
  // A token that is neither group nor string counts as an empty list. ARR followed by a group of
  // three texts gives an element of kind 1 with three children of kind 0.
  const int n = c == TokClass::GROUP || c == TokClass::STRING ? tokValueCount(rec) : 0;
  for (int i = 0; i < n; ++i) appendElem(ge, *e, textElem(ge, rec, i));
}

void ReadROWDAT(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEchart* c = currentChart(ge, rec);
  if (!c) return;
  const int n = chartGroup(ge, rec);
  if (!c->sheet)
    readHeader(ge, rec, c, n);
  else
    readRow(ge, rec, c, n);
}

// The group is read before the chart and sheet are checked, so its values are consumed even when
// there is nowhere to put them.
void ReadCOLUMNS(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  GEchart* c = currentChart(ge, rec);
  const int n = chartGroup(ge, rec);
  if (!c || !c->sheet) return;
  GEchartsheet* s = c->sheet;
  std::int32_t* widths = readBlock<std::int32_t>(ge, n);
  for (int i = 0; i < n; ++i) widths[i] = tokInt(rec, i);
  // A second COLUMNS line replaces the first. The number of widths is kept on its own and need not
  // equal columnCount.
  gfree(ge, s->columnWidths);
  s->columnWidths = widths;
  s->columnWidthCount = n;
}

// A part of the chart's sheet; a part before the header has no sheet to go to and is read and
// dropped.
class PartTarget {
 public:
  PartTarget(GEstate* ge, GEchart* c) : ge_(ge), sheet_(c ? c->sheet : nullptr) {
    // With a sheet, the part belongs to it from the start; without one, this object owns it.
    part_ = sheet_ ? appendPart(ge, sheet_) : readBlock<GEsheetpart>(ge, 1);
  }
  ~PartTarget() {
    // Runs also when a CvtReadAbort passes through, so a part without a sheet is freed on that
    // path too.
    if (!sheet_) bgFreePart(ge_, part_);
  }
  // A copy would free the same loose part a second time.
  PartTarget(const PartTarget&) = delete;
  PartTarget& operator=(const PartTarget&) = delete;
  GEsheetpart* operator->() const { return part_; }

 private:
  GEstate* ge_;
  GEchartsheet* sheet_;
  GEsheetpart* part_;
};

void ReadSH_ARR(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  PartTarget part(ge, currentChart(ge, rec));
  part->partName = nextFirstText(ge, rec);
  part->item.elemKind = 1;
  while (!(rec->flags & kCvtEndOfInput)) {
    mlInTok(ge, rec, 0);
    // The token that ends the list belongs to the reader above, so it is pushed back.
    if (!startsElem(rec)) return cvtPushBack(rec);
    GEsheetelem* e = readBlock<GEsheetelem>(ge, 1);
    // The element joins the part before it is filled, so an abort inside ReadARR does not lose it.
    appendElem(ge, part->item, e);
    ReadARR(ge, rec, e);
  }
}

void ReadSH_ELEM(GEstate* ge, CvtFileRec* rec, Thing*, int*) {
  PartTarget part(ge, currentChart(ge, rec));
  part->partName = nextFirstText(ge, rec);
  // The token between the name and the text is read and not used; nextFirstText then moves on to
  // the text.
  mlInTok(ge, rec, 0);
  part->item.elemKind = 0;
  part->item.elemCount = 1;
  part->item.elemText = nextFirstText(ge, rec);
}

}  // namespace slideconv
