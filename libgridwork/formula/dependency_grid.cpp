// The dependency grid and the obsolete-cell lists.
//
// Until range and name references are registered the grid holds no record:
// the idle clean-up has nothing to rebuild, the sense scan follows only the
// direct dependents kept on the cells, and freeing the hash frees its two
// bucket tables.
#include "formula/dependency_grid.h"

#include "formula/formula_cells.h"
#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

int listCount(const SSCell* c) {
  return static_cast<int>((c->flags & cellflag::kListCountMask) >> cellflag::kListCountShift);
}

void setListCount(SSCell* c, int n) {
  c->flags = (c->flags & ~cellflag::kListCountMask) |
             ((static_cast<uint32_t>(n) << cellflag::kListCountShift) & cellflag::kListCountMask);
}

bool isCell(SSContext* ctx, uint32_t id) {
  return IsValidObj(ctx, id) && (ObjTypeWord(ctx, id) & kOMTypeMask) == uint16_t(OMType::kCell) &&
         (ObjTypeWord(ctx, id) & kOMPoolBit);
}

// Unlinks and frees the cell's node; true when it was on the list.
bool unlink(SSContext* ctx, SSObsList* list, uint32_t id) {
  SSObsNode* prev = nullptr;
  for (SSObsNode* n = list->first; n; prev = n, n = n->next) {
    if (n->cellId != static_cast<int32_t>(id)) continue;
    (prev ? prev->next : list->first) = n->next;
    if (list->last == n) list->last = prev;
    WqPoolFree(ctx->nodePool, n);
    return true;
  }
  return false;
}

}  // namespace

void ssCleanUpRngHash(SSContext*) {}

void ssMakeCellObs(SSContext* ctx, uint32_t id, int on) {
  SSCell* c = CellPtr(ctx, id);
  const bool obsolete = (c->flags & cellflag::kObsolete) != 0;
  if (obsolete != (on != 0)) {
    ctx->queues.obsoleteCount += on ? 1 : -1;
    c->flags ^= cellflag::kObsolete;
  }
  if (!on) return;
  SetFlag(ctx, ctxflag::kCellBecameObsolete);
  if (listCount(c) != 0 || !ctx->nodePool) return;
  auto* node = static_cast<SSObsNode*>(WqPoolAllocate(ctx->nodePool));
  if (!node) return;
  node->next = nullptr;
  node->cellId = static_cast<int32_t>(id);
  SSObsList& q = ctx->queues.natural;
  (q.last ? q.last->next : q.first) = node;
  q.last = node;
  setListCount(c, 1);
}

void ssSenseScan(SSContext* ctx, uint32_t id) {
  SSCell* c = CellPtr(ctx, id);
  for (int i = 0;; ++i) {
    int32_t d = GetBkptr(ctx, c, i);
    if (d == 0) break;
    if (d == -1 || !isCell(ctx, static_cast<uint32_t>(d))) continue;
    SSCell* dep = CellPtr(ctx, static_cast<uint32_t>(d));
    if (dep->flags & cellflag::kObsolete) {
      dep->flags |= cellflag::kTagged;
      continue;
    }
    if (!CellIsFormula(ctx, dep->kind)) continue;
    ssMakeCellObs(ctx, static_cast<uint32_t>(d), 1);
    dep->flags |= cellflag::kTagged;
    ssSenseScan(ctx, static_cast<uint32_t>(d));
  }
}

void ssRemoveCellFromObsList(SSContext* ctx, SSObsList* list, uint32_t id) {
  SSCell* c = CellPtr(ctx, id);
  if (listCount(c) == 0 || !unlink(ctx, list, id)) return;
  setListCount(c, listCount(c) - 1);
  if (listCount(c) > 0 && unlink(ctx, &ctx->queues.onScreen, id))
    setListCount(c, listCount(c) - 1);
}

void SSFreeRngHash(SSContext* ctx) {
  TaskFree(OwnerTask(ctx), ctx->rngHash.ranges);
  TaskFree(OwnerTask(ctx), ctx->rngHash.names);
  ctx->rngHash.ranges = nullptr;
  ctx->rngHash.names = nullptr;
}

}  // namespace gridwork
