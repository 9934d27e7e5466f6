// Row and column formats as the cell store sees them: the attribute index an
// empty position takes, the format entry of a row or column, and the
// per-position entries that keep an emptied position's format.
#pragma once

#include <cstdint>

#include "model/cell.h"

namespace gridwork {

struct SSContext;

// The attribute index for a cell made at the address: the position's own
// entry in its row's format (cleared when clear is non-zero), else the row's,
// else the column's, else 0.
int getAttrDexForEmptyCell(SSContext* ctx, const SSCoord* addr, int clear);
// The format entry of a row (isRow 1) or column of the sheet, null when none.
void* ssGetRowColFormat(SSContext* ctx, int sheet, int number, int isRow);
// Stores value as the per-column entry of the row's format.
void addCellToRowList(SSContext* ctx, void* rowFormat, int plate, int row, int column,
                      int value);
// Frees all row and column format tables of a sheet.
void SSFreePlateRowColFormat(SSContext* ctx, int sheet);

}  // namespace gridwork
