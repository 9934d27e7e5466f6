// The window's document origin (object_screen.h).
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "objects/object_screen.h"
#include "views/doc_position_cache.h"
#include "views/row_col_geometry.h"

namespace gridwork {

// Fills the current window's origin block from its top-left cell, its grid corner and the sizes of
// the columns and rows on screen. The scrolled and title sizes come first because the data sizes
// are their sums.
void SSUpdateViewWinDocLoc(SSContext* ctx, SSView* view) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !view) return;
  SSDocOrigin& o = w->origin;
  o.docX = ssConvertColToLoc(ctx, view, w->topLeft.column);
  o.docY = ssConvertRowToLoc(ctx, view, w->topLeft.row);
  o.gridX = w->gridLeft;
  o.gridY = w->gridTop;
  o.scrolledWidth = 0;
  // Title columns are left out. Two columns 9 characters wide at 7 pixels each give 2 * (63 + 3) =
  // 132.
  for (int32_t c = w->titleColsOnScr; c < w->numScrCols; ++c)
    o.scrolledWidth += ctx->units.charWidthPx * w->scrColWidth[c] + 3;
  o.scrolledHeight = 0;
  for (int32_t r = w->titleRowsOnScr; r < w->numScrRows; ++r)
    o.scrolledHeight += SSypointtopix(ctx, w->scrRowHeight[r]) + 3;
  o.titleWidth = ssGetTitleColWidth(ctx, view);
  o.titleHeight = ssGetTitleRowHeight(ctx, view);
  o.dataWidth = o.scrolledWidth + o.titleWidth;
  o.dataHeight = o.scrolledHeight + o.titleHeight;
}

}  // namespace gridwork
