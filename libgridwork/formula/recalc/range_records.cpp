// Range records: one per distinct range, found through the range hash, each
// with its dependents kept ascending without duplicates. A record that loses
// its last dependent is only counted and flagged as empty; asking for the
// range again, or giving it a dependent, revives it. The records and their
// dependent arrays are task blocks; arrays are sized exactly to their count.
#include <cstring>

#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/grid_internal.h"
#include "host/memory.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// The range's key: its six fields in order, each little-endian.
void rangeKey(const SSRange* r, uint8_t key[16]) {
  // Building the key by shifts gives the same sixteen bytes on any host byte order and leaves out
  // any padding in the struct.
  auto put = [&key](int at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) key[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(0, static_cast<uint32_t>(r->firstRow), 4);
  put(4, static_cast<uint32_t>(r->lastRow), 4);
  put(8, static_cast<uint16_t>(r->firstColumn), 2);
  put(10, static_cast<uint16_t>(r->firstSheet), 2);
  put(12, static_cast<uint16_t>(r->lastColumn), 2);
  put(14, static_cast<uint16_t>(r->lastSheet), 2);
}

}  // namespace

// Doubles the running value and adds each byte, so order counts: bytes 1, 2 give 4 while 2, 1 give
// 5. Reducing at every step keeps the result a valid bucket index and the sum far from overflow.
int ssRngHash(const uint8_t* bytes, int length) {
  int h = 0;
  for (int i = 0; i < length; ++i) {
    h = 2 * h + bytes[i];
    while (h >= kRngHashBuckets) h -= kRngHashBuckets;
  }
  return h;
}

// Different ranges can share a bucket, so a lookup must compare all six fields and not trust the
// hash.
int rngEqual(const SSRange* a, const SSRange* b) {
  return a->firstRow == b->firstRow && a->lastRow == b->lastRow &&
         a->firstColumn == b->firstColumn && a->firstSheet == b->firstSheet &&
         a->lastColumn == b->lastColumn && a->lastSheet == b->lastSheet;
}

// Does not look for duplicates; the caller must have searched the bucket first. Only the pointer
// array may move when it grows, so record addresses held elsewhere stay valid.
void ssGridBucketAppend(SSContext* ctx, SSGridBucket** table, int hash, void* rec) {
  SSGridBucket*& b = table[hash];
  if (!b) b = static_cast<SSGridBucket*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSGridBucket)));
  b->records = static_cast<void**>(
      TaskRealloc(OwnerTask(ctx), b->records, static_cast<size_t>(b->count + 1) * sizeof(void*)));
  b->records[b->count++] = rec;
}

// Returns null when the table does not exist, or when the range is absent and create is 0. A
// record made here is only in the hash; ssAddRngToGrid enters it in the grid and counts it.
SSGridRangeRec* ssGetAddRngToRngBlocks(SSContext* ctx, const SSRange* range, int create,
                                       int* made) {
  if (made) *made = 0;
  if (!ctx->rngHash.ranges) return nullptr;
  uint8_t key[16];
  rangeKey(range, key);
  const int h = ssRngHash(key, 16);
  if (SSGridBucket* b = ctx->rngHash.ranges[h]) {
    for (int i = 0; i < b->count; ++i) {
      auto* rec = static_cast<SSGridRangeRec*>(b->records[i]);
      if (rngEqual(&rec->range, range)) return rec;
    }
  }
  if (!create) return nullptr;
  auto* rec = static_cast<SSGridRangeRec*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSGridRangeRec)));
  rec->range = *range;
  ssGridBucketAppend(ctx, ctx->rngHash.ranges, h, rec);
  if (made) *made = 1;
  return rec;
}

// The flag says whether the record is in the empty count, so a repeated call changes nothing.
void ssGridUncountEmpty(SSContext* ctx, SSGridRangeRec* rec, int32_t* emptyCount) {
  if (!(rec->flags & kGridRecEmpty)) return;
  rec->flags &= ~kGridRecEmpty;
  if (--*emptyCount < 0) {
    SS_FAULT(ctx);
    *emptyCount = 0;
  }
}

void ssGridCountEmpty(SSGridRangeRec* rec, int32_t* emptyCount) {
  if (rec->dependentCount != 0 || (rec->flags & kGridRecEmpty)) return;
  rec->flags |= kGridRecEmpty;
  ++*emptyCount;
}

// Blocks are entered only for a new record. Doing so again for a revived one would enter the same
// record twice.
SSGridRangeRec* ssAddRngToGrid(SSContext* ctx, const SSRange* range) {
  int made = 0;
  SSGridRangeRec* rec = ssGetAddRngToRngBlocks(ctx, range, 1, &made);
  if (!rec) return nullptr;
  if (made) {
    ssDoAddRngToGrid(ctx, range, rec);
    ++ctx->rngHash.rangeRecords;
  } else {
    ssGridUncountEmpty(ctx, rec, &ctx->rngHash.emptyRangeRecords);
  }
  return rec;
}

// The range must already have a record. A result of 0 means either that it had none or that the
// cell was already listed.
int ssAddRngBackPtr(SSContext* ctx, uint32_t cell, const SSRange* range) {
  SSGridRangeRec* rec = ssGetAddRngToRngBlocks(ctx, range, 0, nullptr);
  if (!rec) {
    SS_FAULT(ctx);
    return 0;
  }
  const int added = ssAddRngBlockBackPtr(ctx, rec, cell);
  ssGridUncountEmpty(ctx, rec, &ctx->rngHash.emptyRangeRecords);
  return added;
}

int ssRmvRngBackPtr(SSContext* ctx, uint32_t cell, const SSRange* range) {
  SSGridRangeRec* rec = ssGetAddRngToRngBlocks(ctx, range, 0, nullptr);
  if (!rec) {
    SS_FAULT(ctx);
    return 0;
  }
  const int removed = ssRmvRngBlockBackPtr(ctx, rec, cell);
  // Must follow the removal, since it tests the dependent count that the removal leaves.
  ssGridCountEmpty(rec, &ctx->rngHash.emptyRangeRecords);
  return removed;
}

// Finds the first entry not below cell, or the last index when all are below: in {3, 7, 9}, 8
// gives 2 and so does 12. An empty list also gives 0, so callers check the count before reading
// the slot.
int findKeyID(int32_t cell, const int32_t* list, int count) {
  int lo = 0, hi = count - 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (list[mid] < cell)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < 0 ? 0 : lo;
}

int ssAddRngBlockBackPtr(SSContext* ctx, SSGridRangeRec* rec, uint32_t cellId) {
  const auto cell = static_cast<int32_t>(cellId);
  const int n = rec->dependentCount;
  int at = 0;
  if (n > 0) {
    at = findKeyID(cell, rec->dependents, n);
    if (rec->dependents[at] == cell) return 0;
    // True only when every entry is smaller, so the new id goes at the end: adding 12 to {3, 7, 9}
    // moves the slot from 2 to 3.
    if (rec->dependents[at] < cell) ++at;
  }
  rec->dependents = static_cast<int32_t*>(
      TaskRealloc(OwnerTask(ctx), rec->dependents, static_cast<size_t>(n + 1) * sizeof(int32_t)));
  // The array must have grown first, as this shift writes one slot past the old count.
  std::memmove(rec->dependents + at + 1, rec->dependents + at,
               static_cast<size_t>(n - at) * sizeof(int32_t));
  rec->dependents[at] = cell;
  rec->dependentCount = n + 1;
  return 1;
}

int ssRmvRngBlockBackPtr(SSContext* ctx, SSGridRangeRec* rec, uint32_t cellId) {
  const auto cell = static_cast<int32_t>(cellId);
  const int n = rec->dependentCount;
  if (n == 0) return 0;
  const int at = findKeyID(cell, rec->dependents, n);
  if (rec->dependents[at] != cell) return 0;
  // The last dependent frees the array and leaves a null pointer, which the next addition
  // reallocates from.
  if (n == 1) {
    TaskFree(OwnerTask(ctx), rec->dependents);
    rec->dependents = nullptr;
    rec->dependentCount = 0;
    return 1;
  }
  // Close the gap before shrinking, or the last id would be cut off: removing 7 from {3, 7, 9}
  // gives {3, 9, 9}, then {3, 9}.
  std::memmove(rec->dependents + at, rec->dependents + at + 1,
               static_cast<size_t>(n - at - 1) * sizeof(int32_t));
  rec->dependents = static_cast<int32_t*>(
      TaskRealloc(OwnerTask(ctx), rec->dependents, static_cast<size_t>(n - 1) * sizeof(int32_t)));
  rec->dependentCount = n - 1;
  return 1;
}

// Reads the entries one by one, so the answer does not depend on the list being in order.
int ssRngEntryHasBkPtr(SSContext*, const SSGridRangeRec* rec, uint32_t cell) {
  if (!rec) return 0;
  for (int i = 0; i < rec->dependentCount; ++i)
    if (rec->dependents[i] == static_cast<int32_t>(cell)) return 1;
  return 0;
}

// A range without a record yields 0, and asking does not create one.
int ssRngHasBackPtr(SSContext* ctx, const SSRange* range, uint32_t cell) {
  return ssRngEntryHasBkPtr(ctx, ssGetAddRngToRngBlocks(ctx, range, 0, nullptr), cell);
}

}  // namespace gridwork
