// Row and column formats. Until formatting commands land no sheet has a row
// or column format, so every empty position takes the default attributes
// and there is nothing to keep or free.
#include "display/cell_formats.h"

namespace gridwork {

int getAttrDexForEmptyCell(SSContext*, const SSCoord*, int) { return 0; }

void* ssGetRowColFormat(SSContext*, int, int, int) { return nullptr; }

void addCellToRowList(SSContext*, void*, int, int, int, int) {}

void SSFreePlateRowColFormat(SSContext*, int) {}

}  // namespace gridwork
