// Screen regions and hit testing (screen_regions.h).
#include "display/screen_regions.h"

#include "display/screen_arrays.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

// Finds the position by adding up column and row pixels until the sum reaches the point. titles
// set means that title rows and columns count as no hit.
int Hit(SSContext* ctx, int32_t x, int32_t y, bool titles) {
  const SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrColWidth || !w->scrRowHeight) return -1;
  const SSView* view = ssCurViewPtr(ctx);
  auto isTitleCol = [&](int c) {
    return titles && view && IsTitleCol(ctx, w->scrColSheetCol[c], view);
  };
  auto isTitleRow = [&](int r) {
    return titles && view && IsTitleRow(ctx, w->scrRowSheetRow[r], view);
  };
  const int across = w->numScrCols + 1;
  y += ctx->screen.pointerOffsetY;
  if (y < w->colHdrTop) return -1;
  // In the header strip the comparison is strict. With gridLeft 40 and a first column of 50 pixels
  // the edge is 89, so x = 89 gives the second column here but the first one in the grid.
  if (y < w->gridTop) {
    if (x < w->gridLeft - 1) return 0;
    int32_t edge = w->gridLeft - 1;
    for (int c = 0; c < w->numScrCols; ++c) {
      edge += ScrColPixels(ctx, w, c);
      if (x < edge) return isTitleCol(c) ? -1 : c + 1;
    }
    return -1;
  }
  // The last row is the preset, so a point below all rows counts for it. To the right of the last
  // column, by contrast, the result is -1.
  int row = w->numScrRows - 1;
  int32_t edge = w->gridTop;
  for (int r = 0; r < w->numScrRows; ++r) {
    edge += ScrRowPixels(ctx, w, r);
    if (y <= edge) {
      row = r;
      break;
    }
  }
  // This comes before the row-header test, so the header of a title row is refused too.
  if (row < 0 || isTitleRow(row)) return -1;
  if (x < w->gridLeft - 1) return (row + 1) * across;
  edge = w->gridLeft - 1;
  for (int c = 0; c < w->numScrCols; ++c) {
    edge += ScrColPixels(ctx, w, c);
    if (isTitleCol(c)) {
      // A title column's edge pixel is not refused here but passes on to the column after it.
      if (x < edge) return -1;
    } else if (x <= edge) {
      return (row + 1) * across + c + 1;
    }
  }
  return -1;
}

}  // namespace

// With 9 screen columns, column 3 of row 2 is 3 x 10 + 4 = 34. Ids depend on numScrCols, so one
// kept across a change of the column count names another position.
int ScreenCordToRgnId(SSContext* ctx, int column, int row) {
  return (row + 1) * (ctx->curWin->numScrCols + 1) + column + 1;
}

// Reverses ScreenCordToRgnId: with 9 screen columns, 34 gives row 34 / 10 - 1 = 2 and column 34 %
// 10 - 1 = 3; id 0 gives -1 for both.
void RgnToCoord(SSContext* ctx, int region, int* column, int* row) {
  const int across = ctx->curWin->numScrCols + 1;
  *row = region / across - 1;
  *column = region % across - 1;
}

void CoordToXY(SSContext* ctx, int row, int column, int32_t* x, int32_t* width, int32_t* y,
               int32_t* height) {
  const SSWindowRec* w = ctx->curWin;
  if (column < 0) {
    *x = 0;
    *width = w->gridLeft;
  } else {
    *x = w->gridLeft;
    // The left edge is the sum of all columns before this one, so column must be below the number
    // of screen columns.
    for (int c = 0; c < column; ++c) *x += ScrColPixels(ctx, w, c);
    *width = ScrColPixels(ctx, w, column);
  }
  if (row < 0) {
    *y = w->colHdrTop;
    *height = w->gridTop - w->colHdrTop;
  } else {
    *y = w->gridTop;
    for (int r = 0; r < row; ++r) *y += ScrRowPixels(ctx, w, r);
    *height = ScrRowPixels(ctx, w, row);
  }
}

void RgnToXY(SSContext* ctx, int region, int32_t* x, int32_t* width, int32_t* y, int32_t* height) {
  int column = 0, row = 0;
  RgnToCoord(ctx, region, &column, &row);
  // The argument order changes here: RgnToCoord takes the column first, CoordToXY the row.
  CoordToXY(ctx, row, column, x, width, y, height);
}

int XYtoRgn(SSContext* ctx, int32_t x, int32_t y) { return Hit(ctx, x, y, true); }

int XYtoRgnWithTitle(SSContext* ctx, int32_t x, int32_t y) { return Hit(ctx, x, y, false); }

}  // namespace gridwork
