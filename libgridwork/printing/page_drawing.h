// Drawing one page of a view in page mils, for the print job, the preview
// and a sheet drawn inside another document: the page's columns and rows
// (titles first), then the layers from the bottom up: headers and grid,
// shading, the text of every cell row by row, borders, objects. The page
// lists and the overflow marks live in the print state for the one call.
#pragma once

#include <cstdint>

#include "state/display_context.h"

namespace gridwork {

struct SSContext;
struct SSPageDesc;

// The page's cell area in device units, set before the cell lines; object
// printing clips to it. The row being drawn: its top and height (mils).
extern SSRect SSInsDispRect;
extern SSRect SSInsRowDispRect;
// The right end (mils) of the text that last ran right in the current row.
extern int32_t SSRightBleedXpos;

// Draws the page whose top-left corner is (x, y) on the paper; objects x and
// y go to the object printing. 1, or 0 when the page lists or the overflow
// marks cannot be allocated. The descriptor is scratch: with headers its
// width and height lose the header bands.
int DrawPage(SSContext* ctx, int32_t x, int32_t y, SSPageDesc* page, int printHeaders,
             int32_t objectsX, int32_t objectsY);
// The page's column (row) list with widths (heights), titles first, hidden
// ones left out, ended by -1; capacity is the room allocated.
void CountCols(SSContext* ctx, const SSPageDesc* page, int capacity);
void CountRows(SSContext* ctx, const SSPageDesc* page, int capacity);
// Draws the cells of one page row: the sheet row, its index in the page
// lists, the row's left edge and top (mils). pageRight is not used; titles
// first is 1 (the first page columns are the view's title columns).
void SSPutLine(SSContext* ctx, int32_t row, int rowIndex, int32_t pageRight, int32_t x, int32_t y,
               int titlesFirst);

}  // namespace gridwork
