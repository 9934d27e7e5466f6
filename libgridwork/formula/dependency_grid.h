// The dependency grid: range and name references of formulas, hashed by
// position so that a changed cell finds the formulas that refer to it; and
// the operations on the obsolete-cell lists.
//
// The two hash tables of 253 bucket pointers are task blocks of the
// context's owner, made zeroed with the document and freed with it.
#pragma once

#include <cstdint>

#include "formula/obsolete_queues.h"

namespace gridwork {

struct SSContext;
struct SSGridBucket;

inline constexpr int kRngHashBuckets = 253;

// The grid's part of the sheet context.
struct SSRngHash {
  SSGridBucket** ranges;  // 253 buckets of range records
  SSGridBucket** names;   // 253 buckets of name records
  int32_t rangeRecords;
  int32_t emptyRangeRecords;
  int32_t nameRecords;
  int32_t emptyNameRecords;
  int32_t redefinitions;
};

// Idle-time tidying: rebuilds the grid's hash when enough of it is garbage.
void ssCleanUpRngHash(SSContext* ctx);

// Sets (on non-zero) or clears the cell's obsolete flag, counting obsolete
// cells; a cell turning obsolete joins the natural-order queue once.
void ssMakeCellObs(SSContext* ctx, uint32_t id, int on);
// Marks obsolete every formula that depends on the changed cell.
void ssSenseScan(SSContext* ctx, uint32_t id);
// Takes the cell's node off the list (and then off the on-screen list).
void ssRemoveCellFromObsList(SSContext* ctx, SSObsList* list, uint32_t id);
// Frees both hash tables and their buckets.
void SSFreeRngHash(SSContext* ctx);

}  // namespace gridwork
