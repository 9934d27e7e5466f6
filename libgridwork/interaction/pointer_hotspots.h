// The grid's pointer geometry: what a button with its modifiers means (the
// stroke state of the look and feel), the header borders and objects the
// pointer may grab (hot spots) and the pointer shape over them, the strips
// of the headers, the scroll bounds of a drag and the row or column whose
// border lies under the pointer. Everything works on the current window.
#pragma once

namespace gridwork {

struct SSContext;
struct SSStrokeState;

// The stroke state of a button and modifier state (Shift 1, Control 4):
// 2 select, 3 extend, 4 add, 5 select and paste the host selection, 1
// nothing. ss_motion_state takes the button from the Button1-3 mask bits
// of the modifiers (0 when none is held).
int ss_stroke_state(SSContext* ctx, unsigned modifiers, unsigned button);
int ss_button_state(SSContext* ctx, unsigned modifiers, unsigned button);
int ss_motion_state(SSContext* ctx, unsigned modifiers);
// 1 when (x, y) is on a column border of the column-header strip (kind 1),
// a row border of the row-header strip (kind 2) or an object (kind 3),
// recorded in the stroke record; else 0 with the kind 0.
int is_hotspot(SSContext* ctx, int x, int y, SSStrokeState* stroke);
// The pointer shape over the grid; 1.
int SSPointerMotion(SSContext* ctx, int x, int y, SSStrokeState* stroke);
// Non-zero when (x, y) lies in a header strip; *corner -1 in the corner box.
int PickOnRowColDesc(SSContext* ctx, int x, int y, int* corner);
// Where the scrolling columns (left) and rows (top) begin, and the window's
// document size in pixels.
void GetScrollBound(SSContext* ctx, int* left, int* docHeight, int* docWidth, int* top);
// The column (row) whose right (bottom) border lies under the pointer: one
// pixel left to two right of a cell's left edge takes the column to its
// left, a cell's top edge or the pixel above it the row above.
int ssGetEditCol(SSContext* ctx, int x, int y);
int ssGetEditRow(SSContext* ctx, int x, int y);

}  // namespace gridwork
