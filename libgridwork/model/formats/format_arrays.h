// What a selection scan needs of the row and column formats: the sheet's
// format entries indexed by row and by column, and the parts of a range that
// lie beyond the document's used area (scanned through those formats rather
// than cell by cell).
#pragma once

#include "state/cell.h"
#include "state/display_context.h"

namespace gridwork {

struct SSContext;

inline constexpr int kFormatRowSlots = 32767;
inline constexpr int kFormatColumnSlots = 702;

// Clears the range's slots of both tables (32,767 rows, 702 columns), then
// stores every row and column entry of the range's start sheet at its
// number; the highest row and column with an entry (-1 when none).
void CreateFormatArrayFromRowCol(SSContext* ctx, const SSRange* range, SSRowColFormat** rows,
                                 SSRowColFormat** columns, int* highestRow, int* highestColumn);
// Splits off the parts of the range outside the used area (rows 0 to the
// last used row, columns 0 to the last used column, on the range's start
// sheet): the columns right of it and the rows below it, as task blocks the
// caller frees (null when there is none); the range becomes the part inside.
// A range that misses the used area is all right part and keeps only its
// first column.
void ssSplitRangesForFormat(SSContext* ctx, SSRange* range, SSRange** right, SSRange** lower);

}  // namespace gridwork
