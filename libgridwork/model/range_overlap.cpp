// Range predicates: independent interval tests per dimension.
#include "model/range_overlap.h"

namespace gridwork {

namespace {

// The interval that starts first (a's when both start together) must reach
// the other's start.
template <typename T>
bool overlap(T aFirst, T aLast, T bFirst, T bLast) {
  return aFirst <= bFirst ? aLast >= bFirst : bLast >= aFirst;
}

bool insideRowsColumns(const SSRange* a, const SSRange* b) {
  return b->firstRow <= a->firstRow && a->lastRow <= b->lastRow &&
         b->firstColumn <= a->firstColumn && a->lastColumn <= b->lastColumn;
}

}  // namespace

int RngXRng(SSContext*, const SSRange* a, const SSRange* b) {
  return overlap(a->firstSheet, a->lastSheet, b->firstSheet, b->lastSheet) &&
                 overlap(a->firstColumn, a->lastColumn, b->firstColumn, b->lastColumn) &&
                 overlap(a->firstRow, a->lastRow, b->firstRow, b->lastRow)
             ? 1
             : 0;
}

int RngInRng(SSContext*, const SSRange* a, const SSRange* b) {
  return insideRowsColumns(a, b) && a->firstSheet == b->firstSheet ? 1 : 0;
}

int RngInCube(SSContext*, const SSRange* a, const SSRange* b) {
  return insideRowsColumns(a, b) && b->firstSheet <= a->firstSheet && a->lastSheet <= b->lastSheet
             ? 1
             : 0;
}

int CoordInRng(SSContext*, const SSCoord* c, const SSRange* r) {
  return r->firstRow <= c->row && c->row <= r->lastRow && r->firstColumn <= c->column &&
                 c->column <= r->lastColumn && r->firstSheet <= c->sheet && c->sheet <= r->lastSheet
             ? 1
             : 0;
}

int CoordInCoord(SSContext*, const SSCoord* a, const SSCoord* b) {
  return a->row == b->row && a->column == b->column && a->sheet == b->sheet ? 1 : 0;
}

}  // namespace gridwork
