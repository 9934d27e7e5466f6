// Row and column header buttons (grid_headers.h).
#include "display/paint/grid_headers.h"

#include <string>

#include "display/paint/drawing_contexts.h"
#include "display/paint/header_highlight.h"
#include "display/screen_arrays.h"
#include "formula/compiler/ref_text.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

bool HasHeaders(SSContext* ctx) {
  const SSWindowRec* w = ctx->curWin;
  return w && w->hostWindow >= 1 && !WinFlag(w, SSWinFlag::kHeadersHidden);
}

// Multiplies before dividing and drops the fraction: 14 points at zoom 75 give 1050 / 100 = 10.
// Without document globals the zoom is 100.
int FontSize(SSContext* ctx) {
  const int32_t zoom = ctx->docGlobals ? ctx->docGlobals->zoom : 100;
  return ssHeaderPointSize(ctx) * zoom / 100;
}

// The sense is reversed: the flag being set gives 0, being clear gives 1.
int Flat(SSContext* ctx) { return TestFlag(ctx, ctxflag::kHeaderButtonStyle) ? 0 : 1; }

// The buttons were just drawn raised. When the current cell's button was
// among them and was shown pressed (its plain flag clear), it is pressed
// again, so that no redraw of the headers (a first exposure, a scroll, a
// new width) leaves the current cell's row or column raised.
void RepressCurrent(SSContext* ctx, bool current, SSWinFlag plain, int rowForm) {
  SSWindowRec* w = ctx->curWin;
  if (!current || WinFlag(w, plain)) return;
  // The button was just drawn raised, so the flag is set to match the picture before
  // ssHighlightCellDesc changes it.
  SetWinFlag(w, plain);
  ssHighlightCellDesc(ctx, &w->currentCell, 0, rowForm);
}

}  // namespace

int ssHeaderPointSize(SSContext* ctx) {
  const SSDocGlobals* g = ctx->docGlobals;
  return g && g->defPointSize > 0 ? g->defPointSize : 14;
}

// Sums column widths up to the run for its left edge x0 and across it for x1, clears that strip,
// then draws one button per column. A negative first becomes 0 with count unchanged: first -2 and
// count 5 draw columns 0 to 4.
int NewColDesc(SSContext* ctx, int first, int count) {
  if (!HasHeaders(ctx)) return 0;
  SSWindowRec* w = ctx->curWin;
  if (first < 0) first = 0;
  // Screen column c belongs to region c + 1, so first 2 and count 3 clear entries 3, 4 and 5. The
  // marks flag set next makes RedispAll call DspMarked when it completes a pass.
  for (int id = first + 1; id <= first + count && w->rgnHilite && id < w->regionCount; ++id)
    w->rgnHilite[id] = 0;
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
  const int last = first + count < w->numScrCols ? first + count : w->numScrCols;
  int32_t x0 = w->gridLeft;
  for (int c = 0; c < first && c < w->numScrCols; ++c) x0 += ScrColPixels(ctx, w, c);
  int32_t x1 = x0;
  for (int c = first; c < last; ++c) x1 += ScrColPixels(ctx, w, c);
  const Drawable header = w->colHdr.window;
  ClearBlock(ctx, header, w->lineEditor.gc, x0, 0, x1 - x0 + 1, w->colHdr.height);
  const int size = FontSize(ctx);
  const int height = w->gridTop - w->colHdrTop;
  if (first == 0) {
    // The corner button fills the space left of the grid with an empty label. Its right and bottom
    // edge lines go to the sheet window itself, not to the header window.
    SSDrawWorkAreaButton(ctx, header, size, 0, 0, 0, w->gridLeft, height, nullptr, 0, 1, "",
                         Flat(ctx), 0, nullptr);
    SSDrawWorkAreaLine(ctx, w->xWindow, w->gridLeft - 1, w->colHdrTop, w->gridLeft - 1,
                       w->gridTop - 1);
    SSDrawWorkAreaLine(ctx, w->xWindow, 0, w->gridTop - 1, w->gridLeft - 1, w->gridTop - 1);
  }
  int32_t x = x0;
  bool current = false;
  for (int c = first; c < last; ++c) {
    const std::string text = getcolstr(ctx, w->scrColSheetCol[c]);
    SSDrawWorkAreaButton(ctx, header, size, 0, x, 0, ScrColPixels(ctx, w, c), height, nullptr, 0, 1,
                         text.c_str(), Flat(ctx), 0, nullptr);
    x += ScrColPixels(ctx, w, c);
    // Compares sheet columns, not screen columns, so the current cell is found wherever the window
    // is scrolled to.
    current = current || w->scrColSheetCol[c] == w->currentCell.column;
  }
  SetFlag(ctx, ctxflag::kColHdrStale, false);
  RepressCurrent(ctx, current, SSWinFlag::kColHeaderPlain, 0);
  return 1;
}

// Rows drawn earlier are skipped unless force is set, which makes repeated calls during a repaint
// cheap. Here y counts from the top of the row header window, not from gridTop.
int NewRowDesc(SSContext* ctx, int first, int count, int force) {
  if (!HasHeaders(ctx)) return 0;
  SSWindowRec* w = ctx->curWin;
  if (first < 0) first = 0;
  int32_t y = 0;
  for (int r = 0; r < first && r < w->numScrRows; ++r) y += ScrRowPixels(ctx, w, r);
  const int size = FontSize(ctx);
  bool current = false;
  for (int r = first; r < first + count && r < w->numScrRows; ++r) {
    const int32_t h = ScrRowPixels(ctx, w, r);
    if (force || !w->rowHdrDrawn[r]) {
      const std::string text = getrowstr(ctx, w->scrRowSheetRow[r], 2);
      SSDrawWorkAreaButton(ctx, w->rowHdr.window, size, 0, 0, y, w->gridLeft, h, nullptr, 0, 1,
                           text.c_str(), Flat(ctx), 0, nullptr);
      w->rowHdrDrawn[r] = 1;
      // Noted only for a button drawn in this call. A skipped button still shows its earlier state
      // and must not be pressed again.
      current = current || w->scrRowSheetRow[r] == w->currentCell.row;
    }
    // Skipped rows move y on too, otherwise the later buttons would land too high.
    y += h;
  }
  RepressCurrent(ctx, current, SSWinFlag::kRowHeaderPlain, 1);
  return 1;
}

}  // namespace gridwork
