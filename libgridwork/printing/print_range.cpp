// The temporary view of a range print and the print area of a view
// (print_range.h). The temporary view is made and shaped as the current
// window's view for the moment; the window's own view and a running
// command's override view are given back on every path.
#include "printing/print_range.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "formula/compiler/ref_parse.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/object_heap.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_screen.h"
#include "printing/view_override.h"
#include "views/named_views.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Builds a throwaway view holding just the range to print, and works out how far down and right a
// view has anything to print. PrintRange names, saves and shapes the view and answers its index.
// CompViewBounds goes through the row spans from the bottom up and lets ScanRow push the last
// column outwards, then adds title rows and objects. ssPrintRangeMode decides whether spans count
// whole or only up to their used cells. These paths read the document globals, which must exist
// before the scans run.
constexpr int kFormattedEmpty = 204;

bool NotBeyondLastCell(const SSContext* ctx) {
  return (ctx->docGlobals->pageSetup.printFlags & pageflag::kNotBeyondLastCell) != 0;
}

// A cell prints when it holds something; an empty position or formatted
// empty cell only for its border, and only while printing may go beyond
// the last cell.
bool Used(SSContext* ctx, int sheet, int32_t row, int column) {
  const uint32_t id = GetCell(ctx, column, row, sheet);
  if (id != 0 && ssCellRec(ctx, id)->kind != kFormattedEmpty) return true;
  if (NotBeyondLastCell(ctx)) return false;
  // An index of 0 or less means no border, here and for the empty position below.
  if (id != 0) return SS_GET_CELL_BRDR_DEX_CID(ctx, id) > 0;
  const SSCoord at{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  const int dex = getEmptyCellDex(ctx, &at);
  return dex > 0 && SS_GET_CELL_BRDR_DEX(ctx, static_cast<uint16_t>(dex)) > 0;
}

}  // namespace

// Answers the temporary view's index, or -1. The name is both input and output: it may bring the
// view to start from, with or without a sheet prefix, and leaves with the temporary view's name,
// so a buffer passed here needs room for 16 bytes.
int PrintRange(SSContext* ctx, const SSRange* range, const char*, int useViewRange, char* name,
               int copyTitles, int sheet) {
  if (!range || !ctx->curWin || !ctx->docGlobals) return -1;
  const auto own = static_cast<uint32_t>(ctx->curWin->view);
  uint32_t base = own;
  // This lookup has to come before the name is overwritten below. A name that finds no view leaves
  // the window's own view as the base.
  if (name && name[0] != '\0') {
    int length = 0;
    int16_t prefixSheet = 0;
    const char* rest = IsPlatePrefix(ctx, name, &length, &prefixSheet) ? name + length : name;
    if (const uint32_t id = ssViewIdAt(ctx, GetView(ctx, rest, sheet), false); id != 0) base = id;
  }
  std::string viewName;
  // Takes the first free number: with zzz1 and zzz2 present, the new view is zzz3.
  for (int n = 1;; ++n) {
    viewName = "zzz" + std::to_string(n);
    if (GetTempView(ctx, viewName.c_str(), sheet) < 0) break;
  }
  if (name) std::snprintf(name, 16, "%s", viewName.c_str());
  // The base is made current first, as the save works on the current view; the override is then
  // moved to the new view so that the range shapes that one and not the base.
  SSViewOverride current(ctx, base);
  SaveTempView(ctx, 1, 1, viewName.c_str(), 1, sheet,
               range->firstSheet == range->lastSheet ? 1 : 0);
  const int index = GetTempView(ctx, viewName.c_str(), sheet);
  const uint32_t temp = ssViewIdAt(ctx, index, true);
  if (temp == 0) return -1;
  current.Set(temp);
  if (useViewRange)
    ViewRange(ctx, range);
  else
    SplViewRange(ctx, range);
  if (copyTitles) {
    // Titles come from the window's own view, even when a named view served as the base.
    const SSView* titles = ssViewOf(ctx, own);
    const SSView copy = titles ? *titles : SSView{};
    SSView* v = ssViewOf(ctx, temp);
    if (v && titles) {
      // The counts are held to ten, the limit that the loops over the title lists use as well.
      v->titleRowCount = std::min<uint16_t>(copy.titleRowCount, 10);
      v->titleColCount = std::min<uint16_t>(copy.titleColCount, 10);
      std::memcpy(v->titleRows, copy.titleRows, sizeof v->titleRows);
      std::memcpy(v->titleCols, copy.titleCols, sizeof v->titleCols);
      // Hiding may move the view: only the copy is read from here on.
      for (int i = 0; i < copy.titleRowCount && i < 10; ++i)
        HideRows(ctx, copy.titleRows[i], copy.titleRows[i]);
      for (int i = 0; i < copy.titleColCount && i < 10; ++i)
        HideCols(ctx, copy.titleCols[i], copy.titleCols[i]);
    }
  }
  // The view is looked up afresh because hiding may have moved it.
  if (SSView* v = ssViewOf(ctx, temp)) v->viewFlags |= kViewNotWritten;
  return index;
}

// Raises lastColumn and never lowers it, so one variable can be carried from row to row. The
// answer is 1 when the row counts as used.
int ScanRow(SSContext* ctx, const SSView* view, int32_t row, int32_t* lastColumn) {
  auto* v = const_cast<SSView*>(view);
  const int32_t* spans = ViewSpans(v) + 2 * view->rowSpanCount;
  const bool range = ssPrintRangeMode(ctx);
  const int32_t docLast = ctx->docGlobals->lastColumn;
  int used = 0;
  for (int i = view->colSpanCount - 1; i >= 0; --i) {
    // In range mode a span counts to its end, whether its cells are filled or empty.
    if (range) {
      *lastColumn = std::max(*lastColumn, spans[2 * i + 1]);
      used = 1;
      continue;
    }
    const int32_t top = std::min(spans[2 * i + 1], docLast);
    // Cells left of the last column found so far cannot raise it and are not read. A body row
    // filled only there answers 0, which does no harm in a bottom-up scan: the row that raised the
    // column has already set the last row.
    const int32_t bottom = std::max(spans[2 * i], *lastColumn);
    for (int32_t c = top; c >= bottom && c >= 0; --c) {
      if (!Used(ctx, view->sheet, row, static_cast<int>(c))) continue;
      *lastColumn = std::max(*lastColumn, c);
      used = 1;
      break;
    }
  }
  // Title columns are checked apart from the spans, because they may have been hidden from them.
  for (int i = 0; i < view->titleColCount && i < 10; ++i) {
    const int32_t c = view->titleCols[i];
    if (!range && !Used(ctx, view->sheet, row, static_cast<int>(c))) continue;
    *lastColumn = std::max(*lastColumn, c);
    used = 1;
  }
  return used;
}

void CompViewBounds(SSContext* ctx, const SSView* view, int32_t* lastRow, int32_t* lastColumn) {
  *lastRow = *lastColumn = -1;
  if (!view || !ctx->docGlobals) return;
  auto* v = const_cast<SSView*>(view);
  const int32_t* spans = ViewSpans(v);
  // A single span of -1 to -1 stands for no visible rows; both results stay at -1, and titles and
  // objects are not looked at.
  if (view->rowSpanCount == 1 && spans[0] == -1 && spans[1] == -1) return;
  const bool range = ssPrintRangeMode(ctx);
  const int32_t docLast = ctx->docGlobals->lastRow;
  // The highest column a row could raise the last column to: once it is
  // reached and a last row found, the rows below change nothing.
  int32_t highest = -1;
  // With column spans 0-3 and 6-20, document last column 9 and title column 1, the highest is 9:
  // the scan can stop at the first row from the bottom that reaches column 9.
  for (int i = 0; i < view->colSpanCount; ++i)
    highest = std::max(highest, std::min(spans[2 * (view->rowSpanCount + i) + 1],
                                         static_cast<int32_t>(ctx->docGlobals->lastColumn)));
  for (int i = 0; i < view->titleColCount && i < 10; ++i)
    highest = std::max<int32_t>(highest, view->titleCols[i]);
  for (int i = view->rowSpanCount - 1; i >= 0; --i) {
    if (!range && *lastRow >= 0 && *lastColumn >= highest) break;
    if (range) {
      for (int32_t r = spans[2 * i + 1]; r >= spans[2 * i] && r >= 0; --r)
        ScanRow(ctx, view, r, lastColumn);
      *lastRow = std::max(*lastRow, spans[2 * i + 1]);
      continue;
    }
    // Rows past the document's last row are not scanned, so a span open far downwards costs
    // nothing.
    for (int32_t r = std::min(spans[2 * i + 1], docLast); r >= spans[2 * i] && r >= 0; --r) {
      if (ScanRow(ctx, view, r, lastColumn)) *lastRow = std::max(*lastRow, r);
      if (*lastRow >= 0 && *lastColumn >= highest) break;
    }
  }
  // ScanRow stands first in the condition so that it also runs in range mode, where the title row
  // counts anyway but its columns must still be taken in.
  for (int i = 0; i < view->titleRowCount && i < 10; ++i)
    if (ScanRow(ctx, view, view->titleRows[i], lastColumn) || range)
      *lastRow = std::max<int32_t>(*lastRow, view->titleRows[i]);
  // Objects can reach past the last used cell, so their bounds may widen the area but not shrink
  // it.
  int32_t objectRow = -1, objectColumn = -1;
  CompGrObjBounds(ctx, &objectRow, &objectColumn, view->sheet, 1);
  *lastRow = std::max(*lastRow, objectRow);
  *lastColumn = std::max(*lastColumn, objectColumn);
}

int ssPrintRangeMode(const SSContext* ctx) {
  // This print flag wins over a range print: the range is then cut back to its used cells.
  if (NotBeyondLastCell(ctx)) return 0;
  const SSPrintState& p = ctx->print;
  return (p.printing && p.rangePrinting) || (p.previewActive && p.previewRange) ? 1 : 0;
}

int32_t getPrintRowHeight(SSContext* ctx, const SSView* view, int32_t row) {
  if (!view) return 0;
  // Pagination asks for every row of every page: the height list is read
  // straight from its array.
  if (view->rowHeights == 0 || !IsValidObj(ctx, static_cast<uint32_t>(view->rowHeights)))
    return view->defRowHeight;
  auto* list = static_cast<zArray*>(ObjPtr(ctx, static_cast<uint32_t>(view->rowHeights)));
  const auto* pairs = reinterpret_cast<const SSRowHeight*>(zElements(list));
  const auto wanted = static_cast<uint32_t>(row);
  // The search needs the pairs in ascending row order. With rows 3, 8 and 12 listed, row 8 is hit
  // at once, while row 9 tries 8, then 12, and falls back to the default height, as an empty list
  // does.
  int32_t lo = 0, hi = list->count - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    if (pairs[mid].row == wanted) return pairs[mid].height;
    if (wanted < pairs[mid].row)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return view->defRowHeight;
}

}  // namespace gridwork
