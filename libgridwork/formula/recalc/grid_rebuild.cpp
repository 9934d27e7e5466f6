// Rebuild and clean-up of the dependency grid. Removal elsewhere is lazy:
// emptied records and stale block entries (left by redefined names) stay
// until the idle clean-up finds that at least half of at least 250 records
// are garbage; the rebuild then frees the empty records and lists every live
// record again in the blocks of its range.
#include <cstring>

#include "formula/compiler/ref_parse.h"
#include "formula/formula_links.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "formula/recalc/grid_internal.h"
#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/object_heap.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Frees the bucket's records without dependents, keeping the others in
// order; returns how many it freed.
template <typename Rec, typename Entry, typename Free>
int sweepBucket(SSContext* ctx, SSGridBucket*& b, Entry entry, Free freeRec) {
  if (!b) return 0;
  int kept = 0, freed = 0;
  for (int i = 0; i < b->count; ++i) {
    auto* rec = static_cast<Rec*>(b->records[i]);
    if (entry(rec)->dependentCount == 0) {
      freeRec(rec);
      ++freed;
    } else {
      b->records[kept++] = rec;
    }
  }
  b->count = kept;
  if (kept == 0) {
    TaskFree(OwnerTask(ctx), b->records);
    TaskFree(OwnerTask(ctx), b);
    b = nullptr;
  }
  return freed;
}

void freeRangeRec(SSContext* ctx, SSGridRangeRec* rec) {
  TaskFree(OwnerTask(ctx), rec->dependents);
  TaskFree(OwnerTask(ctx), rec);
}

void freeNameRec(SSContext* ctx, SSGridNameRec* rec) {
  TaskFree(OwnerTask(ctx), rec->name);
  TaskFree(OwnerTask(ctx), rec->entry.dependents);
  TaskFree(OwnerTask(ctx), rec);
}

SSGridRangeRec* rangeEntry(SSGridRangeRec* r) { return r; }
SSGridRangeRec* nameEntry(SSGridNameRec* r) { return &r->entry; }

// Steps 2 and 3 of the rebuild for one table.
template <typename Rec, typename Entry, typename Free>
void sweepTable(SSContext* ctx, SSGridBucket** table, int32_t* records, int32_t* empty, Entry entry,
                Free freeRec) {
  if (!table) return;
  int freed = 0;
  for (int h = 0; h < kRngHashBuckets; ++h)
    freed += sweepBucket<Rec>(ctx, table[h], entry, freeRec);
  *records -= freed;
  if (freed != *empty) SS_FAULT(ctx);
  *empty = 0;
}

// A relative name lives in the blocks through one range record per
// dependent, resolved at the dependent's address.
void addRelativeNameRanges(SSContext* ctx, const SSGridNameRec* rec, const SSRelRange& rel) {
  for (int i = 0; i < rec->entry.dependentCount; ++i) {
    const auto id = static_cast<uint32_t>(rec->entry.dependents[i]);
    if (!IsValidObj(ctx, id) || (ObjTypeWord(ctx, id) & kOMTypeMask) != uint16_t(OMType::kCell))
      continue;
    SSRange r;
    RRngToRng(ctx, rel, &r, CellAddr(CellPtr(ctx, id)));
    ssAddRngToGrid(ctx, &r);
    ssAddRngBackPtr(ctx, id, &r);
  }
}

}  // namespace

void SSReBuildRngBlocks(SSContext* ctx) {
  SSRngHash& h = ctx->rngHash;
  ssFreeGridBlocks(ctx);
  sweepTable<SSGridRangeRec>(ctx, h.ranges, &h.rangeRecords, &h.emptyRangeRecords, rangeEntry,
                             [ctx](SSGridRangeRec* r) { freeRangeRec(ctx, r); });
  // The name count follows the records freed, and with the stale block
  // entries gone the redefinitions no longer count as garbage.
  sweepTable<SSGridNameRec>(ctx, h.names, &h.nameRecords, &h.emptyNameRecords, nameEntry,
                            [ctx](SSGridNameRec* r) { freeNameRec(ctx, r); });
  h.redefinitions = 0;
  for (int k = 0; h.ranges && k < kRngHashBuckets; ++k)
    for (int i = 0; h.ranges[k] && i < h.ranges[k]->count; ++i) {
      auto* rec = static_cast<SSGridRangeRec*>(h.ranges[k]->records[i]);
      ssDoAddRngToGrid(ctx, &rec->range, rec);
    }
  for (int k = 0; h.names && k < kRngHashBuckets; ++k) {
    // Relative names may add range records but never name records, so the
    // bucket stays as it is while it is walked.
    for (int i = 0; h.names[k] && i < h.names[k]->count; ++i) {
      auto* rec = static_cast<SSGridNameRec*>(h.names[k]->records[i]);
      const int32_t id = ssLookupName(ctx, rec->name);
      if (id == 0) continue;
      SSRelRange rel;
      if (ssNameRange(ctx, id, &rel) && rngIsRelative(ctx, rel))
        addRelativeNameRanges(ctx, rec, rel);
      else
        ssDoAddRngToGrid(ctx, &rec->entry.range, &rec->entry);
    }
  }
}

void ssCleanUpRngHash(SSContext* ctx) {
  const SSRngHash& h = ctx->rngHash;
  const int32_t total = h.rangeRecords + h.nameRecords;
  if (total < 250) return;
  const int32_t garbage = h.emptyRangeRecords + h.emptyNameRecords +
                          static_cast<int32_t>(static_cast<uint32_t>(h.redefinitions) >> 1);
  if (static_cast<double>(garbage) / total >= 0.5) SSReBuildRngBlocks(ctx);
}

void SSFreeRngHash(SSContext* ctx) {
  SSRngHash& h = ctx->rngHash;
  // Blocks point at the records: they go first (the maps stay with the sheets).
  ssFreeGridBlocks(ctx);
  for (int k = 0; h.ranges && k < kRngHashBuckets; ++k) {
    SSGridBucket* b = h.ranges[k];
    for (int i = 0; b && i < b->count; ++i)
      freeRangeRec(ctx, static_cast<SSGridRangeRec*>(b->records[i]));
    if (b) TaskFree(OwnerTask(ctx), b->records);
    TaskFree(OwnerTask(ctx), b);
  }
  for (int k = 0; h.names && k < kRngHashBuckets; ++k) {
    SSGridBucket* b = h.names[k];
    for (int i = 0; b && i < b->count; ++i)
      freeNameRec(ctx, static_cast<SSGridNameRec*>(b->records[i]));
    if (b) TaskFree(OwnerTask(ctx), b->records);
    TaskFree(OwnerTask(ctx), b);
  }
  TaskFree(OwnerTask(ctx), h.ranges);
  TaskFree(OwnerTask(ctx), h.names);
  h = SSRngHash{};
}

}  // namespace gridwork
