// Page breaks of the current view as the window shows them: the page a
// cell falls on and its text, and recomputing the automatic breaks.
#pragma once

#include <cstdint>
#include <string>

namespace gridwork {

struct SSContext;

// The cell's page row and page column from the view's page breaks.
void getPageNum(SSContext* ctx, int32_t row, int column, int32_t* pageRow, int32_t* pageCol);
// The translated "Page " followed by the page text and two blanks.
std::string getDspPageNum(SSContext* ctx, int32_t pageRow, int32_t pageCol);
// Recomputes the current view's automatic breaks of columns and/or rows
// from the given column and row on.
void SSGetPageBreaks(SSContext* ctx, int columns, int rows, int firstColumn, int32_t firstRow);

}  // namespace gridwork
