// The position cache of a view: damage, build and update, and the sizes of
// rows and columns it sums (doc_position_cache.h).
#include "views/doc_position_cache.h"

#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "views/row_col_geometry.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Adds up row heights and column widths block by block and keeps the running totals in the view's
// cache words current. A change enters through ssTouchDocPositionFlags, which marks the blocks it
// covers and raises a flag on the view. ssUpdateRowColDocPosition tests that flag and has Rebuild
// sum the marked blocks again and shift the totals after them. The sums come from RowHeightWalk
// for rows and ssGetSplColWidth for columns, and both test the view's visible spans. Rows and
// columns share one word array, the column words starting at kDocRowBlocks.
constexpr uint32_t kTotal = ~kDocDamaged;

bool Damaged(int32_t word) { return (static_cast<uint32_t>(word) & kDocDamaged) != 0; }
int32_t Total(int32_t word) { return static_cast<int32_t>(static_cast<uint32_t>(word) & kTotal); }

// Marking keeps the old total in the low 31 bits, because Rebuild subtracts it from the new total
// to learn how far the later blocks move.
void Mark(int32_t* words, int32_t i, bool on) {
  auto w = static_cast<uint32_t>(words[i]);
  words[i] = static_cast<int32_t>(on ? w | kDocDamaged : w & kTotal);
}

const int32_t* RowSpans(SSContext* ctx, SSView* v, int16_t* n) {
  int32_t* spans = nullptr;
  vpairs_info(ctx, v, 0, n, &spans);
  return spans;
}

const int32_t* ColSpans(SSContext* ctx, SSView* v, int16_t* n) {
  int32_t* spans = nullptr;
  vpairs_info(ctx, v, 1, n, &spans);
  return spans;
}

// Fill (all) or recompute the damaged words (incremental) of one kind.
void Rebuild(SSContext* ctx, SSView* v, int32_t* words, int count, bool all,
             int32_t (*sum)(SSContext*, SSView*, int32_t, int32_t), int32_t per) {
  // The shift of the last recomputed running total. It already contains the shifts of earlier
  // blocks, so it is replaced and not accumulated. With totals 100, 200, 300 and block 1 growing
  // from 100 to 130, word 1 becomes 230, delta is 30 and word 2 becomes 330.
  int32_t delta = 0;
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    if (all || Damaged(words[i])) {
      const int32_t old = Total(words[i]);
      // Going front to back matters: word i - 1 is by now either rewritten or was unmarked, so it
      // adds as a plain total without the damage bit.
      words[i] = sum(ctx, v, i, per) + (i > 0 ? words[i - 1] : 0);
      delta = words[i] - old;
      changed = true;
    } else if (changed) {
      words[i] = Total(words[i]) + delta;
    }
  }
}

}  // namespace

int32_t* ssDocCache(SSView* view) {
  return view ? static_cast<int32_t*>(view->positionCache) : nullptr;
}

int32_t ssGetDocRowIndex(SSContext*, int32_t row) { return row / kDocRowsPerBlock; }
int32_t ssGetDocColIndex(SSContext*, int32_t column) { return column / kDocColsPerBlock; }

int ssDocRowDamaged(SSContext*, SSView* view, int32_t block) {
  const int32_t* w = ssDocCache(view);
  return w && block >= 0 && block < kDocRowBlocks && Damaged(w[block]) ? 1 : 0;
}
int ssDocColDamaged(SSContext*, SSView* view, int32_t block) {
  const int32_t* w = ssDocCache(view);
  return w && block >= 0 && block < kDocColBlocks && Damaged(w[kDocRowBlocks + block]) ? 1 : 0;
}
void ssSetDocRowDamaged(SSContext*, SSView* view, int32_t block) {
  if (int32_t* w = ssDocCache(view); w && block >= 0 && block < kDocRowBlocks) Mark(w, block, true);
}
void ssSetDocColDamaged(SSContext*, SSView* view, int32_t block) {
  if (int32_t* w = ssDocCache(view); w && block >= 0 && block < kDocColBlocks)
    Mark(w, kDocRowBlocks + block, true);
}
void ssClearDocRowDamaged(SSContext*, SSView* view, int32_t block) {
  if (int32_t* w = ssDocCache(view); w && block >= 0 && block < kDocRowBlocks)
    Mark(w, block, false);
}
void ssClearDocColDamaged(SSContext*, SSView* view, int32_t block) {
  if (int32_t* w = ssDocCache(view); w && block >= 0 && block < kDocColBlocks)
    Mark(w, kDocRowBlocks + block, false);
}

// Blocks outside the cache are dropped by the range checks of the setters. The view flags must
// accompany the marks, since ssUpdateRowColDocPosition looks at no word of a kind whose flag is
// clear.
void ssTouchDocPositionFlags(SSContext* ctx, SSView* view, SSRange* range) {
  if (!ssDocCache(view) || !range) return;
  if (range->firstRow == -1) range->firstRow = 0;
  if (range->firstColumn == -1) range->firstColumn = 0;
  for (int32_t b = range->firstRow / kDocRowsPerBlock; b <= range->lastRow / kDocRowsPerBlock; ++b)
    ssSetDocRowDamaged(ctx, view, b);
  view->cacheFlags |= kViewRowPosDamaged;
  for (int32_t b = range->firstColumn / kDocColsPerBlock; b <= range->lastColumn / kDocColsPerBlock;
       ++b)
    ssSetDocColDamaged(ctx, view, b);
  view->cacheFlags |= kViewColPosDamaged;
}

void ssTouchDocPosForAllViews(SSContext* ctx) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || g->handles[handle::kViews] == 0) return;
  const auto list = static_cast<uint32_t>(g->handles[handle::kViews]);
  const int16_t sheet = ctx->curWin ? ctx->curWin->currentCell.sheet : 0;
  for (int32_t i = 0; i < zSizeArray(ctx, list); ++i) {
    const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (!IsValidObj(ctx, id)) continue;
    // The sheet in the range plays no part in the marking, so views of other sheets are damaged in
    // full as well.
    SSRange all{0, 32766, 0, sheet, 701, sheet};
    ssTouchDocPositionFlags(ctx, static_cast<SSView*>(ObjPtr(ctx, id)), &all);
  }
}

namespace {

int32_t Pixels(SSContext* ctx, int32_t points) {
  return SSypointtopix(ctx, ssZoomedPoints(ctx, points)) + ctx->units.rowGapPx;
}

int32_t EntryRow(SSContext* ctx, uint32_t list, int32_t i) {
  return static_cast<const SSRowHeight*>(ReadArrayP(ctx, list, i))->row;
}

}  // namespace

// For a null view the span count stays 0 and Next gives 0 for each row. The walk holds on to the
// span pointer and the list size read here, so spans and height list must stay unchanged while it
// is in use.
RowHeightWalk::RowHeightWalk(SSContext* ctx, SSView* view, int32_t first) : ctx_(ctx), row_(first) {
  if (!view) return;
  int16_t n = 0;
  int32_t* spans = nullptr;
  vpairs_info(ctx, view, 0, &n, &spans);
  spans_ = spans;
  spanCount_ = n;
  defaultPoints_ = view->defRowHeight;
  defaultPixels_ = Pixels(ctx, defaultPoints_);
  if (view->rowHeights == 0) return;
  heights_ = static_cast<uint32_t>(view->rowHeights);
  heightCount_ = zSizeArray(ctx, heights_);
  // The first entry at or after the first row.
  int32_t lo = 0, hi = heightCount_;
  // With entries for rows 3, 10 and 50 and first = 10, the search ends at index 1; with first = 72
  // it ends at 3, past the list, and the visible rows get the default height.
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (EntryRow(ctx, heights_, mid) < first)
      lo = mid + 1;
    else
      hi = mid;
  }
  height_ = lo;
}

int32_t RowHeightWalk::Next() {
  const int32_t row = row_++;
  // Spans run in order: the first that does not end before the row holds
  // it or lies past it.
  while (span_ < spanCount_ && spans_[2 * span_ + 1] < row) ++span_;
  // With spans 0-9 and 15-40, row 12 has passed the first span and lies before the second, so it
  // is hidden. The height index stays put for hidden rows and catches up at the next visible one.
  if (span_ >= spanCount_ || spans_[2 * span_] > row) return 0;
  while (height_ < heightCount_ && EntryRow(ctx_, heights_, height_) < row) ++height_;
  if (height_ < heightCount_) {
    const auto* e = static_cast<const SSRowHeight*>(ReadArrayP(ctx_, heights_, height_));
    if (e->row == row)
      return e->height == defaultPoints_ ? defaultPixels_ : Pixels(ctx_, e->height);
  }
  return defaultPixels_;
}

int32_t recalcRowElementHeight(SSContext* ctx, SSView* view, int32_t block, int32_t n) {
  int32_t sum = 0;
  const bool titles = view && view->titleRowCount > 0;
  RowHeightWalk walk(ctx, view, block * kDocRowsPerBlock);
  // A partial block is allowed: block 1 with n = 28 sums rows 72 to 99, which is what lies before
  // row 100 in its block.
  for (int32_t row = block * kDocRowsPerBlock; row < block * kDocRowsPerBlock + n && row <= 32766;
       ++row) {
    // Called for title rows too, although their height is left out of the sum, because the walk
    // must advance once per row to stay level with the loop.
    const int32_t h = walk.Next();
    if (!titles || !IsTitleRow(ctx, row, view)) sum += h;
  }
  return sum;
}

int32_t recalcColElementWidth(SSContext* ctx, SSView* view, int32_t block, int32_t n) {
  int32_t sum = 0;
  // Blocks that start past column 701 sum to 0, so their words repeat the last real total.
  for (int32_t col = block * kDocColsPerBlock; col < block * kDocColsPerBlock + n && col <= 701;
       ++col)
    if (!IsTitleCol(ctx, col, view)) sum += ssGetSplColWidth(ctx, view, col);
  return sum;
}

void ssInitDocRowHeight(SSContext* ctx, SSView* view) {
  if (int32_t* w = ssDocCache(view))
    Rebuild(ctx, view, w, kDocRowBlocks, true, recalcRowElementHeight, kDocRowsPerBlock);
}

// The column words are passed as an array of their own, so the first column block starts from 0
// and does not add the last row total.
void ssInitDocColWidth(SSContext* ctx, SSView* view) {
  if (int32_t* w = ssDocCache(view))
    Rebuild(ctx, view, w + kDocRowBlocks, kDocColBlocks, true, recalcColElementWidth,
            kDocColsPerBlock);
}

void ssRecalcDocRowHeight(SSContext* ctx, SSView* view) {
  if (int32_t* w = ssDocCache(view))
    Rebuild(ctx, view, w, kDocRowBlocks, false, recalcRowElementHeight, kDocRowsPerBlock);
}

void ssRecalcDocColWidth(SSContext* ctx, SSView* view) {
  if (int32_t* w = ssDocCache(view))
    Rebuild(ctx, view, w + kDocRowBlocks, kDocColBlocks, false, recalcColElementWidth,
            kDocColsPerBlock);
}

// Rows and columns are brought up to date separately, each when its own flag is set. Needed before
// positions are read, because readers take the cached words as they are.
void ssUpdateRowColDocPosition(SSContext* ctx, SSView* view) {
  if (!ssDocCache(view)) return;
  if (view->cacheFlags & kViewRowPosDamaged) {
    ssRecalcDocRowHeight(ctx, view);
    view->cacheFlags &= ~kViewRowPosDamaged;
  }
  if (view->cacheFlags & kViewColPosDamaged) {
    ssRecalcDocColWidth(ctx, view);
    view->cacheFlags &= ~kViewColPosDamaged;
  }
}

// Relies on the spans being in ascending order: a span that starts past n ends the search, as no
// later one can hold n.
int quickVisible(SSContext*, const int32_t* spans, int count, int32_t n) {
  for (int i = 0; i < count; ++i) {
    if (spans[2 * i] > n) return 0;
    if (n <= spans[2 * i + 1]) return 1;
  }
  return 0;
}

int32_t ssGetSplRowHeight(SSContext* ctx, SSView* view, int32_t row) {
  int16_t n = 0;
  const int32_t* spans = RowSpans(ctx, view, &n);
  return quickVisible(ctx, spans, n, row) ? getRowPixelHeight(ctx, view, row) : 0;
}

int32_t ssGetSplColWidth(SSContext* ctx, SSView* view, int32_t column) {
  int16_t n = 0;
  const int32_t* spans = ColSpans(ctx, view, &n);
  return quickVisible(ctx, spans, n, column) ? getColPixelWidth(ctx, view, column) : 0;
}

int32_t ssGetSplNonZoomRowHeight(SSContext* ctx, SSView* view, int32_t row) {
  return SSypointtopix(ctx, getRowHeight(ctx, view, row)) + 3;
}

int32_t ssGetSplNonZoomColWidth(SSContext* ctx, SSView* view, int32_t column) {
  return ctx->units.charWidthUnzoomedPx * getColWidth(ctx, view, column) + 3;
}

}  // namespace gridwork
