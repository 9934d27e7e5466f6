// Drawing a page (page_drawing.h): the page lists and the layers in order.
// While the cells are drawn the print view is the current window's view, so
// the sheet's own overflow search (GetBleedOver) walks the printed spans.
#include "printing/page_drawing.h"

#include <algorithm>

#include "display/paint/draw_surface.h"
#include "host/memory.h"
#include "model/doc_globals.h"
#include "model/print_profile.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "objects/object_printing.h"
#include "printing/page_borders.h"
#include "printing/page_headers.h"
#include "printing/preview_lines.h"
#include "printing/print_sizes.h"
#include "printing/view_override.h"
#include "state/print_state.h"
#include "views/row_col_geometry.h"

namespace gridwork {

// Draws one page by filling its column and row lists and then painting layer upon layer through
// the shared print state. DrawPage allocates the lists, has CountCols and CountRows fill them, and
// sets the page area, which the header and grid layers then narrow. Shading comes before the text
// because an overflowing text clears its strip and shades it again; borders come after it because
// they depend on the overflow marks the text leaves. The globals here and the print state describe
// one page at a time.
SSRect SSInsDispRect{0, 0, 32000, 32000};
// DrawPage changes only y and height, row by row; x and width stay as they are.
SSRect SSInsRowDispRect{0, 0, 32000, 32000};
// A left overflow in the same row starts clearing one mil past this: with 500 here and a text
// starting at 480, clearing begins at 501.
int32_t SSRightBleedXpos = 0;

namespace {

// The page lists of one DrawPage call, released on every road.
class PageLists {
 public:
  // A failed allocation leaves its pointer null for ok() to find; the destructor then releases
  // whatever the others obtained.
  PageLists(SSContext* ctx, int columns, int rows) : ctx_(ctx) {
    SSPrintState& p = ctx->print;
    const TaskId task = OwnerTask(ctx);
    p.pageColumns =
        static_cast<int16_t*>(TaskAlloc(task, sizeof(int16_t) * static_cast<size_t>(columns)));
    p.pageColumnWidths =
        static_cast<int16_t*>(TaskAlloc(task, sizeof(int16_t) * static_cast<size_t>(columns)));
    p.pageRows =
        static_cast<int16_t*>(TaskAlloc(task, sizeof(int16_t) * static_cast<size_t>(rows)));
    p.pageRowHeights =
        static_cast<int16_t*>(TaskAlloc(task, sizeof(int16_t) * static_cast<size_t>(rows)));
    p.pageColumnCount = p.pageRowCount = 0;
  }
  ~PageLists() {
    SSPrintState& p = ctx_->print;
    const TaskId task = OwnerTask(ctx_);
    for (int16_t** list : {&p.pageColumns, &p.pageColumnWidths, &p.pageRows, &p.pageRowHeights}) {
      TaskFree(task, *list);
      *list = nullptr;
    }
    // Covers the return between allocating the marks and DrawPage's own release of them.
    TaskFree(task, p.overflowMarks);
    p.overflowMarks = nullptr;
  }
  bool ok() const {
    const SSPrintState& p = ctx_->print;
    return p.pageColumns && p.pageColumnWidths && p.pageRows && p.pageRowHeights;
  }
  PageLists(const PageLists&) = delete;
  PageLists& operator=(const PageLists&) = delete;

 private:
  SSContext* ctx_;
};

// One direction's list: titles, then the visible numbers of first..last.
template <typename Size>
int16_t Fill(const SSView* view, bool isColumn, int32_t first, int32_t last, int capacity,
             int16_t* numbers, int16_t* sizes, Size size) {
  auto* v = const_cast<SSView*>(view);
  int n = 0;
  const int titles = isColumn ? view->titleColCount : view->titleRowCount;
  const uint16_t* list = isColumn ? view->titleCols : view->titleRows;
  // Titles are copied without a check against the visible spans, ten at most. The bound capacity -
  // 1 keeps the last slot for the closing -1.
  for (int i = 0; i < titles && i < 10 && n < capacity - 1; ++i, ++n) {
    numbers[n] = static_cast<int16_t>(list[i]);
    sizes[n] = static_cast<int16_t>(size(list[i]));
  }
  const int spanCount = isColumn ? view->colSpanCount : view->rowSpanCount;
  // Spans are pairs of first and last number, both inclusive, with the row pairs stored ahead of
  // the column pairs: after 2 row spans the column pairs start at index 4.
  const int32_t* spans = ViewSpans(v) + (isColumn ? 2 * view->rowSpanCount : 0);
  int s = 0;
  // Walks the numbers and the ascending spans together. With spans 0..3 and 6..8, first 2 and last
  // 7, it takes 2 and 3, moves to the second span at 4, steps over 4 and 5, then takes 6 and 7;
  // the list ends up as 2, 3, 6, 7, -1 and the count is 4.
  for (int32_t k = first; k <= last && s < spanCount && n < capacity - 1;) {
    if (k < spans[2 * s]) {
      ++k;
    } else if (k > spans[2 * s + 1]) {
      ++s;
    } else {
      numbers[n] = static_cast<int16_t>(k);
      sizes[n] = static_cast<int16_t>(size(k));
      ++n;
      ++k;
    }
  }
  numbers[n] = sizes[n] = -1;
  return static_cast<int16_t>(n);
}

}  // namespace

namespace {

bool PreviewDraws(const SSContext* ctx) {
  const SSPrintState& p = ctx->print;
  return p.previewActive && p.previewDrawing && !p.printing;
}

// The window rows (pixels) a preview scrolled by a strip draws again; false
// when the whole page is drawn.
bool PreviewStrip(const SSContext* ctx, int32_t* top, int32_t* bottom) {
  if (!PreviewDraws(ctx)) return false;
  const SSRect& c = ctx->print.previewAppClip;
  // A clip that starts at or above the top and is at least 16000 high counts as the whole page.
  // Otherwise the strip is inclusive: y 120 and height 30 give rows 120 to 149.
  if (c.y <= 0 && c.height >= 16000) return false;
  *top = c.y;
  *bottom = c.y + c.height - 1;
  return true;
}

// In the preview the list's numbers go to its line list too.
void PreviewNumbers(SSContext* ctx, int kind, int capacity, const int16_t* numbers, int count) {
  if (!PreviewDraws(ctx)) return;
  SSPreviewRowColDragSpace(ctx, capacity, kind);
  // The count leaves out the closing -1, so only real numbers reach the preview.
  for (int i = 0; i < count; ++i) SSPreviewSetLineNumber(ctx, kind, i, numbers[i]);
}

}  // namespace

// The lists must already be allocated with this capacity. Widths are stored in digits, not mils;
// users multiply by digitWidth and add columnPad, whereas row heights are used as they are.
void CountCols(SSContext* ctx, const SSPageDesc* page, int capacity) {
  SSPrintState& p = ctx->print;
  p.pageColumnCount =
      Fill(p.printView, true, page->firstColumn, page->lastColumn, capacity, p.pageColumns,
           p.pageColumnWidths, [&](int32_t c) { return getColWidth(ctx, p.printView, c); });
  PreviewNumbers(ctx, kPreviewColumnLines, capacity, p.pageColumns, p.pageColumnCount);
}

void CountRows(SSContext* ctx, const SSPageDesc* page, int capacity) {
  SSPrintState& p = ctx->print;
  p.pageRowCount =
      Fill(p.printView, false, page->firstRow, page->lastRow, capacity, p.pageRows,
           p.pageRowHeights, [&](int32_t r) { return SSGetRowPixelHeight(ctx, r, nullptr); });
  PreviewNumbers(ctx, kPreviewRowLines, capacity, p.pageRows, p.pageRowCount);
}

int DrawPage(SSContext* ctx, int32_t x, int32_t y, SSPageDesc* page, int printHeaders,
             int32_t objectsX, int32_t objectsY) {
  SSPrintState& p = ctx->print;
  const SSView* view = p.printView;
  if (!view) return 0;
  const bool inset = (p.drawFlags & prtdraw::kInsetClip) != 0;
  if (inset) SSPrtSetClip(ctx, &p.insetClipRect);
  // The 10 spare places cover the end mark: 2 titles and 8 body columns give 20 places, of which
  // Fill uses at most 19 for numbers.
  const int columns = view->titleColCount + page->columnCount + 10;
  const int rows = view->titleRowCount + page->rowCount + 10;
  PageLists lists(ctx, columns, rows);
  if (!lists.ok()) return 0;
  CountCols(ctx, page, columns);
  CountRows(ctx, page, rows);
  // The edges are inclusive: x 100 and width 500 give a right edge of 599. They are set before the
  // headers, which read pageRight and move pageLeft and pageTop.
  p.pageLeft = x;
  p.pageRight = x + page->width - 1;
  p.pageTop = y;
  p.pageBottom = y + page->height - 1;
  int32_t cellsX = x, cellsY = y;
  if (printHeaders) {
    DrawHeaders_mil(ctx, x, y);
    cellsX += p.rowHeaderWidth;
    cellsY += p.columnHeaderHeight;
    page->width -= p.rowHeaderWidth;
    page->height -= p.columnHeaderHeight;
  }
  // The overflow code finds the cells under a strip by adding sizes up from this origin, so it
  // must be set before any row is drawn.
  p.cellsOriginX = cellsX;
  p.cellsOriginY = cellsY;
  // Without grid lines the left and top edges move out by 10 device units; since the size grows by
  // the same 10, the right and bottom edges stay where they are.
  int32_t pad = 10;
  if (ctx->docGlobals->pageSetup.gridFlags & kPrintGridLines) {
    DrawGridLines_mil(ctx, printHeaders, cellsX, cellsY);
    pad = 0;
  }
  if (inset) {
    SSInsDispRect = p.insetClipRect;
  } else {
    SSInsDispRect = SSRect{SSPrtMapX(ctx, p.pageLeft) - pad, SSPrtMapY(ctx, p.pageTop) - pad,
                           SSPrtScaleX(ctx, p.pageRight - p.pageLeft + 1) + pad,
                           SSPrtScaleY(ctx, p.pageBottom - p.pageTop + 1) + pad};
  }
  SSDrawCellShades(ctx, 0, 0, p.pageRowCount, p.pageColumnCount, cellsX, cellsY, p.pageRowHeights,
                   p.pageColumnWidths);
  // One zeroed byte per cell, row by row: column c of row r is at r * pageColumnCount + c. The
  // minimum of 1 avoids a request for zero bytes on an empty page.
  p.overflowMarks = static_cast<uint8_t*>(TaskCalloc(
      OwnerTask(ctx), static_cast<size_t>(std::max(p.pageRowCount * p.pageColumnCount, 1)), 1));
  if (!p.overflowMarks) return 0;
  {
    // The override lasts for the row loop only; borders and objects are drawn after it has ended.
    SSViewOverride current(ctx, p.printViewId);
    int32_t stripTop = 0, stripBottom = 0;
    const bool strip = PreviewStrip(ctx, &stripTop, &stripBottom);
    int32_t top = cellsY;
    for (int i = 0; i < p.pageRowCount; ++i) {
      const int32_t h = p.pageRowHeights[i];
      // A preview scrolled by a few pixels draws only the rows of the strip
      // it uncovered (a pixel more on each side for the rounding).
      if (strip) {
        // With the strip starting at pixel 120, a row ending at 118 is skipped and one ending at
        // 119 is still drawn. A skipped row must still add its height, or the rows below would
        // move up.
        if (SSymiltopix(ctx, SSPrtMapY(ctx, top + h - 1)) + 1 < stripTop) {
          top += h;
          continue;
        }
        // Rows run downward, so once one starts below the strip no later row can touch it.
        if (SSymiltopix(ctx, SSPrtMapY(ctx, top)) - 1 > stripBottom) break;
      }
      // A sheet drawn inside another document draws only the rows its inset
      // clip shows.
      if (inset && TestFlag(ctx, ctxflag::kWindowless)) {
        const SSRect& clip = p.insetClipRect;
        if (SSPrtMapY(ctx, top + h - 1) < clip.y) {
          top += h;
          continue;
        }
        if (SSPrtMapY(ctx, top) > clip.y + clip.height - 1) break;
      }
      SSInsRowDispRect.y = top;
      SSInsRowDispRect.height = h;
      // The index i counts skipped rows too, so it keeps matching the page lists and the rows of
      // the overflow marks.
      SSPutLine(ctx, p.pageRows[i], i, p.pageRight, cellsX, top, 1);
      top += h;
    }
  }
  // Must follow the last row and precede the release of the marks, as a text can cross cell edges
  // anywhere in its row.
  SSDrawCellBorders(ctx, p.pageColumnCount, p.pageRowCount, p.pageColumnWidths, p.pageRowHeights,
                    cellsX, cellsY);
  TaskFree(OwnerTask(ctx), p.overflowMarks);
  p.overflowMarks = nullptr;
  // The page passed here has already lost the header bands from its width and height.
  PrintAllGraphicObjs(ctx, view->sheet, page, objectsX, objectsY, p.pageLeft, p.pageTop);
  return 1;
}

}  // namespace gridwork
