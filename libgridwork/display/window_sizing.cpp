// Window sizing (window_sizing.h).
#include <initializer_list>

#include "display/window_sizing.h"

#include <cstring>

#include "display/paint/cell_text_measure.h"
#include "host/default_fonts.h"
#include "host/memory.h"
#include "host/widgets.h"
#include "host/x11.h"
#include "model/attr_accessors.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/java_client/java_notes.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/object_screen.h"
#include "runtime/font_metrics.h"

namespace gridwork {
namespace {

// The height of a unit row: the default sans-serif face at 6 points, zoomed.
int32_t UnitRowHeightPx(SSContext* ctx) {
  // Without document globals the zoom counts as 100. The size is cut to whole points: 150 gives 9,
  // while 75 gives 4.5 and so 4.
  const int32_t zoom = ctx->docGlobals ? ctx->docGlobals->zoom : 100;
  const int size = static_cast<int>(zoom / 100.0 * 6.0);
  int ascent = 0;
  return SSymiltopix(ctx, ImgTextHeight(WqDefaultSansSerifFont, size, 0, 0, &ascent));
}

template <typename T>
bool Size(TaskId task, T*& block, int32_t n) {
  // A block already held is resized, and a failure leaves the caller's pointer as it was. Zeroing
  // covers all n elements, so earlier contents do not survive.
  void* grown = block ? TaskRealloc(task, block, sizeof(T) * static_cast<size_t>(n))
                      : TaskAlloc(task, sizeof(T) * static_cast<size_t>(n));
  if (!grown) return false;
  block = static_cast<T*>(grown);
  std::memset(block, 0, sizeof(T) * static_cast<size_t>(n));
  return true;
}

}  // namespace

void NoteSizes(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  const SSScreenUnits& u = ctx->units;
  ctx->screen.rowPitch = u.charCellHeightPx + u.rowGapPx;
  ctx->screen.rowPitchLess1 = ctx->screen.rowPitch - 1;
  w->gridLeft = static_cast<int16_t>(
      WinFlag(w, SSWinFlag::kHeadersHidden) ? 0 : ctx->screen.rowHdrChars * u.charWidthPx);
  // The editors' layout sets gridTop, so it must come before gridHeightPx is worked out below.
  FrontGorchEditLine(ctx, w->editor ? w->editor : &w->lineEditor);
  FrontGorchEditLine(ctx, &w->inCellEditor);
  // A character width of 0 never divides: no character fits then.
  int32_t across = 0;
  // Rounded up to count a partly visible character: 1000 mils at 90 a character give 1089 / 90 =
  // 12, and a header of 5 characters leaves 7.
  if (u.charWidthMils > 0) across = (w->desc.width + u.charWidthMils - 1) / u.charWidthMils;
  across -= ctx->screen.rowHdrChars;
  w->charsAcross = static_cast<int16_t>(across > 0 ? across : 0);
  w->gridWidthPx = SSxmiltopix(ctx, w->desc.width) - w->gridLeft;
  SetFlag(ctx, ctxflag::kXSizesNoted);
  const int32_t unit = UnitRowHeightPx(ctx);
  w->gridHeightPx = SSymiltopix(ctx, w->desc.height) - w->gridTop;
  const int32_t grid = w->gridHeightPx > 0 ? w->gridHeightPx : 0;
  // Also rounded up: 400 pixels with unit rows of 9 give 408 / 9 = 45. A unit height of 0 counts
  // one row a pixel instead of dividing.
  w->rowsDown = static_cast<int16_t>(unit > 0 ? (grid + unit - 1) / unit : grid);
  SetFlag(ctx, ctxflag::kYSizesNoted);
}

int GorchWindow(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return -1;
  SSClearAllObjMarks(ctx, w->currentCell.sheet);
  NoteSizes(ctx);
  w->scrColCap = w->charsAcross + 2;
  w->scrRowCap = w->rowsDown;
  // Allocation starts from the counts of the last layout, not from the capacities just set, and
  // takes at least 1. Ten columns and twenty rows give 11 * 21 = 231 regions.
  const int32_t rows = w->numScrRows > 1 ? w->numScrRows : 1;
  const int32_t cols = w->numScrCols > 1 ? w->numScrCols : 1;
  const int32_t regions = (cols + 1) * (rows + 1);
  const TaskId task = OwnerTask(ctx);
  bool ok = Size(task, w->scrRowSheetRow, rows) && Size(task, w->rowHdrDrawn, rows) &&
            Size(task, w->scrRowHeight, rows);
  const bool breaksRows = Size(task, w->scrRowPageBrk, rows);
  // An allocated count is updated only once its arrays are there, since loops such as the one
  // clearing unused slots in ssVfyWindow run up to it.
  if (ok && breaksRows) w->allocRows = rows;
  // Testing ok last lets these arrays be tried even if a row array failed; testing it first would
  // skip them.
  ok = Size(task, w->scrColSheetCol, cols) && Size(task, w->scrColWidth, cols) && ok;
  const bool breaksCols = Size(task, w->scrColPageBrk, cols);
  if (ok && breaksCols) w->allocCols = cols;
  ok = Size(task, w->rgnHilite, regions) && ok;
  if (ok) w->regionCount = regions;
  ok = Size(task, w->scrCellId, rows * cols) && Size(task, w->scrCellBorderDex, rows * cols) && ok;
  if (ok) w->allocCells = rows * cols;
  SetWinFlag(w, SSWinFlag::kMarksRedisplay);
  if (!ok) return -1;
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
  return 0;
}

int destroyRowColWin(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return 0;
  // Both descriptors are cleared even if no window was made, so a second call finds nothing to
  // destroy.
  for (SSHeaderWindow* h : {&w->rowHdr, &w->colHdr}) {
    if (h->window) WqDestroyWindow(Dpy, h->window, -1);
    *h = SSHeaderWindow{};
  }
  if (w->hostWindow > 0)
    WqSetEditRowColWin(w->hostWindow, w->lineEditor.window, 0, 0, w->inCellEditor.window);
  w->gridLeft = 0;
  return 0;
}

int SSTmInq(SSContext* ctx, SSHostWinDesc* desc) {
  if (ssInJavaMode(ctx) || !ctx->curWin) return 0;
  return TmInq(ctx->curWin->hostWindow, &desc->x, &desc->y, &desc->width, &desc->height,
               &desc->hThumbValue, &desc->vThumbValue, nullptr, nullptr, nullptr);
}

int SSTmModify(SSContext* ctx, const SSHostWinDesc* desc, int mode) {
  if (ssInJavaMode(ctx) || !ctx->curWin) return 0;
  TmModify(WidgetOfWindow(ctx->curWin->hostWindow), desc, mode);
  return 0;
}

void ssUpdateMilPixelHtWidth(SSContext* ctx, int relayout) {
  SSScreenUnits& u = ctx->units;
  const SSFontRec* font = SS_GET_DEF_FONT_INFO(ctx);
  int32_t ascent = 0, descent = 0;
  u.rowHeightMils = SSImgTextHeight(ctx, font, &ascent, &descent);
  u.rowHeightPx = SSymiltopix(ctx, u.rowHeightMils);
  u.charWidthMils = SSImgTextWidth(ctx, font, "0", 1);
  u.charWidthPx = SSxmiltopix(ctx, u.charWidthMils);
  u.charWidthUnzoomedPx = SSxmiltopix(ctx, SSNonZoomImgTextWidth(ctx, font, "0", 1));
  if (!relayout) return;
  // The unit sizes above must be set by now, as GorchWindow runs NoteSizes, which divides by
  // charWidthMils.
  for (int i = 0; i < ctx->winCount; ++i) {
    SSSetCurWin(ctx, i);
    GorchWindow(ctx);
  }
}

}  // namespace gridwork
