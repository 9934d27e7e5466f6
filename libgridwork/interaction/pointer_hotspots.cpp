// The grid's pointer geometry (pointer_hotspots.h).
#include "interaction/pointer_hotspots.h"

#include <X11/Xlib.h>

#include "display/pointer_shapes.h"
#include "display/screen_arrays.h"
#include "display/screen_regions.h"
#include "host/x11.h"
#include "model/ss_context.h"
#include "model/units.h"
#include "model/window_record.h"
#include "objects/object_hits.h"
#include "state/stroke_state.h"

namespace gridwork {

namespace {

// Maps pointer positions and button states on the current window to what a press there would do.
// is_hotspot walks the grid lines by adding up pixel sizes and writes what it finds into the
// stroke record; SSPointerMotion calls it and turns that record into a pointer shape. ssGetEditCol
// and ssGetEditRow take the other way, from point to region to screen cell, and answer with sheet
// numbers. A drag with pointerMode 4 keeps its own shape, so both is_hotspot and SSPointerMotion
// test for it.
constexpr int kBorderPointer = 7;
constexpr int kChartPointer = 14;

// The x where the scrolling columns begin: the grid line left of screen
// column 0 plus the frozen title columns.
int32_t scrollingLeft(SSContext* ctx, const SSWindowRec* w) {
  int32_t x = w->gridLeft;
  // Both bounds count, since the window may show fewer columns than it has titles. With gridLeft
  // 40 and title columns of 60 and 70 pixels the result is 170.
  for (int c = 0; c < w->titleColsOnScr && c < w->numScrCols; ++c) x += ScrColPixels(ctx, w, c);
  return x;
}

int32_t scrollingTop(SSContext* ctx, const SSWindowRec* w) {
  int32_t y = w->gridTop;
  for (int r = 0; r < w->titleRowsOnScr && r < w->numScrRows; ++r) y += ScrRowPixels(ctx, w, r);
  return y;
}

// The screen column (row) of the region under the point, -1 for none.
int screenColumnAt(SSContext* ctx, int x, int y, int* row) {
  const int region = XYtoRgnWithTitle(ctx, x, y);
  int column = -1;
  *row = -1;
  // The row is already -1 here, so a caller that looks only at *row also sees the miss.
  if (region < 0) return -1;
  RgnToCoord(ctx, region, &column, row);
  return column;
}

}  // namespace

int ss_stroke_state(SSContext*, unsigned modifiers, unsigned button) {
  const bool shift = (modifiers & ShiftMask) != 0;
  const bool control = (modifiers & ControlMask) != 0;
  // In this look Shift does not extend; button 2 does, whatever the modifiers.
  if (WqOpenLook) {
    if (button == Button1) return control && !shift ? strokekind::kAdd : strokekind::kSelect;
    return button == Button2 ? strokekind::kExtend : strokekind::kOther;
  }
  if (button == Button1) {
    if (shift && !control) return strokekind::kExtend;
    if (control && !shift) return strokekind::kAdd;
    // Shift and Control together cancel out and select, like no modifier.
    return strokekind::kSelect;
  }
  return button == Button2 ? strokekind::kMiddle : strokekind::kOther;
}

int ss_button_state(SSContext* ctx, unsigned modifiers, unsigned button) {
  return ss_stroke_state(ctx, modifiers, button);
}

int ss_motion_state(SSContext* ctx, unsigned modifiers) {
  unsigned button = 0;
  // With several buttons held the lowest one wins. With none, button stays 0, matches no case and
  // gives kOther.
  if (modifiers & Button1Mask)
    button = Button1;
  else if (modifiers & Button2Mask)
    button = Button2;
  else if (modifiers & Button3Mask)
    button = Button3;
  return ss_stroke_state(ctx, modifiers, button);
}

int PickOnRowColDesc(SSContext* ctx, int x, int y, int* corner) {
  const SSWindowRec* w = ctx->curWin;
  *corner = 0;
  if (!w) return 0;
  const bool inColumns = y >= w->colHdrTop && y < w->gridTop;
  const bool inRows = x >= 0 && x < w->gridLeft;
  // The corner box is where both strips overlap.
  if (inColumns && inRows) *corner = -1;
  return inColumns || inRows ? 1 : 0;
}

int is_hotspot(SSContext* ctx, int x, int y, SSStrokeState* stroke) {
  const SSWindowRec* w = ctx->curWin;
  if (w && w->scrColWidth && w->scrRowHeight) {
    if (y >= w->colHdrTop && y < w->gridTop && x >= w->gridLeft) {
      int32_t edge = scrollingLeft(ctx, w);
      // The sum starts after the title columns, so their borders cannot be grabbed, and each edge
      // is the right border of column c. From 100 with widths 50 and 60 the edges are 150 and 210:
      // x 152 hits the first, x 170 hits neither.
      for (int c = w->titleColsOnScr; c < w->numScrCols; ++c) {
        edge += ScrColPixels(ctx, w, c);
        if (edge - 3 <= x && x <= edge + 3) {
          stroke->hotKind = 1;
          stroke->hotX = x;
          return 1;
        }
        // The edges only grow, so once one lies past the pointer no later one can match.
        if (edge > x) break;
      }
    } else if (x < w->gridLeft && y >= w->gridTop) {
      int32_t edge = scrollingTop(ctx, w);
      for (int r = w->titleRowsOnScr; r < w->numScrRows; ++r) {
        edge += ScrRowPixels(ctx, w, r);
        // Row borders have a narrower catch of one pixel either side, against three for columns.
        if (edge - 1 <= y && y <= edge + 1) {
          stroke->hotKind = 2;
          stroke->hotY = y;
          return 1;
        }
        if (edge > y) break;
      }
    } else if (IsGraphicObjHotSpot(ctx, x, y, stroke)) {
      stroke->hotKind = 3;
      return 1;
    }
  }
  // A miss puts the normal pointer back, except in mode 4, whose shape SSPointerMotion sets after
  // this returns 0.
  if (ctx->ui.drag.pointerMode != 4) SSResetPointer(ctx);
  stroke->hotKind = 0;
  return 0;
}

int SSPointerMotion(SSContext* ctx, int x, int y, SSStrokeState* stroke) {
  if (is_hotspot(ctx, x, y, stroke)) {
    if (stroke->hotKind == 3)
      SSSetPointerShape(ctx, x, y);
    else
      SSChangePointer(ctx, kBorderPointer);
  } else if (ctx->ui.drag.pointerMode == 4) {
    SSChangePointer(ctx, ctx->ui.drag.pointerSubMode == 2 ? kChartPointer : kBorderPointer);
  }
  return 1;
}

void GetScrollBound(SSContext* ctx, int* left, int* docHeight, int* docWidth, int* top) {
  // The current window must exist; there is no null test here. Note the order of the outputs:
  // left, height, width, top.
  const SSWindowRec* w = ctx->curWin;
  *left = scrollingLeft(ctx, w);
  *top = scrollingTop(ctx, w);
  *docWidth = SSxmiltopix(ctx, w->desc.width);
  *docHeight = SSymiltopix(ctx, w->desc.height);
}

int ssGetEditCol(SSContext* ctx, int x, int y) {
  const SSWindowRec* w = ctx->curWin;
  int row = -1;
  const int column = screenColumnAt(ctx, x, y, &row);
  // Title regions and misses can lie outside the screen columns, so the index is checked before it
  // reaches scrColSheetCol.
  if (column < 0 || column >= w->numScrCols) return -1;
  int32_t cx = 0, width = 0, cy = 0, height = 0;
  // For screen column 3 starting at 200, x from 199 to 202 yields the sheet column of screen
  // column 2. Column 0 has no left neighbour and yields itself.
  CoordToXY(ctx, row, column, &cx, &width, &cy, &height);
  // A point on the border of the column's left edge belongs to the column
  // to the left.
  if (column > 0 && x >= cx - 1 && x <= cx + 2) return w->scrColSheetCol[column - 1];
  return w->scrColSheetCol[column];
}

int ssGetEditRow(SSContext* ctx, int x, int y) {
  const SSWindowRec* w = ctx->curWin;
  int row = -1;
  screenColumnAt(ctx, x, y, &row);
  if (row < 0 || row >= w->numScrRows) return -1;
  int32_t cx = 0, width = 0, cy = 0, height = 0;
  // Only the vertical place is needed, so the column is passed as -1.
  CoordToXY(ctx, row, -1, &cx, &width, &cy, &height);
  // With the top edge at 120, y 119 and 120 pick the row above, and 121 picks this row.
  if (row > 0 && (y == cy || y == cy - 1)) return w->scrRowSheetRow[row - 1];
  return w->scrRowSheetRow[row];
}

}  // namespace gridwork
