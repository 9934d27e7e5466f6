// Column widths of the views: a width in characters (1 to 254) per column,
// 255 meaning the view's default width. A change made for a sheet reaches
// every view of that sheet that follows the sheet's widths.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int kMaxColWidth = 254;

// The default width of every view that follows column widths.
void GlblColWidth(SSContext* ctx, int width);
// The column's width in every view of the sheet that follows column widths;
// the number of views changed.
int SetColWidth(SSContext* ctx, int column, int width, int sheet);
// Key handler (rows 72, 73): widens (1) or narrows (-1) the current column by
// one character, refused past 1..254 with bell 20498; 1.
int IncColWidth(SSContext* ctx, int32_t step);
// The column's width in the current view, the default for 255.
int GetColWidth(SSContext* ctx, int column);
// The width in characters that the column's widest text needs, at most 254;
// the present width for an empty column.
int GetBestColWidth(SSContext* ctx, int column, int sheet);
// The common width of the columns of the references text in the view.
int SSGetColWidths(SSContext* ctx, int32_t view, const char* text);
// Clamps rows to 0..32766, columns to 0..701 and sheets to 0..255.
void limitTheRange(SSRange* range);
// Records the macro line that sets the range's row heights (rows 1) or
// column widths (0) to size.
void ssRecordRowColWidHt(SSContext* ctx, const SSRange* range, int size, int rows);

}  // namespace gridwork
