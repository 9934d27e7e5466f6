// Pagination: where the printed pages of a view end.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;
struct SSFontRec;

// Lays the sheet's view of that name out on printer pages and fills the
// buffers (703 columns, 32,768 rows) with the last column and the last row
// of each page from the first column and row on, ascending, with their
// counts; 0 when the layout fails (the counts are then 0).
int getPageBrks(SSContext* ctx, const char* viewName, int lineLength, const SSFontRec* font,
                int unused, int landscape, uint16_t* columns, uint16_t* rows, int32_t firstColumn,
                int32_t firstRow, int sheet, int32_t* columnCount, int32_t* rowCount,
                int wantColumns, int wantRows, int printHeaders);

}  // namespace gridwork
