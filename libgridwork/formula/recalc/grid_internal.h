// What the dependency grid's own files share: bucket growth, the empty-record
// bookkeeping and the freeing of blocks. Not for callers outside the grid.
#pragma once

#include <cstdint>

#include "formula/recalc/dependency_grid.h"

namespace gridwork {

// Appends a record to its bucket, making the bucket on first use.
void ssGridBucketAppend(SSContext* ctx, SSGridBucket** table, int hash, void* rec);
// Clears the record's empty flag and lowers the count (fault below 0).
void ssGridUncountEmpty(SSContext* ctx, SSGridRangeRec* rec, int32_t* emptyCount);
// A record without dependents that is not counted yet is counted and flagged.
void ssGridCountEmpty(SSGridRangeRec* rec, int32_t* emptyCount);
// Frees every block of every sheet's map; the maps stay.
void ssFreeGridBlocks(SSContext* ctx);
// The dependents of one cell, in scan order: its own dependents (0 and -1
// skipped), then, unless it lies on a special sheet, the dependents of every
// non-empty record of its grid block whose range covers it.
struct SSGridDepCursor {
  uint32_t cell;  // 0: only the block part, at the address
  int32_t row;
  int16_t column;
  int16_t sheet;
  bool direct;
  int32_t next;  // next dependent index, or next block entry
  int32_t dep;   // next dependent of the current block entry
};
SSGridDepCursor ssGridCursor(SSContext* ctx, uint32_t cell);
SSGridDepCursor ssGridCursorAt(uint32_t cell, SSCoord addr);
// The next dependent (cell, chart or name id); 0 when there are no more.
// fromBlock tells whether it came from a range record.
uint32_t ssGridNextDependent(SSContext* ctx, SSGridDepCursor& c, bool* fromBlock = nullptr);

// Hash of a name text.
int ssGridNameHash(const char* name);

}  // namespace gridwork
