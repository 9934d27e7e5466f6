// Row heights and repaints after sizes changed (row_col_sizes.h). Least
// bodies until the sizing commands land: a height goes to the sheet's
// unnamed view (and the current window's view when it shows the sheet), and
// a window is repainted from the changed row or column to its end.
#include "interaction/row_col_sizes.h"

#include <algorithm>

#include "display/area_regen.h"
#include "display/display_pass.h"
#include "display/grid_headers.h"
#include "display/row_col_geometry.h"
#include "display/screen_regions.h"
#include "interaction/view_spans.h"
#include "model/doc_globals.h"
#include "model/preferences.h"
#include "model/sheet_utils.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/doc_position_cache.h"

namespace gridwork {

// Stores a row height in the views of one sheet, widens the range of rows waiting for automatic
// heights, and redraws the tail of the current window. The three entry points do not call one
// another. The first two leave their result in the context as flags and a pending range, while the
// third works out a pixel rectangle from the current window's screen layout and passes it on for
// repainting.
int SetRowHeight(SSContext* ctx, int32_t row, int height, int sheet, int flag) {
  SSView* views[2] = {ssGetViewP(ctx, "", sheet), nullptr};
  // The current view is added only when it differs from the first one, so no view is handled or
  // counted twice.
  if (SSView* current = ssCurViewPtr(ctx); current && current->sheet == sheet && current != views[0])
    views[1] = current;
  int changed = 0;
  for (SSView* view : views) {
    if (!view) continue;
    // Compared before the height is stored, since afterwards the two would match. The store itself
    // runs even for an equal height, because the flag may differ.
    if (getRowHeight(ctx, view, row) != height) ++changed;
    SSSetRowHeight(ctx, view, static_cast<uint16_t>(row), static_cast<uint16_t>(height),
                   static_cast<int16_t>(flag));
    SSRange rows{row, row, 0, static_cast<int16_t>(sheet), 701, static_cast<int16_t>(sheet)};
    ssTouchDocPositionFlags(ctx, view, &rows);
  }
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
  return changed;
}

void AutoResizeRows(SSContext* ctx, const SSRange* range) {
  if (!SSAutoResizeRows) return;
  // One enclosing range is kept, not a list: rows 5-7 pending and 20-22 added give 5-22, including
  // the rows between.
  SSRange& pending = ctx->screen.autoResizeRange;
  pending.firstRow = std::min(pending.firstRow, range->firstRow);
  pending.lastRow = std::max(pending.lastRow, range->lastRow);
  pending.firstSheet = std::min(pending.firstSheet, range->firstSheet);
  pending.lastSheet = std::max(pending.lastSheet, range->lastSheet);
  SetFlag(ctx, ctxflag::kAutoResizePending);
  SetFlag(ctx, ctxflag::kDisplayWanted);
}

void cleanUpDisplay(SSContext* ctx, int, int columns, int from, int) {
  SSWindowRec* w = ctx->curWin;
  if (!w || w->numScrRows <= 0 || w->numScrCols <= 0) return;
  from = std::max(from, 0);
  const int rows = columns ? 0 : from, cols = columns ? from : 0;
  if (rows >= w->numScrRows || cols >= w->numScrCols) return;
  int32_t x0, w0, y0, h0, x1, w1, y1, h1;
  CoordToXY(ctx, rows, cols, &x0, &w0, &y0, &h0);
  CoordToXY(ctx, w->numScrRows - 1, w->numScrCols - 1, &x1, &w1, &y1, &h1);
  if (columns)
    NewColDesc(ctx, cols, w->numScrCols - cols);
  else
    NewRowDesc(ctx, rows, w->numScrRows - rows, 1);
  // The width runs to the far edge of the last cell: x0 50, x1 400 and w1 60 give 410.
  RegenKey(ctx, x0, y0, x1 + w1 - x0, y1 + h1 - y0);
  SetFlag(ctx, ctxflag::kRestrict, false);
}

}  // namespace gridwork
