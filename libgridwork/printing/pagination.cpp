// The automatic page breaks of the sheet window (pagination.h): the view
// set up as for printing, then its columns and rows walked page by page up
// to the last column (row) with a size of its own, and counted off a fixed
// number a page past it, where every column (row) has the default size.
#include <algorithm>

#include "host/memory.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "printing/pagination.h"
#include "printing/print_job.h"
#include "printing/print_sizes.h"
#include "printing/print_units.h"
#include "runtime/font_families.h"
#include "views/named_views.h"

namespace gridwork {
namespace {

// Appends a page end; false when the buffer is full.
bool Append(uint16_t* out, int32_t* count, int32_t capacity, int32_t end) {
  if (*count >= capacity) return false;
  out[(*count)++] = static_cast<uint16_t>(end);
  return true;
}

// One direction of the window's breaks.
void Breaks(SSContext* ctx, const SSView* view, bool isColumn, int32_t room, int32_t first,
            int32_t lastSized, int32_t limit, uint16_t* out, int32_t* count, int32_t capacity) {
  auto* v = const_cast<SSView*>(view);
  const int spanCount = isColumn ? view->colSpanCount : view->rowSpanCount;
  const int32_t* spans = ViewSpans(v) + (isColumn ? 2 * view->rowSpanCount : 0);
  auto size = [&](int32_t k) {
    return isColumn ? SSGetColPixelWidth(ctx, k, nullptr) : SSGetRowPixelHeight(ctx, k, nullptr);
  };
  auto broken = [&](int32_t k) { return isColumn ? pageBrkCol(ctx, k) : pageBrkRow(ctx, k); };
  auto pastSized = [&](int32_t end) { return isColumn ? end >= lastSized : end > lastSized; };
  // First phase: page by page, as the print walks them.
  int s = 0;
  int32_t start = first;
  int32_t perPage = 0, lastEnd = -1;
  for (;;) {
    while (s < spanCount && spans[2 * s + 1] < start) ++s;
    if (s == spanCount) return;
    if (start < spans[2 * s]) start = spans[2 * s];
    int32_t used = 0, reached = start, reachedSize = 0;
    bool ranOut = false;
    for (int32_t k = start; used < room;) {
      if (k <= spans[2 * s + 1]) {
        if (used > 0 && broken(k)) break;
        reachedSize = size(k);
        used += reachedSize;
        reached = k;
        if (used >= room) break;
        ++k;
        continue;
      }
      if (s + 1 >= spanCount) {
        ranOut = true;
        break;
      }
      if (CheckForHiddenPageBrks(ctx, spans[2 * s + 1], spans[2 * (s + 1)], isColumn ? 0 : 1))
        break;
      ++s;
      k = spans[2 * s];
    }
    if (ranOut) {
      Append(out, count, capacity, spans[2 * s + 1] + 1);
      return;
    }
    const int32_t end = used > room && reached != start
                            ? GetPrevRowColInView(view, reached, isColumn ? 1 : 0)
                            : reached;
    if (!Append(out, count, capacity, end)) return;
    lastEnd = end;
    const int32_t after = GetNextRowColInView(view, end, isColumn ? 1 : 0);
    if (pastSized(end)) {
      perPage = after != end ? room / std::max(size(after), 1) : 0;
      break;
    }
    if (after == end) return;
    start = after;
  }
  // Second phase: every column (row) after the last page end has the
  // default size; a page holds perPage of them, and a manual break starts a
  // page counted from the break. With none fitting, each is a page.
  int32_t countdown = perPage;
  for (int i = 0; i < spanCount; ++i) {
    for (int32_t k = std::max(spans[2 * i], lastEnd + 1); k <= spans[2 * i + 1] && k <= limit;
         ++k) {
      if (perPage == 0) {
        if (!Append(out, count, capacity, k)) return;
        continue;
      }
      if (countdown < perPage && broken(k)) {
        if (!Append(out, count, capacity, k - 1)) return;
        countdown = perPage;
      }
      if (--countdown == 0) {
        if (!Append(out, count, capacity, k)) return;
        countdown = perPage;
      }
    }
  }
}

int32_t LastSizedRow(SSContext* ctx, const SSView* view) {
  const auto list = static_cast<uint32_t>(view->rowHeights);
  const int32_t n = list ? zSizeArray(ctx, list) : 0;
  if (n <= 0) return 0;
  SSRowHeight last{};
  zReadArray(ctx, list, nullptr, n - 1, &last);
  return last.row;
}

}  // namespace

int getRowColPageBrks(SSContext* ctx, SSView* view, int32_t availableWidth, int32_t availableHeight,
                      uint16_t* columns, uint16_t* rows, int32_t firstColumn, int32_t firstRow,
                      int32_t* columnCount, int32_t* rowCount, int doColumns, int doRows) {
  const SSPrintState& p = ctx->print;
  *columnCount = *rowCount = 0;
  const int32_t w = availableWidth - p.rowHeaderWidth - p.titleColumnsWidth - p.cellInset;
  const int32_t h = availableHeight - p.columnHeaderHeight - p.titleRowsHeight - p.cellInset;
  if (w < 1 || h < 1) return 1;
  if (doColumns)
    Breaks(ctx, view, true, w, firstColumn, view->lastWidthColumn, 701, columns, columnCount, 703);
  if (doRows)
    Breaks(ctx, view, false, h, firstRow, LastSizedRow(ctx, view), 32766, rows, rowCount, 32768);
  return 0;
}

int getPageBrks(SSContext* ctx, const char* viewName, int, const SSFontRec* font, int, int,
                uint16_t* columns, uint16_t* rows, int32_t firstColumn, int32_t firstRow, int sheet,
                int32_t* columnCount, int32_t* rowCount, int doColumns, int doRows,
                int printHeaders) {
  *columnCount = *rowCount = 0;
  SSDocGlobals* g = ctx->docGlobals;
  if (!g) return 0;
  SSPrintState& p = ctx->print;
  if (!AllocMemForPrintStruct(ctx)) return 0;
  p.deviceKind = static_cast<int16_t>(wqPrintDevice());
  SSgetMilPixInfo(ctx, p.deviceKind, 0);
  // The paper as stored; a size left at 0 (the default) is the default
  // paper, turned for landscape, so the window's breaks are those printed.
  const SSPageSetup& setup = g->pageSetup;
  const bool landscape = (setup.printFlags & pageflag::kLandscape) != 0;
  const int32_t width =
      setup.pageWidth != 0 ? setup.pageWidth : (landscape ? SSPrintPageHeight : SSPrintPageWidth);
  const int32_t height =
      setup.pageHeight != 0 ? setup.pageHeight : (landscape ? SSPrintPageWidth : SSPrintPageHeight);
  void* const savedHandle = p.drawHandle;
  SSView* const savedView = p.printView;
  const uint32_t savedViewId = p.printViewId;
  if (ctx->curWin) p.drawHandle = WidgetOfWindow(ctx->curWin->hostWindow);
  const uint32_t id = ssViewIdAt(ctx, GetView(ctx, viewName ? viewName : "", sheet), false);
  int result = 0;
  if (ssSetViewFromPrintFromVID(ctx, id) == 0 &&
      InsInitialize(ctx, p.printView, sheet, p.deviceKind, font, 128, 0, nullptr) == 0) {
    if (!printHeaders) p.rowHeaderWidth = p.columnHeaderHeight = 0;
    result = getRowColPageBrks(ctx, p.printView, width - setup.leftMargin - setup.rightMargin,
                               height - setup.topMargin - setup.bottomMargin, columns, rows,
                               firstColumn, firstRow, columnCount, rowCount, doColumns, doRows) == 0
                 ? 1
                 : 0;
  }
  if (p.pageBreakCell) {
    TaskFree(OwnerTask(ctx), *p.pageBreakCell);
    *p.pageBreakCell = nullptr;
  }
  p.scaleX = p.scaleY = 100;
  p.drawHandle = savedHandle;
  p.printView = savedView;
  p.printViewId = savedViewId;
  FreeAndNullPrintVariables(ctx);
  return result;
}

}  // namespace gridwork
