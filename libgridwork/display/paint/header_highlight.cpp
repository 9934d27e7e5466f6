// Header highlight of the current cell (header_highlight.h).
#include "display/paint/header_highlight.h"

#include <string>

#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/screen_arrays.h"
#include "display/screen_regions.h"
#include "formula/compiler/ref_text.h"
#include "host/widgets.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Uses a zoom of 100 per cent when the document has no globals. The cast drops the fraction, so 10
// points at zoom 75 give 7, not 8.
int FontSize(SSContext* ctx) {
  const int32_t zoom = ctx->docGlobals ? ctx->docGlobals->zoom : 100;
  return static_cast<int>(ssHeaderPointSize(ctx) * zoom / 100.0);
}

int Flat(SSContext* ctx) { return TestFlag(ctx, ctxflag::kHeaderButtonStyle) ? 0 : 1; }

// Whether the button's state is already what plain asks; sets the flag.
bool Unchanged(SSWindowRec* w, SSWinFlag flag, int plain) {
  // The flag is switched here, before anything is drawn, so a caller that gets false must go on
  // and draw or the flag no longer matches the screen.
  const bool set = WinFlag(w, flag);
  if ((plain != 0) == set) return true;
  SetWinFlag(w, flag, plain != 0);
  return false;
}

bool Shown(const SSWindowRec* w) {
  return w && w->hostWindow >= 1 && !WinFlag(w, SSWinFlag::kHeadersHidden);
}

void Both(SSContext* ctx, int region, int plain) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  // The current cell is looked up by its sheet row and column, while any other region is first
  // turned into screen coordinates.
  if (region == -1) {
    ssHighlightCellDesc(ctx, &w->currentCell, plain, 1);
    ssHighlightCellDesc(ctx, &w->currentCell, plain, 0);
    return;
  }
  int c = 0, r = 0;
  RgnToCoord(ctx, region, &c, &r);
  ssHighlightScreenRowDesc(ctx, r, plain);
  ssHighlightScreenColDesc(ctx, c, plain);
}

}  // namespace

void ssHighlightCellDesc(SSContext* ctx, const SSCoord*, int plain, int rowForm) {
  SSWindowRec* w = ctx->curWin;
  if (!w || !w->scrRowSheetRow) return;
  if (rowForm) {
    // Stops at the first screen row that shows the current sheet row. If none does, neither the
    // header nor the flag changes.
    for (int r = 0; r < w->numScrRows; ++r)
      if (w->scrRowSheetRow[r] == w->currentCell.row) {
        ssHighlightScreenRowDesc(ctx, r, plain);
        return;
      }
    return;
  }
  for (int c = 0; c < w->numScrCols; ++c)
    if (w->scrColSheetCol[c] == w->currentCell.column) {
      ssHighlightScreenColDesc(ctx, c, plain);
      return;
    }
}

int ssHighlightScreenColDesc(SSContext* ctx, int scrCol, int plain) {
  SSWindowRec* w = ctx->curWin;
  if (!Shown(w) || scrCol < 0 || scrCol >= w->numScrCols) return 0;
  // The range tests come first because Unchanged switches the flag. There is one flag per window,
  // not per column: with column 2 highlighted, a highlight of column 3 returns 0 until column 2
  // has been un-highlighted.
  if (Unchanged(w, SSWinFlag::kColHeaderPlain, plain)) return 0;
  // Column buttons start at gridLeft, row buttons below at 0. With gridLeft 40 and columns of 60
  // and 80 pixels, screen column 2 starts at 180.
  int32_t x = w->gridLeft;
  for (int c = 0; c < scrCol; ++c) x += ScrColPixels(ctx, w, c);
  const int32_t width = ScrColPixels(ctx, w, scrCol);
  ClearBlock(ctx, w->colHdr.window, w->lineEditor.gc, x, 0, width + 1, w->colHdr.height);
  const std::string text = getcolstr(ctx, w->scrColSheetCol[scrCol]);
  SSDrawWorkAreaButton(ctx, w->colHdr.window, FontSize(ctx), 0, x, 0, width,
                       w->gridTop - w->colHdrTop, nullptr, plain ? 0 : 1, 1, text.c_str(),
                       Flat(ctx), 0, nullptr);
  return 1;
}

int ssHighlightScreenRowDesc(SSContext* ctx, int scrRow, int plain) {
  SSWindowRec* w = ctx->curWin;
  if (!Shown(w) || scrRow < 0 || scrRow >= w->numScrRows) return 0;
  if (Unchanged(w, SSWinFlag::kRowHeaderPlain, plain)) return 0;
  int32_t y = 0;
  for (int r = 0; r < scrRow; ++r) y += ScrRowPixels(ctx, w, r);
  const std::string text = getrowstr(ctx, w->scrRowSheetRow[scrRow], 2);
  SSDrawWorkAreaButton(ctx, w->rowHdr.window, FontSize(ctx), 0, 0, y, w->gridLeft,
                       ScrRowPixels(ctx, w, scrRow), nullptr, plain ? 0 : 1, 1, text.c_str(),
                       Flat(ctx), 0, nullptr);
  return 1;
}

void ssHighlightCursorDescs(SSContext* ctx, int region) { Both(ctx, region, 0); }

void ssUnHighlightCursorDescs(SSContext* ctx, int region) { Both(ctx, region, 1); }

}  // namespace gridwork
