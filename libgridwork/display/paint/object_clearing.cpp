// Clearing objects off the windows and repainting the cells under a pixel
// rectangle (objects/object_redisplay.h); an object placed at a cell.
#include <X11/Xlib.h>

#include <algorithm>

#include "display/borders/border_painting.h"
#include "display/paint/cell_cursor.h"
#include "display/paint/drawing_contexts.h"
#include "display/paint/grid_headers.h"
#include "display/paint/grid_painting.h"
#include "display/paint/painter_services.h"
#include "display/paint/screen_shading.h"
#include "display/screen_regions.h"
#include "display/window_regions.h"
#include "host/x11.h"
#include "model/current_window.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "objects/object_geometry.h"
#include "objects/object_redisplay.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"

namespace gridwork {
namespace {

// The block of screen cells [r0, r1] x [c0, c1] grown by one on every side,
// within the screen grid.
struct Block {
  // Both ends are inclusive, so a single row has r0 equal to r1 and rows() gives 1.
  int r0, r1, c0, c1;
  int rows() const { return r1 - r0 + 1; }
  int cols() const { return c1 - c0 + 1; }
};

Block widened(const SSWindowRec* w, const Block& b) {
  return Block{std::max(b.r0 - 1, 0), std::min(b.r1 + 1, w->numScrRows - 1), std::max(b.c0 - 1, 0),
               std::min(b.c1 + 1, w->numScrCols - 1)};
}

}  // namespace

void RedispRect(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height, int clear,
                int keepClip) {
  SSWindowRec* w = ctx->curWin;
  // The cell arrays are indexed below, so a window without rows, columns or arrays is left alone.
  if (w == nullptr || w->numScrRows <= 0 || w->numScrCols <= 0 || w->scrCellId == nullptr) return;
  const int32_t left = w->gridLeft, top = w->gridTop;
  // These are the last pixels inside the grid: gridLeft 40 and a width of 600 give 639.
  const int32_t right = w->gridLeft + w->gridWidthPx - 1, bottom = w->gridTop + w->gridHeightPx - 1;
  // For a grid of zero width, right is left - 1. The inner max keeps the upper bound from falling
  // below the lower one, which std::clamp requires.
  auto clampX = [&](int32_t v) { return std::clamp(v, left, std::max(left, right)); };
  auto clampY = [&](int32_t v) { return std::clamp(v, top, std::max(top, bottom)); };
  int16_t sr0 = 0, sc0 = 0, sr1 = 0, sc1 = 0;
  XYtoCoordinate(ctx, clampX(x), clampY(y), &sr0, &sc0);
  // The last covered pixel is looked up, not the one after it, so a rectangle ending exactly at a
  // column's edge does not pull in the next column.
  XYtoCoordinate(ctx, clampX(x + width - 1), clampY(y + height - 1), &sr1, &sc1);
  Block b{std::max<int>(sr0, 0), std::min<int>(std::max<int>(sr1, 0), w->numScrRows - 1),
          std::max<int>(sc0, 0), std::min<int>(std::max<int>(sc1, 0), w->numScrCols - 1)};
  if (b.r1 < b.r0 || b.c1 < b.c0) return;
  int32_t ax = 0, aw = 0, ay = 0, ah = 0, bx = 0, bw = 0, by = 0, bh = 0;
  CoordToXY(ctx, b.r0, b.c0, &ax, &aw, &ay, &ah);
  CoordToXY(ctx, b.r1, b.c1, &bx, &bw, &by, &bh);
  // The block's pixel box is widened by two pixels at the left and top and one at the right and
  // bottom. With ax 41, bx 101 and bw 60 it starts at 39 and is 161 - 39 + 1 = 123 wide, covering
  // 39 to 161.
  const SSRect repaint{ax - 2, ay - 2, bx + bw - (ax - 2) + 1, by + bh - (ay - 2) + 1};
  // With keepClip the caller must have set restrictRect already, as SSClearObjFromWins does, and
  // the painting stays inside that smaller area.
  if (!keepClip) ctx->screen.restrictRect = repaint;
  UnDrawOpen(ctx, 1);
  // This just marks the objects that meet the rectangle; they are not drawn here.
  SSSetDamagedObjs(ctx, &repaint);
  if (clear)
    clear_block(ctx, repaint.x, repaint.y, ctx->screen.restrictRect.width,
                ctx->screen.restrictRect.height);
  // Lines, shades and borders are redone one cell further out, because the widened pixel box
  // reaches into the neighbouring cells. The cell contents are repainted for the inner block
  // alone.
  const Block g = widened(w, b);
  // Zero means nothing painted, so no position is taken for one that still shows its cell.
  for (int r = b.r0; r <= b.r1; ++r)
    for (int c = b.c0; c <= b.c1; ++c) w->scrCellId[r * w->numScrCols + c] = 0;
  for (int r = g.r0; r <= g.r1 && w->scrCellBorderDex != nullptr; ++r)
    for (int c = g.c0; c <= g.c1; ++c) w->scrCellBorderDex[r * w->numScrCols + c] = 0;
  SSSetGCClip(ctx, ctx->screen.dspGC, &ctx->screen.restrictRect, 0);
  // The order matters: shading goes over the grid lines, borders over the shading, and the cell
  // contents come last.
  NewGridLines(ctx, g.r0, g.rows(), g.c0, g.cols());
  DrawCellShades(ctx, g.r0, g.c0, g.rows(), g.cols(), w->scrColWidth, w->scrRowHeight);
  DspCellBorders(ctx, g.r0, g.c0, g.rows(), g.cols(), w->scrColWidth, w->scrRowHeight, 1);
  // The clip is set again so that the contents are drawn under it whatever the three painters
  // before left in the context.
  SSSetGCClip(ctx, ctx->screen.dspGC, &ctx->screen.restrictRect, 0);
  RedispPartScreen(ctx, b.r0, b.rows(), b.c0, b.cols());
  SSResetGCClip(ctx, ctx->screen.dspGC);
  // The clip rectangle is opened up again even when the caller supplied it, so a caller cannot
  // rely on it after this call.
  SSResetClipRect(ctx, &ctx->screen.restrictRect);
}

void SSClearObjFromWins(SSContext* ctx, SSObject* o, int repaint, int includeCurrent) {
  const int active = ctx->curWinIndex;
  for (int i = 0; i < ctx->winCount; ++i) {
    // The index test uses the window that was current on entry, since the loop itself keeps
    // changing the current window.
    if (!ctx->windows[i].live || (i == active && !includeCurrent)) continue;
    SSSetCurWin(ctx, i);
    SSWindowRec* w = ctx->curWin;
    // Both flags are set in each visited window, whether or not it shows the object.
    SetWinFlag(w, SSWinFlag::kEditLineRefresh);
    SetWinFlag(w, SSWinFlag::kVerifyNeeded);
    // A window showing another sheet has nothing of the object to clear.
    if (w->currentCell.sheet == o->anchor.firstSheet && ssObjIsOnScreen(ctx, o)) {
      SSRect cleared{};
      SSClearObjectArea(ctx, o, &cleared);
      if (repaint) {
        SSRect& clip = ctx->screen.restrictRect;
        clip = cleared;
        SSAdjClipToWin(ctx, &clip);
        SSSetGCClip(ctx, ctx->screen.dspGC, &clip, 0);
        // Clear is 0 because SSClearObjectArea has just emptied the place, and keepClip is 1
        // because the clip already holds that area.
        RedispRect(ctx, clip.x, clip.y, clip.width, clip.height, 0, 1);
      }
    }
    SSResetClipRect(ctx, &ctx->screen.restrictRect);
    SSResetGCClip(ctx, ctx->screen.dspGC);
  }
  // The loop leaves another window current, so the active one is put back.
  SSResetCurWin(ctx);
}

void SSClearArea(SSContext* ctx, int32_t x, int32_t y, int32_t width, int32_t height) {
  const SSWindowRec* w = ctx->curWin;
  // XClearArea takes a width or height of 0 to mean up to the window's edge, so an empty rectangle
  // must be stopped here or it would wipe far more.
  if (ctx->print.printing || w == nullptr || !Dpy || !w->xWindow || width <= 0 || height <= 0)
    return;
  // Windows are drawn directly (no off-screen copy), so the window is cleared.
  XClearArea(Dpy, w->xWindow, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
             False);
}

// Moves the object's top left corner to the cell and keeps its size. The steps depend on each
// other: document position first, then the views, the screen rectangle, the anchor range computed
// from it, and the window's list.
void SSDrawGraphicObjAtCell(SSContext* ctx, SSObject* o, const SSCoord* cell) {
  if (ctx->curWin == nullptr) return;
  SSRect at{};
  SSCvtCellToDocLoc(ctx, cell, &at);
  o->flags |= objflag::kAtCell;
  o->rect.x = at.x;
  o->rect.y = at.y;
  // The views and the window's list keep where the object is shown: they
  // follow, or the screen rectangle would be the old place's.
  if (SSView* main = ssMainViewOf(ctx, o->anchor.firstSheet))
    ssObjAddDocPosToAllViews(ctx, o, main, o->rect.x, o->rect.y, o->rect.width, o->rect.height);
  SSRect screen{};
  SSCvtObjToScreenPos(ctx, o, &screen);
  SSCvtScreenRectToRng(ctx, &screen, &o->anchor);
  // The list entry must be right before the draw, because the display's drawing body takes the
  // object's rectangle from this list.
  if (SSWinObjEntry* e = ssGetObjFromWinList(ctx, o))
    e->x = screen.x, e->y = screen.y, e->width = screen.width, e->height = screen.height;
  else
    ssAddObjToWin(ctx, o->name, &screen, ctx->curWin->objectCount);
  SSDrawGraphicObj(ctx, o, nullptr);
}

}  // namespace gridwork
