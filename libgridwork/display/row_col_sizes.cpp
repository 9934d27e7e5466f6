// Row heights and repaints after sizes changed (row_col_sizes.h).
#include "display/row_col_sizes.h"

#include <algorithm>
#include <vector>

#include "display/paint/area_regen.h"
#include "display/paint/display_pass.h"
#include "display/paint/grid_headers.h"
#include "display/row_heights.h"
#include "display/screen_regions.h"
#include "formula/command_prompt.h"
#include "formula/range_lists.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/preferences.h"
#include "model/row_table.h"
#include "model/sheet_cells.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/object_screen.h"
#include "views/doc_position_cache.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {

namespace {

// The views of the sheet that are the given view or follow its heights.
std::vector<SSView*> sheetViews(SSContext* ctx, int sheet, const SSView* own) {
  std::vector<SSView*> views;
  for (SSView* v : ssDocViews(ctx))
    if (v->sheet == sheet && (v == own || (v->viewFlags & kPropagateHeights))) views.push_back(v);
  return views;
}

// Gives the place of a sheet row or column in the window's table, or -1 when it is not there: in
// 10, 11, 13 the number 13 gives 2 and 12 gives -1. A null table also gives -1.
int screenIndex(const int16_t* table, int count, int32_t n) {
  for (int i = 0; table && i < count; ++i)
    if (table[i] == n) return i;
  return -1;
}

}  // namespace

// Returns the number of views changed, not of rows. Limits outside the sheet are cut to it, and an
// empty range changes nothing and gives 0.
int SetRowHeight(SSContext* ctx, int32_t first, int32_t last, int sheet, int height, int mark) {
  first = std::max(first, 0);
  last = std::min(last, kMaxViewRow);
  int changed = 0;
  for (SSView* v : sheetViews(ctx, sheet, ssWindowViewPtr(ctx))) {
    bool any = false;
    for (int32_t r = first; r <= last; ++r) {
      // A row that already has the height is still written when mark is set and the row is not yet
      // touched, so that it gets its mark.
      if (getRowHeight(ctx, v, r) == height && (!mark || row_touched(ctx, r, v))) continue;
      SSSetRowHeight(ctx, v, static_cast<uint16_t>(r), static_cast<uint16_t>(height),
                     static_cast<int16_t>(mark));
      any = true;
    }
    if (!any) continue;
    if (isMainView(ctx, v)) {
      const SSRange r{
          first, first, -1, static_cast<int16_t>(sheet), -1, static_cast<int16_t>(sheet)};
      ssSetObjRngReFormat(ctx, &r, 0);
    }
    // A new height shifts the rows below it, so cached positions are damaged from the first row
    // on, even if only a later row changed.
    ssSetDocRowDamaged(ctx, v, ssGetDocRowIndex(ctx, first));
    v->cacheFlags |= kViewRowPosDamaged;
    ++changed;
  }
  if (changed) SetFlag(ctx, ctxflag::kScrollThumbsStale);
  return changed;
}

int ssChangeAllRowHeights(SSContext* ctx, int sheet, uint32_t viewId, int height) {
  // With a viewId of 0 or one that is not valid, own is null and only the views that follow the
  // sheet's heights are changed.
  const SSView* own =
      viewId != 0 && IsValidObj(ctx, viewId) ? static_cast<SSView*>(ObjPtr(ctx, viewId)) : nullptr;
  int changed = 0;
  for (SSView* v : sheetViews(ctx, sheet, own)) {
    if (v->rowHeights != 0) KillArray(ctx, static_cast<uint32_t>(v->rowHeights));
    // The id is cleared together with the array it named, so the view has no row heights of its
    // own left and relies on defRowHeight set below.
    v->rowHeights = 0;
    if (isMainView(ctx, v)) {
      const SSRange all{
          0, kMaxViewRow, -1, static_cast<int16_t>(sheet), -1, static_cast<int16_t>(sheet)};
      ssSetObjRngReFormat(ctx, &all, 0);
    }
    ssSetDocRowDamaged(ctx, v, 0);
    v->cacheFlags |= kViewRowPosDamaged | kViewObjsStale;
    v->defRowHeight = static_cast<int16_t>(height);
    ++changed;
  }
  if (changed) SetFlag(ctx, ctxflag::kScrollThumbsStale);
  return changed;
}

// Returns the height shared by all rows of the areas in text, or -1 at the first row that differs:
// heights 14, 14, 20 give -1. An invalid view or a text that does not start with an area gives 14.
// The view must be valid even when standard heights are asked for.
int SSGetRowHeights(SSContext* ctx, int32_t view, const char* text, int standard) {
  const SSView* v = IsValidObj(ctx, static_cast<uint32_t>(view))
                        ? static_cast<SSView*>(ObjPtr(ctx, static_cast<uint32_t>(view)))
                        : nullptr;
  const int kind = static_cast<int>(SSPromptKind::kArea);
  SSRange r{};
  int position = 0;
  if (!v || ReadPrompt(ctx, kind, text, &r, &position) != kPromptItem) return 14;
  ssVfyRange(ctx, &r);
  auto heightOf = [&](int32_t row, int sheet) {
    return standard ? GetStandardHeight(ctx, row, sheet) : getRowHeight(ctx, v, row);
  };
  const int common = heightOf(r.firstRow, r.firstSheet);
  // Reading starts over, so the first area, used so far only for its first row, is compared in
  // full.
  position = 0;
  while (ReadPrompt(ctx, kind, text, &r, &position) == kPromptItem) {
    ssVfyRange(ctx, &r);
    // A negative last row means the area is open downwards, and it is followed to the last row of
    // a view.
    const int32_t last = r.lastRow < 0 ? kMaxViewRow : std::min(r.lastRow, kMaxViewRow);
    for (int32_t row = r.firstRow; row <= last; ++row)
      if (heightOf(row, r.firstSheet) != common) return -1;
  }
  return common;
}

int GetRowHeight(SSContext* ctx, int32_t row) { return getRowHeight(ctx, ssCurViewPtr(ctx), row); }

int GetStandardHeight(SSContext* ctx, int32_t row, int sheet) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g) return 0;
  const int needed = GetMaxFontSize(ctx, RowTableOf(g, sheet), sheet, row);
  // The larger of the row's font need and the default size wins, with 14 when no default is set: a
  // need of 18 over a default of 12 gives 18, and 0 with no default gives 14.
  return std::max<int>(needed, g->defPointSize ? g->defPointSize : 14);
}

// Resizes nothing itself; it widens the pending range and raises the flags that ask for the work.
void AutoResizeRows(SSContext* ctx, const SSRange* range) {
  if (!SSAutoResizeRows) return;
  SSRange& pending = ctx->screen.autoResizeRange;
  // One range holds all requests, so gaps are taken in: rows 5 to 8 and then 20 to 22 leave 5 to
  // 22 pending. Columns are not recorded.
  pending.firstRow = std::min(pending.firstRow, range->firstRow);
  pending.lastRow = std::max(pending.lastRow, range->lastRow);
  pending.firstSheet = std::min(pending.firstSheet, range->firstSheet);
  pending.lastSheet = std::max(pending.lastSheet, range->lastSheet);
  SetFlag(ctx, ctxflag::kAutoResizePending);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

int GetScnRowFromGridRow(SSContext* ctx, int32_t row) {
  const SSWindowRec* w = ctx->curWin;
  return w ? screenIndex(w->scrRowSheetRow, w->numScrRows, row) : -1;
}
int GetScnColFromGridCol(SSContext* ctx, int32_t column) {
  const SSWindowRec* w = ctx->curWin;
  return w ? screenIndex(w->scrColSheetCol, w->numScrCols, column) : -1;
}
int RowOnScreen(SSContext* ctx, int32_t row) { return GetScnRowFromGridRow(ctx, row) >= 0 ? 1 : 0; }
int ColOnScreen(SSContext* ctx, int32_t column) {
  return GetScnColFromGridCol(ctx, column) >= 0 ? 1 : 0;
}

// Here position is a sheet row or column, used for the page breaks, while from is an index on the
// screen, used for the repaint.
void cleanUpDisplay(SSContext* ctx, int position, int columns, int from, int partial) {
  SSWindowRec* w = ctx->curWin;
  if (ctx->docGlobals && (ctx->docGlobals->options & docopt::kShowPageBreaks)) {
    // A partial update starts one before the changed place, so position 7 gives 6; otherwise the
    // breaks are found from 0. This happens even when the window has no rows or columns laid out.
    const int32_t start = partial == 1 && position > 0 ? position - 1 : 0;
    if (columns)
      FrontGetPageBreaks(ctx, 1, 0, start, 0);
    else
      FrontGetPageBreaks(ctx, 0, 1, 0, start);
  }
  if (!w || w->numScrRows <= 0 || w->numScrCols <= 0) return;
  from = std::max(from, 0);
  // The other axis starts at 0, so changed columns are repainted over the full height and changed
  // rows over the full width.
  const int rows = columns ? 0 : from, cols = columns ? from : 0;
  if (rows >= w->numScrRows || cols >= w->numScrCols) return;
  int32_t x0, w0, y0, h0, x1, w1, y1, h1;
  CoordToXY(ctx, rows, cols, &x0, &w0, &y0, &h0);
  CoordToXY(ctx, w->numScrRows - 1, w->numScrCols - 1, &x1, &w1, &y1, &h1);
  if (columns)
    NewColDesc(ctx, cols, w->numScrCols - cols);
  else
    NewRowDesc(ctx, rows, w->numScrRows - rows, 1);
  // The area runs from the first changed cell to the far edge of the last one on screen: x0 200,
  // x1 500 and w1 80 give a width of 380.
  RegenKey(ctx, x0, y0, x1 + w1 - x0, y1 + h1 - y0);
  SetFlag(ctx, ctxflag::kRestrict, false);
}

}  // namespace gridwork
