// Moving through the visible rows and columns of the current window's view:
// the stepping routine, the cursor moves of the arrow keys, the scroll
// commands and the page keys. Rows are 0-32766 and columns 0-701; hidden
// rows and columns are stepped over.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSView;

// Moves the address (a cell or a window's top-left corner) by count visible
// rows (kind 0) or columns (kind 1); 1 when the whole count was moved, 0
// when an end stopped it or a hidden position was asked to move 0. With
// follows the current cell moves by the same number of steps.
int ScrollGen(SSContext* ctx, SSCoord* address, int kind, int count, int follows);
// ScrollGen of the address by count columns.
int HsOpen(SSContext* ctx, SSCoord* address, int count);
// Moves the address by count rows; when it left the screen the corner is
// scrolled too. onScreen is 1 when the moved address stayed on screen.
int VtOpen(SSContext* ctx, SSCoord* address, SSCoord* corner, int count, int* onScreen);
// Scroll the active window (and, with synchronised scrolling, every window)
// by count rows or columns and repaint; 0.
int ScrollRows(SSContext* ctx, int32_t count);
int ScrollColumns(SSContext* ctx, int32_t count);
// Key handlers: a page of rows or columns in the direction (+1 or -1); 0.
int PageRows(SSContext* ctx, int32_t direction);
int PageColumns(SSContext* ctx, int32_t direction);
// Places the current window's top-left corner one row above and one column
// left of the current cell, on visible rows and columns.
void SetTopLeft(SSContext* ctx);
// 1 when the cell is visible in the current view or lies in a title row or
// title column of the view (of the current window's view when null).
int isCellReallyVisible(SSContext* ctx, const SSCoord* cell, const SSView* view);
// The pixel height of the title rows and the width of the title columns
// shown in the current window; 0 without titles.
int get_row_title_height(SSContext* ctx);
int get_col_title_width(SSContext* ctx);

}  // namespace gridwork
