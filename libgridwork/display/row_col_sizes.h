// Row heights of the views and the repaint after sizes changed: a height in
// points per row that does not use the view's default, set for a sheet in
// the current window's view and in every view of that sheet that follows
// the sheet's heights; rows queued for automatic heights; and where grid
// rows and columns sit on the current window's screen.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// Sets rows first..last of the sheet to the height (points); the number of
// views whose height changed. With mark the rows keep the height as their
// own even where it equals the default.
int SetRowHeight(SSContext* ctx, int32_t first, int32_t last, int sheet, int height, int mark = 0);
// Drops every own row height and sets the default height in the view and
// in every view of the sheet that follows row heights; the views changed.
int ssChangeAllRowHeights(SSContext* ctx, int sheet, uint32_t viewId, int height);
// The row's height in the current view, points.
int GetRowHeight(SSContext* ctx, int32_t row);
// The common height of the rows of the references text in the view (with
// standard, their standard heights); -1 when they differ, 14 for no reference.
int SSGetRowHeights(SSContext* ctx, int32_t view, const char* text, int standard);
// The height the row needs for its fonts, at least the document's default.
int GetStandardHeight(SSContext* ctx, int32_t row, int sheet);
// Adds the range's rows and sheets to the rows waiting for automatic
// heights when automatic row heights are on.
void AutoResizeRows(SSContext* ctx, const SSRange* range);
// Whether the current window shows the grid row (column), and at which
// screen index (-1 when not shown).
int RowOnScreen(SSContext* ctx, int32_t row);
int ColOnScreen(SSContext* ctx, int32_t column);
int GetScnRowFromGridRow(SSContext* ctx, int32_t row);
int GetScnColFromGridCol(SSContext* ctx, int32_t column);
// Repaints the current window's screen rows (columns 0) or columns
// (columns 1) from `from` to the last, recomputing the page breaks from
// the changed row or column when the document shows them.
void cleanUpDisplay(SSContext* ctx, int position, int columns, int from, int partial);

}  // namespace gridwork
