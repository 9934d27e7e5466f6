// Printing's view of a range and its print area: the temporary view a range
// prints through, the last used row and column a view prints, and the
// height of a row in points as printing reads it.
//
// In range mode (a print job or preview of a range, unless the page setup
// keeps the print to the last used cell) the whole range prints, empty
// cells included; otherwise the area ends at the last used cell, a bordered
// empty cell counting while the print may go beyond the last cell. The
// printable objects' extent widens the area.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSRange;
struct SSView;

// Makes a temporary view "zzz%d" (the smallest number free on the sheet) of
// the range on the sheet, based on the view the name buffer names (with or
// without a sheet prefix) or else the current window's view. With
// useViewRange the view shows exactly the range, else it hides what lies
// outside it; with copyTitles it takes the current view's titles and hides
// them in its body. The buffer (at least 16 bytes) receives the view's name.
// The index of the view in the temporary views, -1 without a range.
int PrintRange(SSContext* ctx, const SSRange* range, const char* ignored, int useViewRange,
               char* name, int copyTitles, int sheet);

// The last used row and column the view prints; both -1 for a view that
// shows nothing.
void CompViewBounds(SSContext* ctx, const SSView* view, int32_t* lastRow, int32_t* lastColumn);
// Raises *lastColumn to the row's last used column the view shows; 1 when
// the row has a used cell.
int ScanRow(SSContext* ctx, const SSView* view, int32_t row, int32_t* lastColumn);
// 1 while a range prints (or is previewed) in range mode.
int ssPrintRangeMode(const SSContext* ctx);

// The row's height in points in the view: its height pair's, else the
// view's default.
int32_t getPrintRowHeight(SSContext* ctx, const SSView* view, int32_t row);

}  // namespace gridwork
