// What the dependency grid's own files share: bucket growth, the empty-record
// bookkeeping and the freeing of blocks. Not for callers outside the grid.
#pragma once

#include <cstdint>

#include "formula/dependency_grid.h"

namespace gridwork {

// Appends a record to its bucket, making the bucket on first use.
void ssGridBucketAppend(SSContext* ctx, SSGridBucket** table, int hash, void* rec);
// Clears the record's empty flag and lowers the count (fault below 0).
void ssGridUncountEmpty(SSContext* ctx, SSGridRangeRec* rec, int32_t* emptyCount);
// A record without dependents that is not counted yet is counted and flagged.
void ssGridCountEmpty(SSGridRangeRec* rec, int32_t* emptyCount);
// Frees every block of every sheet's map; the maps stay.
void ssFreeGridBlocks(SSContext* ctx);
// Hash of a name text.
int ssGridNameHash(const char* name);

}  // namespace gridwork
