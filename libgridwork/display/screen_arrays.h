// The screen arrays of the current window: per screen row (sheet row,
// zoomed height, header drawn, page break), per screen column (sheet
// column, width, page break) and per screen cell (what was painted, the
// border record drawn, and the highlight state of every region). Task
// blocks of the sheet task, owned by the window record.
//
// allocRows and allocCols record what the per-row and per-column arrays
// hold; a layout grows them while it places rows and columns, so they hold
// every row and column a layout places.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSWindowRec;

// Sizes the row arrays for rowCap and the column arrays for colCap entries:
// new sheet rows and columns -1, new heights and widths 0, page breaks and
// header-drawn bytes cleared whole.
void ssReallocSome(SSContext* ctx, int32_t oldRows, int32_t oldCols, int32_t rowCap,
                   int32_t colCap);
// Grows the row (column) arrays to hold at least n entries, keeping what they
// hold. False when memory ran out.
bool ssGrowRowArrays(SSContext* ctx, int32_t n);
bool ssGrowColArrays(SSContext* ctx, int32_t n);
// The arrays for rows x cols screen cells: per-row and per-column arrays of
// rows + 1 and cols + 1 entries, (rows + 1) x (cols + 1) regions, rows x
// cols cells. With forced the cell arrays keep their contents row by row;
// otherwise they are resized in place and only what is new is zeroed.
void ssReallocWinArrays(SSContext* ctx, int32_t oldRows, int32_t oldCols, int32_t rows,
                        int32_t cols, int forced);

// The pixels screen column c (row r) of window w takes on screen, its gap
// included.
int32_t ScrColPixels(const SSContext* ctx, const SSWindowRec* w, int c);
int32_t ScrRowPixels(SSContext* ctx, const SSWindowRec* w, int r);

}  // namespace gridwork
