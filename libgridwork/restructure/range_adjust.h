// The geometry of moves: how one absolute range follows a block of cells
// that moves by (dCol, dRow, dSheet), by its corners or by its sides, and
// how many corners of a range lie in another. Formulas, named ranges,
// database and chart ranges all follow a move through MvAdjRange.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

// 2 when both corners of range lie in other, 1 when one does, 0 when none.
int get_range_overlap(SSContext* ctx, const SSRange* range, const SSRange* other);
// The same with the second corner taken on the range's first sheet.
int x_get_range_overlap(SSContext* ctx, const SSRange* range, const SSRange* other);
// Adjusts range in place for a move of source by the deltas: 0 untouched,
// 1 partly moved, 2 wholly moved.
int MvAdjRange(SSContext* ctx, SSRange* range, const SSRange* source, int dCol, int32_t dRow,
               int dSheet);
int MvAdjRangeByCorners(SSContext* ctx, SSRange* range, const SSRange* source, int dCol,
                        int32_t dRow, int dSheet);
int MvAdjRangeBySides(SSContext* ctx, SSRange* range, const SSRange* source, int dCol, int32_t dRow,
                      int dSheet);
// A range with one corner in the deleted block loses the deleted part, by
// the deletion's dimension (the context's move flags): one that starts
// before the block ends just before it (true: it needs no further
// adjustment); otherwise it starts just after the block (false).
bool CutDeletedPart(const SSContext* ctx, SSRange* r, const SSRange* deleted);

}  // namespace gridwork
