// Row and column sizes of a view (row_col_geometry.h).
#include "views/row_col_geometry.h"

#include <cstdlib>

#include "model/attr_accessors.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/zarray.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// The stored lists hold uint16_t values, but both sides are read here as int16_t, the type of the
// key IsPageBrk passes.
int short_compare(const void* a, const void* b) {
  const int16_t x = *static_cast<const int16_t*>(a);
  const int16_t y = *static_cast<const int16_t*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

// Dividing by 100.0 keeps the fraction until the cast drops it: 15 points at zoom 125 give 18.75,
// so 18. Without document globals the zoom counts as 100.
int32_t ssZoomedPoints(SSContext* ctx, int32_t points) {
  const int32_t zoom = ctx->docGlobals ? ctx->docGlobals->zoom : 100;
  return static_cast<int32_t>(points * zoom / 100.0);
}

// The search relies on entries in ascending row order with one entry per row. Rows compare as
// unsigned, so a negative row becomes a very large number.
const SSRowHeight* getHeightPairFromRowNum(SSContext* ctx, const SSView* view, int32_t row) {
  if (!view || view->rowHeights == 0) return nullptr;
  const auto list = static_cast<uint32_t>(view->rowHeights);
  int32_t lo = 0, hi = zSizeArray(ctx, list) - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    const auto* e = static_cast<const SSRowHeight*>(ReadArrayP(ctx, list, mid));
    const auto r = static_cast<uint32_t>(row);
    if (r == e->row) return e;
    if (r < e->row)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return nullptr;
}

int32_t getRowHeight(SSContext* ctx, const SSView* view, int32_t row) {
  if (!view) return 0;
  const SSRowHeight* e = getHeightPairFromRowNum(ctx, view, row);
  return e ? e->height : view->defRowHeight;
}

int row_touched(SSContext* ctx, int32_t row, const SSView* view) {
  const SSRowHeight* e = getHeightPairFromRowNum(ctx, view, row);
  return e ? e->mark : 0;
}

// Zoom is applied to the points before the pixel conversion and the gap is added last, so the gap
// does not grow with zoom here.
int32_t getRowPixelHeight(SSContext* ctx, const SSView* view, int32_t row) {
  return SSypointtopix(ctx, ssZoomedPoints(ctx, getRowHeight(ctx, view, row))) +
         ctx->units.rowGapPx;
}

int32_t getColWidth(SSContext*, const SSView* view, int32_t column) {
  // 702 columns are A to ZZ (26 + 26 x 26). The bound protects the colWidths index; a column
  // outside it gets the default width.
  if (!view || column < 0 || column >= 702) return view ? view->defColWidth : 0;
  const uint8_t w = view->colWidths[column];
  return w == 255 ? view->defColWidth : w;
}

int32_t getColPixelWidth(SSContext* ctx, const SSView* view, int32_t column) {
  return getColWidth(ctx, view, column) * ctx->units.charWidthPx + ctx->units.colGapPx;
}

int32_t getMilScnRowHeight(SSContext* ctx, const SSView* view, int32_t row) {
  // The trip through pixels makes the result the mils of a screen pixel height rather than a
  // direct conversion of the points.
  return SSypixtomil(ctx, SSypointtopix(ctx, getRowHeight(ctx, view, row)));
}

int32_t getMilScnColWidth(SSContext* ctx, const SSView* view, int32_t column) {
  return SSxpixtomil(ctx, getColWidth(ctx, view, column) * ctx->units.charWidthUnzoomedPx);
}

int IsPageBrk(SSContext*, const SSView* view, int32_t index, int isColumn) {
  if (!view) return 0;
  const uint16_t* list = isColumn ? view->colPageBreaks : view->rowPageBreaks;
  const int count = isColumn ? view->colPageBreakCount : view->rowPageBreakCount;
  if (!list || count == 0) return 0;
  // A one-entry list is mostly settled without a search; only an index above the entry goes on to
  // bsearch, which then finds nothing.
  if (count == 1) {
    if (list[0] == index) return 1;
    if (index < list[0]) return 0;
  }
  const int16_t key = static_cast<int16_t>(index);
  return std::bsearch(&key, list, static_cast<size_t>(count), sizeof *list, short_compare) ? 1 : 0;
}

int DescVisible(SSContext*, int32_t index, const int32_t* spans, int n) {
  // Both ends of a span count as inside: with spans {0,4} and {10,12}, 4 and 10 are visible and 5
  // is not.
  for (int i = 0; i < n; ++i)
    if (spans[2 * i] <= index && index <= spans[2 * i + 1]) return 1;
  return 0;
}

}  // namespace gridwork
