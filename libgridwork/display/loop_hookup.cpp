// Weak stand-ins of the loop's services (loop_hookup.h): a key or a scroll
// does nothing, a window switch only makes the window current, no mark is
// removed, a cell is on screen when its row and column are, no preview is
// open.
#include "display/loop_hookup.h"

#include "display/window_fit.h"
#include "interaction/current_window.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {

__attribute__((weak)) int DspFkey(SSContext*, int) { return 0; }
__attribute__((weak)) void SetNewSSXWin(SSContext* ctx, unsigned long xWindow, int) {
  for (int i = 0; ctx->windows && i < ctx->winCount; ++i)
    if (ctx->windows[i].xWindow == xWindow) SSSetCurWin(ctx, i);
}
__attribute__((weak)) int ScrollRows(SSContext*, int32_t) { return 0; }
__attribute__((weak)) int ScrollColumns(SSContext*, int32_t) { return 0; }
__attribute__((weak)) void KillMark(SSContext*, const SSRange*) {}
__attribute__((weak)) int CellOnScreen(SSContext* ctx, const SSCoord* cell) {
  return ctx->curWin && ssCellVisibleInWindow(ctx, ctx->curWin, cell) ? 1 : 0;
}
__attribute__((weak)) int CoordInRng(SSContext*, const SSCoord* c, const SSRange* r) {
  return r->firstRow <= c->row && c->row <= r->lastRow && r->firstColumn <= c->column &&
                 c->column <= r->lastColumn && r->firstSheet <= c->sheet && c->sheet <= r->lastSheet
             ? 1
             : 0;
}
__attribute__((weak)) int CoordInCoord(SSContext*, const SSCoord* a, const SSCoord* b) {
  return a->row == b->row && a->column == b->column && a->sheet == b->sheet ? 1 : 0;
}
__attribute__((weak)) int ssPreviewOpen(SSContext*) { return 0; }
__attribute__((weak)) void HandlePrintPreviewEvent(SSContext*, const void*, int) {}

}  // namespace gridwork
