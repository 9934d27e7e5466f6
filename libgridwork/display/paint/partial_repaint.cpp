// Partial repaints and damaged borders (partial_repaint.h).
#include "display/paint/partial_repaint.h"

#include <algorithm>
#include <cstring>

#include "display/borders/border_painting.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "display/paint/screen_shading.h"
#include "display/paint/selection_highlight.h"
#include "display/screen_regions.h"
#include "display/window_regions.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"

namespace gridwork {

// Works in a fixed order: the cursor comes off, the block is cleared, the recorded screen state is
// reset, then grid lines, shading, borders, cells and objects are drawn under a clip, and the
// cursor returns last. The range is cut to the screen first, and an empty result returns before
// any flag or clip changes.
void HandlePartialDisplay(SSContext* ctx, const SSRange* range, int clear, int keepRestriction) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrCellId || w->numScrRows <= 0 || w->numScrCols <= 0) return;
  const int r0 = std::max(range->firstRow, 0), r1 = std::min(range->lastRow, w->numScrRows - 1);
  const int c0 = std::max<int>(range->firstColumn, 0);
  const int c1 = std::min<int>(range->lastColumn, w->numScrCols - 1);
  if (r1 < r0 || c1 < c0) return;
  SetFlag(ctx, ctxflag::kAreaCleared);
  int32_t x0, w0, y0, h0, x1, w1, y1, h1;
  CoordToXY(ctx, r0, c0, &x0, &w0, &y0, &h0);
  CoordToXY(ctx, r1, c1, &x1, &w1, &y1, &h1);
  // Reaches two pixels beyond the block's top left so the surrounding lines are included. A single
  // column at x 100 with width 64 gives x 98 and width 67, thus pixels 98 to 164.
  const SSRect rect{x0 - 2, y0 - 2, x1 + w1 - x0 + 3, y1 + h1 - y0 + 3};
  if (!keepRestriction) ctx->screen.restrictRect = rect;
  UnDrawOpen(ctx, 0);
  if (clear) clear_block(ctx, rect.x, rect.y, rect.width, rect.height);
  for (int r = r0; r <= r1; ++r)
    std::memset(w->scrCellId + r * w->numScrCols + c0, 0,
                sizeof(int32_t) * static_cast<size_t>(c1 - c0 + 1));
  // Borders and gaps are shared with adjacent positions, so their state is reset and redrawn one
  // position further out. The cell ids above are dropped for the block itself only.
  const int gr0 = std::max(r0 - 1, 0), gr1 = std::min(r1 + 1, w->numScrRows - 1);
  const int gc0 = std::max(c0 - 1, 0), gc1 = std::min(c1 + 1, w->numScrCols - 1);
  for (int r = gr0; r <= gr1; ++r)
    for (int c = gc0; c <= gc1; ++c) {
      w->scrCellBorderDex[r * w->numScrCols + c] = 0;
      w->rgnHilite[ScreenCordToRgnId(ctx, c, r)] = 0;
    }
  // The highlight bytes were just zeroed without inverting anything, so the selection has to be
  // laid on again; DspMarked clears this flag when it has done so.
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
  ssForgetObjectsOnScreen(ctx, 0);
  SSSetGCClip(ctx, ctx->screen.dspGC, &ctx->screen.restrictRect, 0);
  const int rows = gr1 - gr0 + 1, cols = gc1 - gc0 + 1;
  NewGridLines(ctx, gr0, rows, gc0, cols);
  DrawCellShades(ctx, gr0, gc0, rows, cols, w->scrColWidth, w->scrRowHeight);
  DspCellBorders(ctx, gr0, gc0, rows, cols, w->scrColWidth, w->scrRowHeight, 1);
  RedispPartScreen(ctx, r0, r1 - r0 + 1, c0, c1 - c0 + 1);
  if (TestFlag(ctx, ctxflag::kRestrict)) {
    ssRedispObjectsInRect(ctx, &ctx->screen.restrictRect);
    SSMarkAllObjs(ctx, w->currentCell.sheet);
  }
  // The restriction ends before the clips are lifted, so drawing the cursor is no longer confined
  // to the block.
  SetFlag(ctx, ctxflag::kRestrict, false);
  SSResetGCClip(ctx, ctx->screen.dspGC);
  SSResetClipRect(ctx, &ctx->screen.restrictRect);
  DrawOpen(ctx);
  SetFlag(ctx, ctxflag::kAreaCleared, false);
}

void RedrawPartScreen(SSContext* ctx, const SSRange* range) {
  // With the marks gone, DspMarked inverts the highlight away while its record still matches the
  // pixels. Only then are the marks restored and the state reset by HandlePartialDisplay.
  MarksKill(ctx);
  DspMarked(ctx);
  RestMarks(ctx);
  HandlePartialDisplay(ctx, range, 1, 0);
}

int getDamagedBordersRng(SSContext* ctx, SSRange* range) {
  SSWindowRec* w = ctx->curWin;
  *range = SSRange{w ? w->numScrRows : 0,
                   -1,
                   static_cast<int16_t>(w ? w->numScrCols : 0),
                   w ? w->currentCell.sheet : int16_t{0},
                   -1,
                   w ? w->currentCell.sheet : int16_t{0}};
  if (!w || !w->scrCellBorderDex) return 0;
  int count = 0;
  for (int r = 0; r < w->numScrRows; ++r)
    for (int c = 0; c < w->numScrCols; ++c) {
      // The record is a signed 16-bit value, so it is compared unsigned: an index of 40000 is held
      // as -25536 and reads back as 40000.
      if (ssScreenBorderDex(ctx, r, c) ==
          static_cast<uint16_t>(w->scrCellBorderDex[r * w->numScrCols + c]))
        continue;
      ++count;
      // The range starts inside out, so the first hit sets all four bounds. Hits at row 3 column 2
      // and row 5 column 1 give rows 3 to 5, columns 1 to 2 and a count of 2.
      range->firstRow = std::min(range->firstRow, r);
      range->lastRow = std::max(range->lastRow, r);
      range->firstColumn = static_cast<int16_t>(std::min<int>(range->firstColumn, c));
      range->lastColumn = static_cast<int16_t>(std::max<int>(range->lastColumn, c));
    }
  return count;
}

}  // namespace gridwork
