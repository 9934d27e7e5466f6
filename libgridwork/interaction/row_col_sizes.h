// Row heights and column widths as the user and the sheet change them:
// setting a row's height, queueing rows for automatic heights, and
// repainting a window from a screen row or column whose place changed.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// Sets the row's height (points) in the sheet's views; the number of views
// whose height changed.
int SetRowHeight(SSContext* ctx, int32_t row, int height, int sheet, int flag);
// Adds the range's rows and sheets to the rows waiting for automatic
// heights when automatic row heights are on.
void AutoResizeRows(SSContext* ctx, const SSRange* range);
// Repaints the current window's screen rows (columns 0) or columns
// (columns 1) from `from` to the last.
void cleanUpDisplay(SSContext* ctx, int position, int columns, int from, int mode);

}  // namespace gridwork
