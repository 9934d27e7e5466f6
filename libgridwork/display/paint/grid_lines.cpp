// Grid lines (grid_headers.h). Lines go to the X server in batches of at
// most min(SSMaxSegs, 200) segments; title ends and page breaks are drawn
// on their own in their line mode.
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/screen_arrays.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

int SSMaxSegs = 0;

int BatchSize() {
  // Request sizes count 4-byte units: a segment request has 3 units of header and 2 per segment. A
  // limit of 65535 gives 32766, which the next line cuts to 200. Zero means not asked yet, so the
  // server limit is read once.
  if (SSMaxSegs == 0 && Dpy) SSMaxSegs = static_cast<int>((XMaxRequestSize(Dpy) - 3) / 2);
  return std::min(SSMaxSegs > 0 ? SSMaxSegs : 200, 200);
}

// Collects segments that share one line mode. They are drawn in the mode the context has when Send
// runs, not when Add was called, and nothing is sent on destruction, so the owner must call Send
// at the end.
struct Batch {
  SSContext* ctx;
  std::vector<XSegment> segments;
  // XSegment holds 16-bit coordinates, hence the casts.
  void Add(int x1, int y1, int x2, int y2) {
    segments.push_back({static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                        static_cast<short>(y2)});
    if (static_cast<int>(segments.size()) >= BatchSize()) Send();
  }
  void Send() {
    if (!segments.empty()) SSDrawSegments(ctx, segments.data(), static_cast<int>(segments.size()));
    segments.clear();
  }
};

// The grid's line mode: dotted from `start` for style 1, else solid.
void GridMode(SSContext* ctx, GC gc, int style, int start, int vertical) {
  // The phase comes from where the line starts, so a partial repaint puts its dots on the same
  // pixels as a full one.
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

// Reads docGlobals without a test; both callers return earlier when it is null.
bool ShowsBreaks(SSContext* ctx) {
  return (ctx->docGlobals->options & docopt::kShowPageBreaks) != 0;
}

// The lines after screen columns (vertical) or rows, each from `lo` to `hi`
// across, after the `first` of `end` entries; `pos` is where entry 0 starts.
struct LineRun {
  bool vertical;
  // The run covers entries first to end - 1, with end possibly beyond count, the number of entries
  // on screen. The first `titles` entries are title columns or rows.
  int first, end, count, titles;
  const int16_t* sheetIndex;
  const uint8_t* pageBreak;
  int32_t pos, lo, hi;
};

// Walks from entry 0 even when the run starts later, because each line's position is the sum of
// all sizes before it. Plain lines are batched; title ends and page breaks go out at once in their
// own mode.
void DrawRun(SSContext* ctx, int style, bool breaks, const LineRun& run) {
  GC gc = ctx->screen.dspGC;
  const int vertical = run.vertical ? 1 : 0;
  auto line = [&](int32_t at) {
    if (run.vertical)
      Single(ctx, at, run.lo, at, run.hi);
    else
      Single(ctx, run.lo, at, run.hi, at);
  };
  GridMode(ctx, gc, style, run.lo, vertical);
  Batch batch{ctx, {}};
  int32_t at = run.pos;
  SSWindowRec* w = ctx->curWin;
  // A negative sheet index ends the walk, as such an entry shows no sheet column or row.
  for (int i = 0; i < run.end && i < run.count && run.sheetIndex[i] >= 0; ++i) {
    // With gridLeft 40 the position starts at 39, so columns 60 and 50 pixels wide get their lines
    // at 99 and 149.
    at += run.vertical ? ScrColPixels(ctx, w, i) : ScrRowPixels(ctx, w, i);
    if (i < run.first) continue;
    // Without titles this compares with -1 and never matches.
    if (i == run.titles - 1) {
      if (style == 0 || style == 1)
        SetLineModeToSolid(ctx, gc);
      else
        SetLineModeToDashed(ctx, gc, GetDashedPatternOffset(ctx, run.lo, vertical));
      line(at);
      line(at - 1);
      // Lines still waiting in the batch belong to the grid's mode, so it has to be back before
      // the next Send.
      GridMode(ctx, gc, style, run.lo, vertical);
    } else if (i >= run.titles && style == 0 && !breaks) {
      SetLineModeToSolid(ctx, gc);
      // Past the titles, style 0 without page breaks has nothing left to draw.
      break;
    } else if (breaks && run.pageBreak[i]) {
      // Sends the waiting lines before the mode changes, or they would come out dashed.
      batch.Send();
      SetLineModeToDashed(ctx, gc, GetDashedPatternOffset(ctx, run.lo, vertical));
      line(at);
      GridMode(ctx, gc, style, run.lo, vertical);
    } else if (style != 0) {
      if (run.vertical)
        batch.Add(at, run.lo, at, run.hi);
      else
        batch.Add(run.lo, at, run.hi, at);
    }
  }
  batch.Send();
  // Style 2 needs no reset, since GridMode already chose solid for it; the context is left solid
  // either way.
  if (style != 2) SetLineModeToSolid(ctx, gc);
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
  if (style == 0 && !breaks && w->titleColsOnScr == 0) return;
  firstCol = std::max(firstCol, 0);
  firstRow = std::max(firstRow, 0);
  int32_t y0 = w->gridTop - 1;
  for (int r = 0; r < firstRow && r < w->numScrRows; ++r) y0 += ScrRowPixels(ctx, w, r);
  int32_t y1 = y0;
  for (int r = firstRow; r < firstRow + rowCount && r < w->numScrRows; ++r)
    y1 += ScrRowPixels(ctx, w, r);
  // Starts dotted lines at the top of the restricted area. DrawRun takes the phase from this new
  // start, so the dots stay where they were.
  if (style == 1 && TestFlag(ctx, ctxflag::kRestrict) && y0 < ctx->screen.restrictRect.y)
    y0 = ctx->screen.restrictRect.y;
  DrawRun(ctx, style, breaks,
          {true, firstCol, firstCol + colCount, w->numScrCols, w->titleColsOnScr, w->scrColSheetCol,
           w->scrColPageBrk, w->gridLeft - 1, y0, y1});
}

void NewRowGrids(SSContext* ctx, int firstRow, int rowCount, int firstCol, int colCount) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !ctx->docGlobals || !w->scrRowSheetRow || !w->scrColWidth) return;
  const int style = ctx->docGlobals->gridStyle;
  const bool breaks = ShowsBreaks(ctx);
  const bool noHeaders = WinFlag(w, SSWinFlag::kHeadersHidden);
  if (style == 0 && w->titleRowsOnScr == 0 && !breaks && !noHeaders) return;
  firstCol = std::max(firstCol, 0);
  firstRow = std::max(firstRow, 0);
  int32_t x0 = w->gridLeft - 1;
  for (int c = 0; c < firstCol && c < w->numScrCols; ++c) x0 += ScrColPixels(ctx, w, c);
  int32_t x1 = x0;
  for (int c = firstCol; c < firstCol + colCount && c < w->numScrCols; ++c)
    x1 += ScrColPixels(ctx, w, c);
  // With hidden headers nothing else draws the edge above row 0, so it is drawn here, solid in any
  // grid style. This is also why noHeaders prevents the early return above.
  if (firstRow == 0 && noHeaders) {
    SetLineModeToSolid(ctx, ctx->screen.dspGC);
    Single(ctx, x0, w->gridTop - 1, x1, w->gridTop - 1);
  }
  if (style == 1 && TestFlag(ctx, ctxflag::kRestrict) && x0 < ctx->screen.restrictRect.x)
    x0 = ctx->screen.restrictRect.x;
  DrawRun(ctx, style, breaks,
          {false, firstRow, firstRow + rowCount, w->numScrRows, w->titleRowsOnScr,
           w->scrRowSheetRow, w->scrRowPageBrk, w->gridTop - 1, x0, x1});
}

}  // namespace gridwork
