// How far a span of sheets is in use. The used bound counts cells with
// content, formatted empty cells whose attributes differ from the plain
// cell's and row slot formats; the data bound counts cells with content
// only. A bound is {last row, last column, last sheet}, all 0 when nothing
// is found, so an empty sheet and one holding only A1 have the same bounds.
//
// Every computation rewrites the four extents of the sheet records it covers;
// ComputeBounds also stores the document's bounds in the document globals.
// The stored values are only as fresh as the last computation.
#pragma once

#include "state/cell.h"

namespace gridwork {

struct SSContext;
struct SSPlateRec;

// Scans sheets first..last (from the last down) and fills both bounds.
void ssComputeBounds(SSContext* ctx, int first, int last, SSCoord* used, SSCoord* data);
// ssComputeBounds over sheets 0-255, stored in the document globals (used
// sheet, row and column; data row and column).
void ComputeBounds(SSContext* ctx);
// For trimming sheets first..last: all = the highest row and the highest
// column holding any cell, content = those holding a cell that is not
// formatted-empty (all 0 when there is none). The sheets' used extents are
// set anew to the highest row and column holding any cell.
void ssLocalComputeBounds(SSContext* ctx, int first, int last, SSCoord* all, SSCoord* content);
// The stored data extents of the sheets first..last that have records,
// without scanning; the sheet is the larger of the two arguments.
void ssGetDataPlateBounds(SSContext* ctx, int first, int last, SSCoord* bound);
// The last row and column that the sheet's row slot formats reach; -1 and
// -1 when there are none or the record is absent.
void ssComputeBoundsFromRowFormats(SSContext* ctx, const SSPlateRec* sheet, int32_t* row,
                                   int32_t* column);

}  // namespace gridwork
