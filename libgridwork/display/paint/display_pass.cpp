// The display pass (display_pass.h).
#include "display/paint/display_pass.h"

#include <X11/Xlib.h>

#include <algorithm>

#include "display/borders/border_painting.h"
#include "display/paint/grid_headers.h"
#include "display/paint/grid_painting.h"
#include "display/paint/header_highlight.h"
#include "display/paint/painter_services.h"
#include "display/paint/partial_repaint.h"
#include "display/paint/screen_shading.h"
#include "display/paint/window_clearing.h"
#include "display/row_col_sizes.h"
#include "display/row_heights.h"
#include "display/screen_regions.h"
#include "display/tabs/sheet_tabs.h"
#include "display/window_fit.h"
#include "display/window_regions.h"
#include "formula/recalc/recalc.h"
#include "formula/recalc/timed_work.h"
#include "host/tasks.h"
#include "host/window_desc.h"
#include "host/x11.h"
#include "model/current_window.h"
#include "model/doc_globals.h"
#include "model/java_client/java_followups.h"
#include "model/java_client/java_notes.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "objects/chart_updates.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "views/doc_position_cache.h"
#include "views/named_views.h"
#include "views/row_col_geometry.h"
#include "views/view_names.h"

namespace gridwork {
namespace {

// The inverted pairs, 32767 with -1 and 0 with -1, make this a range that holds nothing;
// SSUpdateDisplay stores it once a pass is complete.
constexpr SSRange kNoPendingRows{32767, -1, 0, 256, 0, -1};

// An unset handle and an id that is no longer valid both count as an empty list.
bool ListHoldsCells(SSContext* ctx, int slot) {
  const auto id = static_cast<uint32_t>(ctx->docGlobals->handles[slot]);
  return id != 0 && IsValidObj(ctx, id) && zSizeArray(ctx, id) > 0;
}

// The predicate of XCheckIfEvent: notes a key or button press and never
// matches, so that no event leaves the queue.
Bool ssMatchedEvent(Display*, XEvent* event, XPointer found) {
  // Xlib calls this with the display locked, so it must not call Xlib itself. The result travels
  // only through found, which has to point to an int.
  if (event->type == KeyPress || event->type == ButtonPress) *reinterpret_cast<int*>(found) = 1;
  return False;
}

int PressMessage(const void* body, int32_t length, void*) {
  // A body shorter than an XEvent is no match and is not read.
  if (length < static_cast<int32_t>(sizeof(XEvent))) return 0;
  const int type = static_cast<const XEvent*>(body)->type;
  return type == KeyPress || type == ButtonPress ? 1 : 0;
}

// One window of the pass; false when its painting was interrupted.
bool PaintWindow(SSContext* ctx, int index) {
  // The painters work on ctx->curWin, so each window is made current first; SSUpdateDisplay
  // restores the former one on both of its ways out.
  SSSetCurWin(ctx, index);
  SSWindowRec* w = ctx->curWin;
  SSDrawPlatesButtons(ctx);
  // The flag is read into a local because it is cleared further down, while the choice of repaint
  // still depends on it.
  const bool refit = WinFlag(w, SSWinFlag::kRefit);
  SSPaintPass pass{refit || WinFlag(w, SSWinFlag::kFullRepaint) ? 0 : 1, 1, 0};
  int damaged = 0, firstChangedRow = -1;
  if (WinFlag(w, SSWinFlag::kFullRepaint)) {
    ClearScreenAndDraw(ctx);
    // The full repaint covers what the smaller repaints would do, so their flags go with it and
    // the other branch has nothing left to pick up.
    for (SSWinFlag f : {SSWinFlag::kReformatObjects, SSWinFlag::kRefit, SSWinFlag::kFullRepaint,
                        SSWinFlag::kDamagedBorders})
      SetWinFlag(w, f, false);
  } else {
    SSRange range{};
    if (WinFlag(w, SSWinFlag::kDamagedBorders)) {
      damaged = getDamagedBordersRng(ctx, &range);
      SetWinFlag(w, SSWinFlag::kDamagedBorders, false);
    }
    if (refit) {
      // -1 means the refit moved no row; any other value is the row from which the window must be
      // cleaned up.
      firstChangedRow = VfyWindow(ctx);
      SetWinFlag(w, SSWinFlag::kRefit, false);
    } else if (WinFlag(w, SSWinFlag::kReformatObjects)) {
      // Objects are reformatted here only when no refit is due. If both flags are set, this one
      // stays until ssResetDisplayFlags.
      SSFormatGrObjs(ctx);
      SSUpdateObjBounds(ctx);
      SetWinFlag(w, SSWinFlag::kReformatObjects, false);
    }
    // With damaged borders and moved rows together, one clean-up from row 0 replaces the two
    // partial repaints, and the window is finished without RedispAll.
    if (damaged && firstChangedRow != -1) {
      cleanUpDisplay(ctx, 0, 0, 0, 0);
      FrontRepost(ctx, 1);
      // kRefit was cleared above, so finding it set here means that it was raised again during the
      // repaint. The same holds for the test at the end of the function.
      if (WinFlag(w, SSWinFlag::kRefit)) FrontRepositionEditWindow(ctx, w);
      return true;
    }
    if (damaged)
      HandlePartialDisplay(ctx, &range, 1, 0);
    else if (firstChangedRow != -1)
      cleanUpDisplay(ctx, 0, 0, firstChangedRow, 0);
  }
  RedispAll(ctx, &pass);
  // An interrupted window skips the repost and the edit window; false also keeps the caller from
  // going on to the next window.
  if (WinFlag(w, SSWinFlag::kInterrupted)) return false;
  if (damaged || firstChangedRow != -1) FrontRepost(ctx, 1);
  if (WinFlag(w, SSWinFlag::kRefit)) FrontRepositionEditWindow(ctx, w);
  return true;
}

}  // namespace

void SSUpdateDisplay(SSContext* ctx) {
  // Without the flag a call costs nothing, so it can be made on every turn of the loop. If there
  // is no document or window yet, the flag stays set.
  if (!TestFlag(ctx, ctxflag::kDisplayWanted)) return;
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || !ctx->windows || ctx->winCount <= 0) return;
  SSScreenState& screen = ctx->screen;
  if (SSWindowRec* w = ctx->curWin; w && w->currentCell.sheet != w->sheetShown)
    w->currentCell.sheet = static_cast<int16_t>(w->sheetShown);
  // The clock is read once before any painting, and only when one of the two lists holds cells;
  // -1.0 stands for no reading.
  ctx->display.passTimestamp =
      ListHoldsCells(ctx, handle::kTodayCells) || ListHoldsCells(ctx, handle::kNowCells)
          ? ssGetCurDateTime(ctx)
          : -1.0;
  // Heights are settled before any window is painted because a change sets kRefit on all windows,
  // and PaintWindow reads that flag in this same pass.
  if (TestFlag(ctx, ctxflag::kAutoResizePending)) {
    if (ssComputeAutoResizeRowsHeight(ctx, &screen.autoResizeRange))
      for (int i = 0; i < ctx->winCount; ++i) SetWinFlag(&ctx->windows[i], SSWinFlag::kRefit);
    SetFlag(ctx, ctxflag::kAutoResizePending, false);
  }
  if (TestFlag(ctx, ctxflag::kViewNamesChanged)) {
    ctx->viewNames = ssReCreateViewNameStrs(ctx, ctx->viewNames, ctx->viewNameCount);
    ctx->viewNameCount = getViewStrSize(ctx);
    SetFlag(ctx, ctxflag::kViewNamesChanged, false);
  }
  if (TestFlag(ctx, ctxflag::kPageBreaksChanged)) {
    FrontGetPageBreaks(ctx, 1, 1, 0, 0);
    if (ssInJavaMode(ctx)) SSJVUpdatePageBreaks(ctx);
    SetFlag(ctx, ctxflag::kPageBreaksChanged, false);
  }
  // Cleared before the painting, not after, so that a request raised while the windows are painted
  // survives into the next pass.
  SetFlag(ctx, ctxflag::kDisplayWanted, false);
  for (int i = 0; i < ctx->winCount; ++i) {
    // The early return leaves the remaining flags, the pending row range and the windows not yet
    // reached as they are, so the next pass finds that work still marked.
    if (!PaintWindow(ctx, i)) {
      SSResetCurWin(ctx);
      return;
    }
  }
  SSResetCurWin(ctx);
  if (g->options & (docopt::kAutoChartUpdate | docopt::kRedrawAllCharts)) DrawGraphs(ctx);
  if (TestFlag(ctx, ctxflag::kRedisplayAllObjects)) RedisplayAllObjs(ctx);
  // This must follow the charts and objects, since kRedisplayAllObjects is read just above and
  // cleared here.
  ssResetDisplayFlags(ctx);
  screen.autoResizeRange = kNoPendingRows;
  ctx->display.passTimestamp = -1.0;
  if (g->options & docopt::kRtInsertOnDisplay) RealTimeContribCalc(ctx);
}

void ssResetDisplayFlags(SSContext* ctx) {
  for (SSCtxFlag f :
       {ctxflag::kAutoResizePending, ctxflag::kRowsColsInserted, ctxflag::kRedisplayAllObjects})
    SetFlag(ctx, f, false);
  // kDamagedBorders is not in this list because PaintWindow clears it as soon as it has taken up
  // the damaged range.
  for (int i = 0; i < ctx->winCount; ++i)
    for (SSWinFlag f : {SSWinFlag::kFullRepaint, SSWinFlag::kRefit, SSWinFlag::kReformatObjects})
      SetWinFlag(&ctx->windows[i], f, false);
  SetFlag(ctx, ctxflag::kPasteDone, false);
}

SSView* ssGetViewP(SSContext* ctx, const char* name, int sheet) {
  // A null name is treated like the empty one. An unknown view, a missing view list and a stale id
  // all end in null.
  const int index = GetView(ctx, name ? name : "", sheet);
  const auto list = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kViews]);
  if (index < 0 || list == 0) return nullptr;
  const auto id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, index, nullptr));
  return id != 0 && IsValidObj(ctx, id) ? static_cast<SSView*>(ObjPtr(ctx, id)) : nullptr;
}

int ssComputeAutoResizeRowsHeight(SSContext* ctx, const SSRange* range) {
  SSDocGlobals* g = ctx->docGlobals;
  int changedAny = 0;
  // The sheets are clamped to those that exist: a range over sheets 0 to 300 in a document of 3
  // visits 0 to 2, and an inverted range visits none.
  const int lastSheet = std::min<int>(range->lastSheet, g->sheetCount - 1);
  for (int s = std::max<int>(range->firstSheet, 0); s <= lastSheet; ++s) {
    const uint32_t rows = RowTableOf(g, s);
    bool changed = false;
    for (int32_t r = std::max(range->firstRow, 0); r <= range->lastRow; ++r) {
      // The view is looked up again for every row, so no pointer is held across SetRowHeight. Rows
      // that row_touched reports keep their height.
      SSView* view = ssGetViewP(ctx, "", s);
      if (!view || row_touched(ctx, r, view)) continue;
      const int needed = GetMaxFontSize(ctx, rows, s, r);
      // Only a height that differs is written. If all rows already fit, the result is 0 and the
      // caller does not refit the windows.
      if (getRowHeight(ctx, view, r) != needed) {
        changed = true;
        SetRowHeight(ctx, r, r, s, needed);
      }
    }
    if (changed) {
      // The position flags are touched once per changed sheet, through a copy, so the caller's
      // range stays as it was.
      SSRange touched = *range;
      ssTouchDocPositionFlags(ctx, ssGetViewP(ctx, "", s), &touched);
      changedAny = 1;
      SSJVSmallHammer(ctx);
    }
  }
  return changedAny;
}

int SSDisplayInterrupted(SSContext* ctx) {
  for (int i = 0; i < ctx->winCount; ++i)
    if (WinFlag(&ctx->windows[i], SSWinFlag::kInterrupted)) return 1;
  return 0;
}

int ssHasXInput(SSContext*) {
  int found = 0;
  if (Dpy) {
    XEvent event;
    // The return value is ignored: the predicate never matches, so event is never filled in and
    // the answer arrives in found. The call does not block.
    XCheckIfEvent(Dpy, &event, &ssMatchedEvent, reinterpret_cast<XPointer>(&found));
  }
  // The task's messages are looked at only if the X queue held no press, or if there is no display
  // connection.
  if (!found) found = WqPeekMessages(WQ_MSG_X_EVENT, &PressMessage, nullptr);
  return found;
}

void ssPageRedraw(SSContext* ctx, int verify) {
  SSWindowRec* w = ctx->curWin;
  if (!w) return;
  // The refit comes first because the row and column counts used below are those it leaves in the
  // window.
  if (verify) ssVfyWindow(ctx, 1);
  ClearScreen(ctx);
  NewColDesc(ctx, 0, w->numScrCols);
  NewRowDesc(ctx, 0, w->numScrRows, 1);
  RedrawGridWithoutData(ctx);
  FrontRepositionEditWindow(ctx, w);
  SetFlag(ctx, ctxflag::kRedisplayAllObjects);
  SetWinFlag(w, SSWinFlag::kRowHeaderPlain);
  SetWinFlag(w, SSWinFlag::kColHeaderPlain);
  ssHighlightCellDesc(ctx, &w->currentCell, 0, 1);
  ssHighlightCellDesc(ctx, &w->currentCell, 0, 0);
}

void RedrawGridWithoutData(SSContext* ctx) {
  SSWindowRec* w = ctx->curWin;
  if (!w || w->numScrRows <= 0 || w->numScrCols <= 0) return;
  // The flag is raised only after the early return, so it cannot be left on; it holds for all the
  // painting below and is lowered at the end.
  SetFlag(ctx, ctxflag::kAreaCleared);
  int32_t x0, w0, y0, h0, x1, w1, y1, h1;
  CoordToXY(ctx, 0, 0, &x0, &w0, &y0, &h0);
  CoordToXY(ctx, w->numScrRows - 1, w->numScrCols - 1, &x1, &w1, &y1, &h1);
  // grid is a reference to the shared restrictRect, so these assignments change the context itself
  // until SSResetClipRect further down.
  SSRect& grid = ctx->screen.restrictRect;
  grid.x = x0 - 2;
  grid.y = y0 - 2;
  // The rectangle starts 2 pixels before the first cell and ends 1 past the last. With x0 30, x1
  // 200 and w1 50 it starts at 28 and is 223 wide, covering 28 to 250.
  grid.width = x1 + w1 - grid.x + 1;
  grid.height = y1 + h1 - grid.y + 1;
  SSSetGCClip(ctx, ctx->screen.dspGC, &grid, 0);
  SSSetAppClip(w->hostWindow, &grid, 0);
  // The order matters: shading is painted over the grid lines, and borders come last so that the
  // shading does not cover them.
  NewGridLines(ctx, 0, w->numScrRows, 0, w->numScrCols);
  DrawCellShades(ctx, 0, 0, w->numScrRows, w->numScrCols, w->scrColWidth, w->scrRowHeight);
  DspCellBorders(ctx, 0, 0, w->numScrRows, w->numScrCols, w->scrColWidth, w->scrRowHeight, 1);
  SSResetClipRect(ctx, &ctx->screen.restrictRect);
  SSSetAppClip(w->hostWindow, nullptr, 1);
  SSResetGCClip(ctx, ctx->screen.dspGC);
  SetFlag(ctx, ctxflag::kAreaCleared, false);
}

}  // namespace gridwork
