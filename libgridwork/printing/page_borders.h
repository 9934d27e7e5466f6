// Shading and borders of the cells of a printed or previewed page.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// Shades a block of page cells (positions in the page lists, from the
// page's cellsOrigin at (x, y)).
void SSDrawCellShades(SSContext* ctx, int firstRow, int firstColumn, int rowCount,
                      int columnCount, int32_t x, int32_t y, const int16_t* rowHeights,
                      const int16_t* columnWidths);
// Draws every border of the page's cells.
void SSDrawCellBorders(SSContext* ctx, int columnCount, int rowCount, const int16_t* columnWidths,
                       const int16_t* rowHeights, int32_t x, int32_t y);

}  // namespace gridwork
