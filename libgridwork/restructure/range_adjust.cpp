// Range adjustment by corners moves whichever corner lies in the moved
// block and puts each dimension in order again; by sides it moves a side of
// the range only when the whole one-cell strip lies in the block, so a move
// that takes part of an edge leaves the range alone. Sheets move only with
// the whole range.
#include "restructure/range_adjust.h"

#include <algorithm>
#include <utility>

#include "model/preferences.h"
#include "model/range_overlap.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Works out in place how a range changes when a block of cells moves or is deleted. MvAdjRange
// hands the work to the method the preference selects; both leave the range alone when neither
// tested corner lies in the block, and both shift a wholly contained range through shiftAll.
// CutDeletedPart is a separate step for deletions and reads the context's move flags, which must
// be set before it is called.
SSCoord firstCorner(const SSRange* r) {
  return SSCoord{r->firstRow, r->firstColumn, r->firstSheet};
}
SSCoord lastCorner(const SSRange* r) { return SSCoord{r->lastRow, r->lastColumn, r->lastSheet}; }

// Both ends move by the same amount, so the order of the corners holds and no swap is needed.
void shiftAll(SSRange* r, int dCol, int32_t dRow, int dSheet) {
  r->firstRow += dRow;
  r->lastRow += dRow;
  r->firstColumn = static_cast<int16_t>(r->firstColumn + dCol);
  r->lastColumn = static_cast<int16_t>(r->lastColumn + dCol);
  r->firstSheet = static_cast<int16_t>(r->firstSheet + dSheet);
  r->lastSheet = static_cast<int16_t>(r->lastSheet + dSheet);
}

// One-cell strips of the range on its first sheet.
SSRange strip(const SSRange* r, int32_t row1, int32_t row2, int16_t col1, int16_t col2) {
  return SSRange{row1, row2, col1, r->firstSheet, col2, r->firstSheet};
}

}  // namespace

int get_range_overlap(SSContext* ctx, const SSRange* range, const SSRange* other) {
  const SSCoord a = firstCorner(range), b = lastCorner(range);
  return CoordInRng(ctx, &a, other) + CoordInRng(ctx, &b, other);
}

int x_get_range_overlap(SSContext* ctx, const SSRange* range, const SSRange* other) {
  const SSCoord a = firstCorner(range);
  // For a range over sheets 0 to 2 and a block on sheet 0 that covers its rows and columns, this
  // counts 2, while get_range_overlap counts 1.
  const SSCoord b{range->lastRow, range->lastColumn, range->firstSheet};
  return CoordInRng(ctx, &a, other) + CoordInRng(ctx, &b, other);
}

// SSMoveUsingRangeSides (preference 7416) chooses the method.
int MvAdjRange(SSContext* ctx, SSRange* range, const SSRange* source, int dCol, int32_t dRow,
               int dSheet) {
  return SSMoveUsingRangeSides == 1 ? MvAdjRangeBySides(ctx, range, source, dCol, dRow, dSheet)
                                    : MvAdjRangeByCorners(ctx, range, source, dCol, dRow, dSheet);
}

int MvAdjRangeByCorners(SSContext* ctx, SSRange* range, const SSRange* source, int dCol,
                        int32_t dRow, int dSheet) {
  const SSCoord a = firstCorner(range), b = lastCorner(range);
  const bool firstIn = CoordInRng(ctx, &a, source) != 0;
  const bool lastIn = CoordInRng(ctx, &b, source) != 0;
  if (!firstIn && !lastIn) return 0;
  if (firstIn && lastIn) {
    shiftAll(range, dCol, dRow, dSheet);
    return 2;
  }
  if (firstIn) {
    range->firstRow += dRow;
    range->firstColumn = static_cast<int16_t>(range->firstColumn + dCol);
    range->firstSheet = static_cast<int16_t>(range->firstSheet + dSheet);
  } else {
    range->lastRow += dRow;
    range->lastColumn = static_cast<int16_t>(range->lastColumn + dCol);
    range->lastSheet = static_cast<int16_t>(range->lastSheet + dSheet);
  }
  // Moving one corner may carry it past the other. Rows 2 to 5 with the first corner moved down by
  // 6 become 8 and 5, and the swap makes them 5 to 8.
  if (range->firstRow > range->lastRow) std::swap(range->firstRow, range->lastRow);
  if (range->firstColumn > range->lastColumn) std::swap(range->firstColumn, range->lastColumn);
  if (range->firstSheet > range->lastSheet) std::swap(range->firstSheet, range->lastSheet);
  return 1;
}

int MvAdjRangeBySides(SSContext* ctx, SSRange* range, const SSRange* source, int dCol, int32_t dRow,
                      int dSheet) {
  const int overlap = x_get_range_overlap(ctx, range, source);
  if (overlap == 0) return 0;
  SSRange r = *range;
  const SSRange top = strip(&r, r.firstRow, r.firstRow, r.firstColumn, r.lastColumn);
  const SSRange bottom = strip(&r, r.lastRow, r.lastRow, r.firstColumn, r.lastColumn);
  const SSRange left = strip(&r, r.firstRow, r.lastRow, r.firstColumn, r.firstColumn);
  const SSRange right = strip(&r, r.firstRow, r.lastRow, r.lastColumn, r.lastColumn);
  const bool topIn = RngInCube(ctx, &top, source) != 0;
  const bool bottomIn = RngInCube(ctx, &bottom, source) != 0;
  const bool leftIn = RngInCube(ctx, &left, source) != 0;
  const bool rightIn = RngInCube(ctx, &right, source) != 0;
  // Only here can the sheets change; a partly covered range keeps its sheets whatever dSheet is.
  if (topIn && bottomIn && leftIn && rightIn) {
    shiftAll(range, dCol, dRow, dSheet);
    return 2;
  }
  // A diagonal move of only some sides leaves the range as it was. The corner count is returned
  // all the same, so a result above 0 does not prove a change.
  if (dCol != 0 && dRow != 0) return overlap;
  if (dRow != 0) {
    const int32_t height = r.lastRow - r.firstRow;
    // Take rows 5 to 10 and a block of rows 5 to 6. Up by 2 gives 3 to 10; down by 3 gives 8 to
    // 10. Down by 5 gives 10 to 11, as the block's last row lands on 11. Down by 6 is more than
    // the height of 5 and changes nothing.
    if (topIn) {
      if (dRow < 0) {
        r.firstRow += dRow;
      } else if (dRow <= height) {
        r.firstRow += dRow;
        r.lastRow = std::max(r.lastRow, source->lastRow + dRow);
      }
    }
    // Rows 5 to 10 with the bottom edge moved up by 2 end at row 8. A move up by more than the
    // height would pass the top and is ignored.
    if (bottomIn) {
      if (dRow > 0)
        r.lastRow += dRow;
      else if (-dRow <= height)
        r.lastRow = std::max(r.lastRow + dRow, r.firstRow);
    }
  }
  // The same rules for columns: with columns 2 to 6 and a block of column 2, a move right by 3
  // gives 5 to 6.
  if (dCol != 0) {
    const int width = r.lastColumn - r.firstColumn;
    if (leftIn) {
      if (dCol < 0) {
        r.firstColumn = static_cast<int16_t>(r.firstColumn + dCol);
      } else if (dCol <= width) {
        r.firstColumn = static_cast<int16_t>(r.firstColumn + dCol);
        r.lastColumn = static_cast<int16_t>(std::max<int>(r.lastColumn, source->lastColumn + dCol));
      }
    }
    if (rightIn) {
      if (dCol > 0)
        r.lastColumn = static_cast<int16_t>(r.lastColumn + dCol);
      else if (-dCol <= width)
        r.lastColumn = static_cast<int16_t>(std::max<int>(r.lastColumn + dCol, r.firstColumn));
    }
  }
  *range = r;
  return overlap;
}

// With rows 5 to 7 deleted, rows 3 to 6 become 3 to 4 (true) and rows 6 to 10 become 8 to 10
// (false), still in the numbering before the deletion. Pass only a range with one corner in the
// block: rows 3 to 10 would be cut to 3 to 4 and lose their tail.
bool CutDeletedPart(const SSContext* ctx, SSRange* r, const SSRange* d) {
  // Rows are tested first, then columns; with neither flag set the deletion is taken as one of
  // sheets.
  if (ctx->moves.deleteRows) {
    if (r->firstRow < d->firstRow) {
      r->lastRow = d->firstRow - 1;
      return true;
    }
    r->firstRow = d->lastRow + 1;
  } else if (ctx->moves.deleteCols) {
    if (r->firstColumn < d->firstColumn) {
      r->lastColumn = static_cast<int16_t>(d->firstColumn - 1);
      return true;
    }
    r->firstColumn = static_cast<int16_t>(d->lastColumn + 1);
  } else {
    if (r->firstSheet < d->firstSheet) {
      r->lastSheet = static_cast<int16_t>(d->firstSheet - 1);
      return true;
    }
    r->firstSheet = static_cast<int16_t>(d->lastSheet + 1);
  }
  return false;
}

}  // namespace gridwork
