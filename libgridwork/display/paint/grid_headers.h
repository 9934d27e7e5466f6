// The row and column headers and the grid lines of the current window, for
// a run of screen columns or rows. A grid line is the middle pixel of the
// 3-pixel gap after a row or column: right of screen column c at gridLeft
// - 1 plus the widths (colGapPx + width x charWidthPx) of columns 0..c,
// below screen row r at gridTop - 1 plus the heights of rows 0..r. Title
// columns (rows) end in a double line; page breaks are dashed when shown.
// Negative first rows or columns are taken as 0.
#pragma once

namespace gridwork {

struct SSContext;

// The column letters of the run (and the corner when it starts at 0); 1,
// or 0 when the window has no host window or shows no headers.
int NewColDesc(SSContext* ctx, int first, int count);
// The row numbers of the run (without force only those not drawn yet).
int NewRowDesc(SSContext* ctx, int first, int count, int force);
// NewColGrids, then NewRowGrids, for the block.
void NewGridLines(SSContext* ctx, int firstRow, int rowCount, int firstCol, int colCount);
// The vertical lines right of each column of the run, over the rows of the run.
void NewColGrids(SSContext* ctx, int firstCol, int colCount, int firstRow, int rowCount);
// The horizontal lines below each row of the run, over its columns.
void NewRowGrids(SSContext* ctx, int firstRow, int rowCount, int firstCol, int colCount);
// The header point size of the document (its default font size).
int ssHeaderPointSize(SSContext* ctx);

}  // namespace gridwork
