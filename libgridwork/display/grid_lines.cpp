// Grid lines (grid_headers.h). Lines go to the X server in batches of at
// most min(SSMaxSegs, 200) segments; title ends and page breaks are drawn
// on their own in their line mode.
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "display/drawing_contexts.h"
#include "display/grid_headers.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Draws the vertical and horizontal grid lines, title edges and page breaks for a block of screen
// rows and columns in the current window. NewColGrids and NewRowGrids mirror each other: each
// finds the span its lines cover, then walks from screen index 0 adding up sizes, and draws only
// from the first requested index on. Ordinary lines collect in a Batch, while special lines are
// drawn at once in their own mode. All share one GC, so a batch may be sent only while the grid's
// own line mode is set. The segment limit is asked of the display once and kept.
int SSMaxSegs = 0;

int BatchSize() {
  // XMaxRequestSize counts four-byte units; a segment request has a header of three and each
  // segment takes two. A limit of 65535 gives 32766, which is then capped at 200. Without a
  // display the value stays 0, so it is asked for again next time.
  if (SSMaxSegs == 0 && Dpy) SSMaxSegs = static_cast<int>((XMaxRequestSize(Dpy) - 3) / 2);
  return std::min(SSMaxSegs > 0 ? SSMaxSegs : 200, 200);
}

struct Batch {
  SSContext* ctx;
  std::vector<XSegment> segments;
  void Add(int x1, int y1, int x2, int y2) {
    segments.push_back({static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                        static_cast<short>(y2)});
    // A full batch goes out in whatever mode the GC has now. The remainder waits, so the owner
    // must call Send at the end.
    if (static_cast<int>(segments.size()) >= BatchSize()) Send();
  }
  void Send() {
    if (!segments.empty()) SSDrawSegments(ctx, segments.data(), static_cast<int>(segments.size()));
    segments.clear();
  }
};

// The grid's line mode: dotted from `start` for style 1, else solid.
void GridMode(SSContext* ctx, GC gc, int style, int start, int vertical) {
  // The dot pattern's offset depends on start, so start must be the coordinate where the lines
  // really begin.
  if (style == 1)
    SetLineModeToDotted(ctx, gc, GetDottedPatternOffset(ctx, start, vertical));
  else
    SetLineModeToSolid(ctx, gc);
}

void Single(SSContext* ctx, int x1, int y1, int x2, int y2) {
  XSegment s{static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
             static_cast<short>(y2)};
  SSDrawSegments(ctx, &s, 1);
}

// With a gap of 5 pixels and characters 8 wide, a column of width 10 takes 85 pixels.
int32_t ColumnWidth(SSContext* ctx, const SSWindowRec* w, int c) {
  return ctx->units.colGapPx + w->scrColWidth[c] * ctx->units.charWidthPx;
}

int32_t RowHeight(SSContext* ctx, const SSWindowRec* w, int r) {
  return SSypointtopix(ctx, w->scrRowHeight[r]) + ctx->units.rowGapPx;
}

bool ShowsBreaks(SSContext* ctx) {
  return (ctx->docGlobals->options & docopt::kShowPageBreaks) != 0;
}

}  // namespace

void NewGridLines(SSContext* ctx, int firstRow, int rowCount, int firstCol, int colCount) {
  NewColGrids(ctx, firstCol, colCount, firstRow, rowCount);
  NewRowGrids(ctx, firstRow, rowCount, firstCol, colCount);
}

void NewColGrids(SSContext* ctx, int firstCol, int colCount, int firstRow, int rowCount) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !ctx->docGlobals || !w->scrColSheetCol || !w->scrRowHeight) return;
  const int style = ctx->docGlobals->gridStyle;
  const bool breaks = ShowsBreaks(ctx);
  const int titles = w->titleColsOnScr;
  // Without a grid, page breaks or title columns there is nothing to draw.
  if (style == 0 && !breaks && titles == 0) return;
  firstCol = std::max(firstCol, 0);
  firstRow = std::max(firstRow, 0);
  // Lines start one pixel above the first row of the block. With gridTop 20 and rows 18 pixels
  // high, firstRow 1 and rowCount 2 give y0 = 37 and y1 = 73.
  int32_t y0 = w->gridTop - 1;
  for (int r = 0; r < firstRow && r < w->numScrRows; ++r) y0 += RowHeight(ctx, w, r);
  int32_t y1 = y0;
  for (int r = firstRow; r < firstRow + rowCount && r < w->numScrRows; ++r)
    y1 += RowHeight(ctx, w, r);
  GC gc = ctx->screen.dspGC;
  // Dotted lines that would begin above the restricted area start at its top edge instead. This
  // must come before GridMode, which takes the pattern offset from y0.
  if (style == 1 && TestFlag(ctx, ctxflag::kRestrict) && y0 < ctx->screen.restrictRect.y)
    y0 = ctx->screen.restrictRect.y;
  GridMode(ctx, gc, style, y0, 1);
  Batch batch{ctx, {}};
  int32_t x = w->gridLeft - 1;
  const int end = firstCol + colCount;
  // Columns before firstCol are still added to x, or every later line would be misplaced. A
  // negative sheet column ends the used part of the screen.
  for (int c = 0; c < end && c < w->numScrCols && w->scrColSheetCol[c] >= 0; ++c) {
    x += ColumnWidth(ctx, w, c);
    if (c < firstCol) continue;
    // The right edge of the titles is two pixels wide, at x and x - 1. It is tested first, so it
    // replaces a page break on the same column.
    if (c == titles - 1) {
      if (style == 0 || style == 1)
        SetLineModeToSolid(ctx, gc);
      else
        SetLineModeToDashed(ctx, gc, GetDashedPatternOffset(ctx, y0, 1));
      Single(ctx, x, y0, x, y1);
      Single(ctx, x - 1, y0, x - 1, y1);
      GridMode(ctx, gc, style, y0, 1);
    } else if (c >= titles && style == 0 && !breaks) {
      // With no grid and no breaks, only the title edge could be drawn, so the columns to its
      // right are skipped.
      SetLineModeToSolid(ctx, gc);
      break;
    } else if (breaks && w->scrColPageBrk[c]) {
      // Sends the waiting grid lines first, while the GC still has their mode; otherwise they
      // could not be drawn before the break line.
      batch.Send();
      SetLineModeToDashed(ctx, gc, GetDashedPatternOffset(ctx, y0, 1));
      Single(ctx, x, y0, x, y1);
      GridMode(ctx, gc, style, y0, 1);
    } else if (style != 0) {
      batch.Add(x, y0, x, y1);
    }
  }
  batch.Send();
  // Style 2 needs no reset, since GridMode has already left the GC solid.
  if (style != 2) SetLineModeToSolid(ctx, gc);
}

void NewRowGrids(SSContext* ctx, int firstRow, int rowCount, int firstCol, int colCount) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !ctx->docGlobals || !w->scrRowSheetRow || !w->scrColWidth) return;
  const int style = ctx->docGlobals->gridStyle;
  const bool breaks = ShowsBreaks(ctx);
  const int titles = w->titleRowsOnScr;
  const bool noHeaders = WinFlag(w, SSWinFlag::kHeadersHidden);
  // Hidden headers are a further reason to go on here, because the top line below is drawn even
  // without a grid.
  if (style == 0 && titles == 0 && !breaks && !noHeaders) return;
  firstCol = std::max(firstCol, 0);
  firstRow = std::max(firstRow, 0);
  int32_t x0 = w->gridLeft - 1;
  for (int c = 0; c < firstCol && c < w->numScrCols; ++c) x0 += ColumnWidth(ctx, w, c);
  int32_t x1 = x0;
  for (int c = firstCol; c < firstCol + colCount && c < w->numScrCols; ++c)
    x1 += ColumnWidth(ctx, w, c);
  GC gc = ctx->screen.dspGC;
  // Without headers nothing else closes the grid at the top, so a solid line is drawn above row 0,
  // but only when the block includes that row.
  if (firstRow == 0 && noHeaders) {
    SetLineModeToSolid(ctx, gc);
    Single(ctx, x0, w->gridTop - 1, x1, w->gridTop - 1);
  }
  // As for columns, the start is moved before GridMode computes the offset; the top line above
  // keeps the unclipped x0.
  if (style == 1 && TestFlag(ctx, ctxflag::kRestrict) && x0 < ctx->screen.restrictRect.x)
    x0 = ctx->screen.restrictRect.x;
  GridMode(ctx, gc, style, x0, 0);
  Batch batch{ctx, {}};
  int32_t y = w->gridTop - 1;
  const int end = firstRow + rowCount;
  for (int r = 0; r < end && r < w->numScrRows && w->scrRowSheetRow[r] >= 0; ++r) {
    y += RowHeight(ctx, w, r);
    if (r < firstRow) continue;
    // The last title row gets a double line, at y and y - 1, ahead of the page break test.
    if (r == titles - 1) {
      if (style == 0 || style == 1)
        SetLineModeToSolid(ctx, gc);
      else
        SetLineModeToDashed(ctx, gc, GetDashedPatternOffset(ctx, x0, 0));
      Single(ctx, x0, y, x1, y);
      Single(ctx, x0, y - 1, x1, y - 1);
      GridMode(ctx, gc, style, x0, 0);
    } else if (r >= titles && style == 0 && !breaks) {
      SetLineModeToSolid(ctx, gc);
      break;
    } else if (breaks && w->scrRowPageBrk[r]) {
      batch.Send();
      SetLineModeToDashed(ctx, gc, GetDashedPatternOffset(ctx, x0, 0));
      Single(ctx, x0, y, x1, y);
      GridMode(ctx, gc, style, x0, 0);
    } else if (style != 0) {
      batch.Add(x0, y, x1, y);
    }
  }
  batch.Send();
  if (style != 2) SetLineModeToSolid(ctx, gc);
}

}  // namespace gridwork
