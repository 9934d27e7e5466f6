// Range overlap and containment: independent interval tests.
#include "restructure/range_overlap.h"

namespace gridwork {

// Compares inclusive bounds, so ranges sharing a single row, column or sheet still meet: rows 1-3
// and 3-5 overlap, rows 1-3 and 4-5 do not.
int RngXRng(SSContext*, const SSRange* a, const SSRange* b) {
  const bool sheets = a->firstSheet <= b->lastSheet && b->firstSheet <= a->lastSheet;
  const bool columns = a->firstColumn <= b->lastColumn && b->firstColumn <= a->lastColumn;
  const bool rows = a->firstRow <= b->lastRow && b->firstRow <= a->lastRow;
  return sheets && columns && rows ? 1 : 0;
}

// Equal bounds pass, so a range lies inside itself; swapping a and b changes the question.
int RngInRng(SSContext*, const SSRange* a, const SSRange* b) {
  const bool rows = b->firstRow <= a->firstRow && a->lastRow <= b->lastRow;
  const bool columns = b->firstColumn <= a->firstColumn && a->lastColumn <= b->lastColumn;
  return rows && columns && a->firstSheet == b->firstSheet ? 1 : 0;
}

}  // namespace gridwork
