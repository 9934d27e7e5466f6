// Scroll bars (scroll_bars.h): the thumbs from the window's position in its
// scrolling area, and the thumbs read back to scrolling.
#include "display/scroll_bars.h"

#include <algorithm>
#include <cstring>

#include "display/scroll_thumbs.h"
#include "display/window_sizing.h"
#include "host/texts.h"
#include "host/window_desc.h"
#include "host/x11.h"
#include "model/cell_store.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/instance_registry.h"
#include "model/units.h"
#include "model/used_bounds.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/doc_position_cache.h"

namespace gridwork {

namespace {

// Expects a current window; NewThumbs and SSReadThumbs test for one before they get here.
SSView* WindowView(SSContext* ctx) {
  return static_cast<SSView*>(ObjPtr(ctx, static_cast<uint32_t>(ctx->curWin->view)));
}

// The part of the window the scrolling rows and columns can fill, in mils.
int32_t VisibleAcross(SSContext* ctx, int32_t titleWidth) {
  // The window's width is in mils while the grid's left edge and the titles are in pixels, so the
  // pixels are added first and converted together.
  const SSWindowRec* w = ctx->curWin;
  return w->desc.width - SSxpixtomil(ctx, w->gridLeft + titleWidth);
}
int32_t VisibleDown(SSContext* ctx, int32_t titleHeight) {
  const SSWindowRec* w = ctx->curWin;
  return w->desc.height - SSypixtomil(ctx, w->gridTop + titleHeight);
}

}  // namespace

void CalcTitleSizes(SSContext* ctx, int32_t* titleWidth, int32_t* titleHeight) {
  SSView* view = WindowView(ctx);
  *titleWidth = ssGetTitleColWidth(ctx, view);
  *titleHeight = ssGetTitleRowHeight(ctx, view);
}

// All four results are in mils and measured from the end of the title columns and rows, because
// titles do not scroll.
void Dimensions(SSContext* ctx, int32_t* hTotal, int32_t* vTotal, int32_t* hFirst,
                int32_t* vFirst) {
  SSWindowRec* w = ctx->curWin;
  SSView* view = WindowView(ctx);
  const SSDocGlobals* g = ctx->docGlobals;
  int32_t titleWidth = 0, titleHeight = 0;
  CalcTitleSizes(ctx, &titleWidth, &titleHeight);

  const int32_t leftCol = w->topLeft.column;
  // The current left column takes part in the maximum, so the total covers the window's position
  // even when it is scrolled beyond all cells and objects. One default column width is added after
  // the last column. With titles of 100 pixels, a last column at 900 that is 80 wide and a default
  // of 70, the total corresponds to 900 - 100 + 80 + 70 = 950 pixels.
  const int32_t lastCol = std::max<int32_t>({g->lastColumn, g->objLastColumn, leftCol});
  *hFirst = SSxpixtomil(ctx, ssConvertColToLoc(ctx, view, leftCol) - titleWidth);
  *hTotal = SSxpixtomil(ctx, ssConvertColToLoc(ctx, view, lastCol) - titleWidth +
                                 ssGetSplColWidth(ctx, view, lastCol)) +
            SSxpixtomil(ctx, ctx->units.charWidthPx * view->defColWidth);

  const int32_t topRow = w->topLeft.row;
  // Rows follow the same rule, with one default row height added at the end.
  const int32_t lastRow = std::max({g->lastRow, g->objLastRow, topRow});
  *vFirst = SSypixtomil(ctx, ssConvertRowToLoc(ctx, view, topRow) - titleHeight);
  *vTotal = SSypixtomil(ctx, ssConvertRowToLoc(ctx, view, lastRow) - titleHeight +
                                 ssGetSplRowHeight(ctx, view, lastRow)) +
            SSypixtomil(ctx, SSypointtopix(ctx, view->defRowHeight));
}

void NewThumbs(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w || w->hostWindow < 1) return;
  // The totals depend on the used bounds, so new bounds also mark the thumbs stale. This must come
  // before the test below, which would otherwise return early while the window's position is
  // unchanged.
  if (TestFlag(ctx, ctxflag::kBoundsStale)) {
    ComputeBounds(ctx);
    SetFlag(ctx, ctxflag::kBoundsStale, false);
    SetFlag(ctx, ctxflag::kScrollThumbsStale);
  }
  if (!TestFlag(ctx, ctxflag::kScrollThumbsStale) && w->topLeft.column == w->thumbLeftCol &&
      w->topLeft.row == w->thumbTopRow)
    return;
  w->thumbLeftCol = w->topLeft.column;
  w->thumbTopRow = w->topLeft.row;
  int32_t hTotal = 0, vTotal = 0, hFirst = 0, vFirst = 0;
  Dimensions(ctx, &hTotal, &vTotal, &hFirst, &vFirst);
  // The inquiry brings the descriptor up to date before its width and height are used for the
  // visible part.
  if (SSTmInq(ctx, &w->desc) != 0) SS_FAULT(ctx);
  int32_t titleWidth = 0, titleHeight = 0;
  CalcTitleSizes(ctx, &titleWidth, &titleHeight);
  SetThumbs(ctx, &w->desc.hThumbValue, &w->desc.hThumbSize, VisibleAcross(ctx, titleWidth), hFirst,
            hTotal);
  SetThumbs(ctx, &w->desc.vThumbValue, &w->desc.vThumbSize, VisibleDown(ctx, titleHeight), vFirst,
            vTotal);
  w->desc.title = nullptr;
  if (SSTmModify(ctx, &w->desc, 0) != 0) SS_FAULT(ctx);
  // The values just set are remembered so that SSReadThumbs does not take them for a move by the
  // user.
  w->lastHThumbValue = w->desc.hThumbValue;
  w->lastVThumbValue = w->desc.vThumbValue;
  SetFlag(ctx, ctxflag::kScrollThumbsStale, false);
}

// Compares the thumbs with the values last remembered and scrolls only along an axis whose thumb
// moved. The second argument is not used.
int SSReadThumbs(SSContext* ctx, int32_t) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  if (SSTmInq(ctx, &w->desc) != 0) SS_FAULT(ctx);
  const bool hMoved = w->lastHThumbValue != w->desc.hThumbValue;
  const bool vMoved = w->lastVThumbValue != w->desc.vThumbValue;
  // Remembered before scrolling, so the next read measures movement from this position.
  w->lastHThumbValue = w->desc.hThumbValue;
  w->lastVThumbValue = w->desc.vThumbValue;
  int32_t hTotal = 0, vTotal = 0, hFirst = 0, vFirst = 0;
  Dimensions(ctx, &hTotal, &vTotal, &hFirst, &vFirst);
  int32_t titleWidth = 0, titleHeight = 0;
  CalcTitleSizes(ctx, &titleWidth, &titleHeight);
  SSView* view = WindowView(ctx);
  int32_t x = 0, y = 0;
  // An axis that did not move leaves its position at 0. The row or column found for it below means
  // nothing and is ignored through hMoved and vMoved.
  if (hMoved) {
    GetThumbs(ctx, w->desc.hThumbValue, w->desc.hThumbSize, VisibleAcross(ctx, titleWidth), hTotal,
              &x);
    // Thumb positions exclude the titles, as in Dimensions, while document positions include them,
    // so the title width is added back.
    x = SSxmiltopix(ctx, x) + titleWidth;
  }
  if (vMoved) {
    GetThumbs(ctx, w->desc.vThumbValue, w->desc.vThumbSize, VisibleDown(ctx, titleHeight), vTotal,
              &y);
    y = SSymiltopix(ctx, y) + titleHeight;
  }
  int32_t row = 0, column = 0;
  double xFraction = 0.0, yFraction = 0.0;  // not used
  ssDocPosToRowCol(ctx, view, x, y, &row, &column, &xFraction, &yFraction);
  // A thumb movement that stays within the same column causes no scrolling.
  if (hMoved && column != w->topLeft.column)
    FrontScrollColumns(ctx, ScrollCount(ctx, column, w->topLeft.column, 1));
  if (vMoved && row != w->topLeft.row)
    FrontScrollRows(ctx, ScrollCount(ctx, row, w->topLeft.row, 0));
  return 0;
}

// Gives the 1-based place of index among the entries of the spans, which are inclusive first and
// last pairs. With spans 0-4 and 8-12, index 9 gives 5 + 9 - 8 + 1 = 7. An index in no span gives
// the total, here 10.
int32_t GetIndxFromStart(SSContext*, int32_t index, const int32_t* spans, int spanCount) {
  int32_t sum = 0;
  for (int i = 0; i < spanCount; ++i) {
    const int32_t first = spans[2 * i], last = spans[2 * i + 1];
    if (first <= index && index <= last) return sum + index - first + 1;
    sum += last - first + 1;
  }
  return sum;
}

// The distance is counted in span entries, so rows or columns between spans do not count. With
// spans 0-4 and 8-12, going from 3 to 9 gives 7 - 4 = 3, and the way back gives -3.
int32_t ScrollCount(SSContext* ctx, int32_t target, int32_t current, int isColumn) {
  int16_t count = 0;
  int32_t* spans = nullptr;
  vpairs_info(ctx, WindowView(ctx), isColumn, &count, &spans);
  return GetIndxFromStart(ctx, target, spans, count) - GetIndxFromStart(ctx, current, spans, count);
}

}  // namespace gridwork
