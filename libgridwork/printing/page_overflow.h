// Text that does not fit its cell on a printed or previewed page: running
// over the empty neighbours to the right, to the left, or to both sides of
// a centred text, and text wrapped inside its cell.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// A text that starts `offset` mils left of x in the cell at the column
// position (pointers into the page's column and width lists) and runs
// right; left-running and centred texts take the same arguments. x and y
// are the cell's inset corner; rowIndex its row in the page lists.
void SSHandleRightBleedOver(SSContext* ctx, int32_t row, int rowIndex, int32_t y, int32_t x,
                            const char* text, uint32_t rowCells, uint32_t font, int32_t offset,
                            const int16_t* columnPos, const int16_t* widthPos, int titlesFirst,
                            uint32_t defaultFont, int colour, int valign);
void SSHandleLeftBleedOver(SSContext* ctx, int32_t row, int rowIndex, int32_t y, int32_t x,
                           const char* text, uint32_t rowCells, uint32_t font, int32_t offset,
                           const int16_t* columnPos, const int16_t* widthPos, int titlesFirst,
                           uint32_t defaultFont, int colour, int valign);
void SSHandleCenterBleedOver(SSContext* ctx, int32_t row, int rowIndex, int32_t y, int32_t x,
                             const char* text, uint32_t rowCells, uint32_t font, int32_t offset,
                             const int16_t* columnPos, const int16_t* widthPos, int titlesFirst,
                             uint32_t defaultFont, int colour, int valign);
// The page cell (row and column index in the page lists) that holds the
// point; a point past the last row or column gives the last.
void getPrintRowCol(SSContext* ctx, int32_t x, int32_t y, int* rowIndex, int* columnIndex);
// A wrapping cell's text at its inset corner (x, y); column is the sheet's.
void SSHandleWrapText(SSContext* ctx, const char* text, int32_t row, int32_t column, int32_t x,
                      int32_t y, int hAlign, uint32_t font, int colour, int valign);

}  // namespace gridwork
