// Printing's view of a range and its print area: the temporary view a range
// prints through, the last used row and column a view prints, and the
// printed height of a row.
//
// Least bodies until the print job lands: the print area has no range mode
// (no print job sets the range-printing flag yet) and leaves the objects'
// extent out; the exports that use them need neither.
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

// The row's height in points in the view.
int32_t getPrintRowHeight(SSContext* ctx, const SSView* view, int32_t row);

}  // namespace gridwork
