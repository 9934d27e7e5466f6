// The print state's set-up and release, fit to pages and centring
// (print_job.h). Fit to pages assumes first that every page fills to its
// edge, then lowers the factor until the row (column) crossing each page
// edge fits, and always takes 0.01 off: fitting never prints above 99
// percent. Products of page counts and sizes are taken in 64 bits.
#include <algorithm>
#include <cmath>

#include "host/memory.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "printing/print_job.h"
#include "printing/print_sizes.h"

namespace gridwork {
namespace {

// Lowers f by the groups of one direction: sizes summed until a group
// reaches the page's room, each such group capping f at avail / sum.
template <typename Size>
double Groups(const SSView* view, bool isColumn, int32_t last, double pageRoom, double avail,
              double f, Size size) {
  auto* v = const_cast<SSView*>(view);
  const int spanCount = isColumn ? view->colSpanCount : view->rowSpanCount;
  const int32_t* spans = ViewSpans(v) + (isColumn ? 2 * view->rowSpanCount : 0);
  int64_t sum = 0;
  for (int s = 0; s < spanCount; ++s) {
    for (int32_t k = std::max(spans[2 * s], 0); k <= spans[2 * s + 1] && k <= last; ++k) {
      sum += size(k);
      if (static_cast<double>(sum) >= pageRoom) {
        f = std::min(f, avail / static_cast<double>(sum));
        sum = 0;
      }
    }
  }
  return f;
}

}  // namespace

bool AllocMemForPrintStruct(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  const TaskId task = OwnerTask(ctx);
  if (!p.pagination)
    p.pagination = static_cast<SSPagination*>(TaskCalloc(task, 1, sizeof(SSPagination)));
  if (!p.pageBreakCell)
    p.pageBreakCell = static_cast<int32_t**>(TaskCalloc(task, 1, sizeof(int32_t*)));
  return p.pagination && p.pageBreakCell;
}

void FreeAndNullPrintVariables(SSContext* ctx) {
  SSPrintState& p = ctx->print;
  const TaskId task = OwnerTask(ctx);
  if (SSPagination* g = p.pagination) {
    for (int32_t i = 0; g->pages && i < g->pageCount; ++i) TaskFree(task, g->pages[i]);
    TaskFree(task, g->pages);
    TaskFree(task, g);
    p.pagination = nullptr;
  }
  if (p.pageBreakCell) {
    TaskFree(task, *p.pageBreakCell);
    TaskFree(task, p.pageBreakCell);
    p.pageBreakCell = nullptr;
  }
  p.pageBreakCount = p.rowBreakCount = p.columnBreakCount = 0;
}

double ssGetMinScaleFactor(SSContext* ctx, int pagesWide, int pagesTall, double f,
                           int32_t availableWidth, int32_t availableHeight) {
  const SSPrintState& p = ctx->print;
  if (f <= 0.0 || !p.printView) return f;
  const double pageW = std::trunc(availableWidth / f - (p.rowHeaderWidth + p.titleColumnsWidth));
  const double pageH = std::trunc(availableHeight / f - (p.columnHeaderHeight + p.titleRowsHeight));
  const double availW = availableWidth - (p.rowHeaderWidth + p.titleColumnsWidth);
  const double availH = availableHeight - (p.columnHeaderHeight + p.titleRowsHeight);
  if (pagesTall >= 2)
    f = Groups(p.printView, false, p.lastRow, pageH, availH, f,
               [&](int32_t r) { return SSGetRowPixelHeight(ctx, r, nullptr); });
  if (pagesWide >= 2)
    f = Groups(p.printView, true, p.lastColumn, pageW, availW, f,
               [&](int32_t c) { return SSGetColPixelWidth(ctx, c, nullptr); });
  if (f < 100.0) f -= 0.01;
  return f;
}

void ssSetZoomFactorAndSizes(SSContext* ctx, int pagesWide, int pagesTall, int32_t* availableWidth,
                             int32_t* availableHeight) {
  SSPrintState& p = ctx->print;
  const int64_t a = pagesWide, b = pagesTall;
  double fx = 1.0, fy = 1.0;
  if (a > 0)
    fx = static_cast<double>(a * *availableWidth) /
         static_cast<double>(a * p.titleColumnsWidth + p.totalWidth + a * p.rowHeaderWidth);
  if (b > 0)
    fy = static_cast<double>(b * *availableHeight) /
         static_cast<double>(b * p.titleRowsHeight + p.totalHeight + b * p.columnHeaderHeight);
  double f = std::min(std::min(fx, 1.0), std::min(fy, 1.0));
  f = ssGetMinScaleFactor(ctx, pagesWide, pagesTall, f, *availableWidth, *availableHeight);
  p.scaleX = p.scaleY = static_cast<int32_t>(f * 100);
  *availableWidth =
      p.scaleX > 0 ? static_cast<int32_t>(std::trunc(*availableWidth / (p.scaleX / 100.0))) : 0;
  *availableHeight =
      p.scaleY > 0 ? static_cast<int32_t>(std::trunc(*availableHeight / (p.scaleY / 100.0))) : 0;
}

void getNewOffsets(SSContext*, int centreVertically, int centreHorizontally, int32_t availableWidth,
                   int32_t availableHeight, const SSPageDesc* page, int32_t* x, int32_t* y) {
  if (centreVertically) *y += (availableHeight - page->height) / 2;
  if (centreHorizontally) *x += (availableWidth - page->width) / 2;
}

}  // namespace gridwork
