// Name records: one per named range that a formula uses, found by its text
// (case-sensitive) in the name hash. The record's embedded range record is
// what grid blocks list, so blocks treat both kinds alike. A redefinition
// moves the record to a new range and leaves stale entries in the old blocks
// until the next rebuild, counted through the redefinition count.
#include <cstring>

#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/grid_internal.h"
#include "host/memory.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"
#include "model/task_text.h"

namespace gridwork {

int ssGridNameHash(const char* name) {
  return ssRngHash(reinterpret_cast<const uint8_t*>(name), static_cast<int>(std::strlen(name)));
}

SSGridNameRec* ssGetNameHashBlock(SSContext* ctx, const char* name) {
  if (ctx->rngHash.nameRecords == 0 || !ctx->rngHash.names || !name) return nullptr;
  SSGridBucket* b = ctx->rngHash.names[ssGridNameHash(name)];
  for (int i = 0; b && i < b->count; ++i) {
    auto* rec = static_cast<SSGridNameRec*>(b->records[i]);
    if (std::strcmp(rec->name, name) == 0) return rec;
  }
  return nullptr;
}

SSGridNameRec* ssGridAddName(SSContext* ctx, const char* name, const SSRange* range, int inBlocks) {
  if (!ctx->rngHash.names || !name) return nullptr;
  if (SSGridNameRec* rec = ssGetNameHashBlock(ctx, name)) return rec;
  auto* rec = static_cast<SSGridNameRec*>(TaskCalloc(OwnerTask(ctx), 1, sizeof(SSGridNameRec)));
  rec->name = TaskText(ctx, name);
  rec->entry.range = *range;
  ssGridBucketAppend(ctx, ctx->rngHash.names, ssGridNameHash(name), rec);
  ++ctx->rngHash.nameRecords;
  if (inBlocks) ssDoAddRngToGrid(ctx, range, &rec->entry);
  return rec;
}

int ssGridAddNameBackPtr(SSContext* ctx, const char* name, uint32_t cell) {
  SSGridNameRec* rec = ssGetNameHashBlock(ctx, name);
  if (!rec) {
    SS_FAULT(ctx);
    return 0;
  }
  const int added = ssAddRngBlockBackPtr(ctx, &rec->entry, cell);
  ssGridUncountEmpty(ctx, &rec->entry, &ctx->rngHash.emptyNameRecords);
  return added;
}

int ssGridRmvNameBackPtr(SSContext* ctx, const char* name, uint32_t cell) {
  SSGridNameRec* rec = ssGetNameHashBlock(ctx, name);
  if (!rec) {
    SS_FAULT(ctx);
    return 0;
  }
  const int removed = ssRmvRngBlockBackPtr(ctx, &rec->entry, cell);
  ssGridCountEmpty(&rec->entry, &ctx->rngHash.emptyNameRecords);
  return removed;
}

int ssGridNameHasBackPtr(SSContext* ctx, const char* name, uint32_t cell) {
  SSGridNameRec* rec = ssGetNameHashBlock(ctx, name);
  return rec ? ssRngEntryHasBkPtr(ctx, &rec->entry, cell) : 0;
}

int ssGridRedefName(SSContext* ctx, const char* name, const SSRange* range, int inBlocks) {
  SSGridNameRec* rec = ssGetNameHashBlock(ctx, name);
  if (!rec) return 0;
  rec->entry.range = *range;
  if (inBlocks) ssDoAddRngToGrid(ctx, range, &rec->entry);
  ctx->rngHash.redefinitions += 2;
  return 1;
}

int ssChangeName(SSContext* ctx, const char* oldName, const char* newName) {
  SSGridNameRec* rec = ssGetNameHashBlock(ctx, oldName);
  if (!rec) return 0;
  SSGridBucket* b = ctx->rngHash.names[ssGridNameHash(rec->name)];
  for (int i = 0; i < b->count; ++i) {
    if (b->records[i] != rec) continue;
    std::memmove(b->records + i, b->records + i + 1,
                 static_cast<size_t>(b->count - i - 1) * sizeof(void*));
    --b->count;
    break;
  }
  TaskFree(OwnerTask(ctx), rec->name);
  rec->name = TaskText(ctx, newName);
  ssGridBucketAppend(ctx, ctx->rngHash.names, ssGridNameHash(rec->name), rec);
  return 1;
}

void ssGridBksName(SSContext* ctx, const char* name) {
  SSGridNameRec* rec = ssGetNameHashBlock(ctx, name);
  if (!rec) return;
  // A copy: marking may register or drop dependents of this very record.
  const int n = rec->entry.dependentCount;
  if (n == 0) return;
  auto* ids = static_cast<int32_t*>(TaskAlloc(OwnerTask(ctx), static_cast<size_t>(n) * 4));
  std::memcpy(ids, rec->entry.dependents, static_cast<size_t>(n) * 4);
  for (int i = 0; i < n; ++i) ssObsTagCid(ctx, static_cast<uint32_t>(ids[i]), 0);
  TaskFree(OwnerTask(ctx), ids);
}

}  // namespace gridwork
