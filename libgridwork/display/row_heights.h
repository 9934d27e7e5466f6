// Automatic row height: the height in points a row needs for its largest
// font and its wrapped texts. The document's default font size is its lower
// bound.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The height the row needs: its cells' point sizes and the wrapped heights
// of those that show wrapped text (charts depending on them are marked for
// update); without cells the largest size of its row format's attributes.
// rowTable is the sheet's row table.
int GetMaxFontSize(SSContext* ctx, uint32_t rowTable, int sheet, int row);
// The height in points of a text wrapped into the column's width (at most
// 200 points are measured); with out, the wrapped lines separated by
// newlines. row is not used.
int getWrapTextHeight(SSContext* ctx, char* text, uint32_t fontWord, int row, int column,
                      char* out);

}  // namespace gridwork
