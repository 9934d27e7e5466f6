// Selection marks. Until the marks code of the interaction front end lands
// these least bodies keep the window's selection array as a plain list (the
// host is not told of the selection), and saving and restoring swap it with
// the saved copy.
#include "interaction/selection_marks.h"

#include <utility>

#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// Bounds are inclusive and -1 is compared like any other number: a whole-row mark of row 5,
// columns -1 to 701, holds the cell in row 5, column 0. Equal ranges hold each other.
bool contains(const SSRange& outer, const SSRange& inner) {
  return inner.firstRow >= outer.firstRow && inner.lastRow <= outer.lastRow &&
         inner.firstColumn >= outer.firstColumn && inner.lastColumn <= outer.lastColumn &&
         inner.firstSheet >= outer.firstSheet && inner.lastSheet <= outer.lastSheet;
}

// Returns at the first mark that satisfies fn. No window or an array id of 0 counts as an empty
// selection, so IsMarked needs no test of its own.
template <typename Fn>
bool anyMark(SSContext* ctx, Fn fn) {
  if (!ctx->curWin || ctx->curWin->selection == 0) return false;
  const auto marks = static_cast<uint32_t>(ctx->curWin->selection);
  for (int32_t i = 0; i < zSizeArray(ctx, marks); ++i) {
    SSRange m{};
    zReadArray(ctx, marks, nullptr, i, &m);
    if (fn(m)) return true;
  }
  return false;
}

}  // namespace

__attribute__((weak)) int IsMarked(SSContext* ctx, const SSRange* range) {
  return anyMark(ctx,
                 [&](const SSRange& m) {
                   return m.firstRow == range->firstRow && m.lastRow == range->lastRow &&
                          m.firstColumn == range->firstColumn &&
                          m.lastColumn == range->lastColumn && m.firstSheet == range->firstSheet &&
                          m.lastSheet == range->lastSheet;
                 })
             ? 1
             : 0;
}

__attribute__((weak)) void PutMark(SSContext* ctx, const SSRange* range) {
  // A range lying wholly inside one existing mark adds nothing; one that merely overlaps a mark,
  // or is covered by several together, is still added.
  if (!ctx->curWin || anyMark(ctx, [&](const SSRange& m) { return contains(m, *range); })) return;
  if (ctx->curWin->selection == 0)
    ctx->curWin->selection = static_cast<int32_t>(xMakeArray(ctx, sizeof(SSRange), 0, 4, 4, 0));
  // Position -1 appends, which keeps the list in insertion order.
  if (ctx->curWin->selection != 0)
    zWriteArray(ctx, static_cast<uint32_t>(ctx->curWin->selection), -1, range);
}

__attribute__((weak)) void MarksKill(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  // Swapping ids hands the current list over as the saved one without copying; the old saved array
  // is then emptied below and reused. A second call in a row therefore leaves an empty saved list.
  std::swap(w->selection, w->prevSelection);
  if (w->selection == 0)
    w->selection = static_cast<int32_t>(xMakeArray(ctx, sizeof(SSRange), 0, 4, 4, 0));
  const auto id = static_cast<uint32_t>(w->selection);
  while (id != 0 && zSizeArray(ctx, id) > 0) RmvElement(ctx, id, zSizeArray(ctx, id) - 1);
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
}

__attribute__((weak)) void RestMarks(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w || w->prevSelection == 0) return;
  // This is a swap, so the marks being replaced become the saved ones and a second call brings
  // them back.
  std::swap(w->selection, w->prevSelection);
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
}

}  // namespace gridwork
