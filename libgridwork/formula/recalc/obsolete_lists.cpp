// The obsolete flag of a cell and the operations on the two obsolete-cell
// lists (the lists and their draining belong to recalculation). A cell's
// list-membership count (flag bits 24-25) says how many lists hold it, so
// nobody searches a list to know whether a cell is queued; nodes come from
// and go back to the context's node pool.
#include "formula/recalc/dependency_grid.h"
#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

int listCount(const SSCell* c) {
  return static_cast<int>((c->flags & cellflag::kListCountMask) >> cellflag::kListCountShift);
}

void setListCount(SSCell* c, int n) {
  c->flags = (c->flags & ~cellflag::kListCountMask) |
             ((static_cast<uint32_t>(n) << cellflag::kListCountShift) & cellflag::kListCountMask);
}

bool append(SSContext* ctx, SSObsList* list, uint32_t id) {
  if (!ctx->nodePool) return false;
  auto* node = static_cast<SSObsNode*>(WqPoolAllocate(ctx->nodePool));
  if (!node) return false;
  node->next = nullptr;
  node->cellId = static_cast<int32_t>(id);
  (list->last ? list->last->next : list->first) = node;
  list->last = node;
  return true;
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

void ssMakeCellObs(SSContext* ctx, uint32_t id, int on) {
  auto* c = static_cast<SSCell*>(ObjPtr(ctx, id));
  const bool obsolete = (c->flags & cellflag::kObsolete) != 0;
  if (obsolete != (on != 0)) {
    ctx->queues.obsoleteCount += on ? 1 : -1;
    if (on) ++ctx->queues.obsoleteEpoch;
    c->flags ^= cellflag::kObsolete;
  }
  if (on) SetFlag(ctx, ctxflag::kCellBecameObsolete);
  if (c->arrayForm != 0 && CellIsFormula(ctx, c->kind) && ssGridHooks().setArrayFormulaCellsObs)
    ssGridHooks().setArrayFormulaCellsObs(ctx, id, on);
  if (on && listCount(c) == 0 && ssAddCellToList(ctx, id)) setListCount(c, 1);
}

int ssAddCellToList(SSContext* ctx, uint32_t id) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g || g->calcOrder != 0 || CellPlate(CellPtr(ctx, id)) >= kMaxSheets) return 0;
  return append(ctx, &ctx->queues.natural, id) ? 1 : 0;
}

void ssQuickAddCellToObsList(SSContext* ctx, uint32_t id) {
  SSCell* c = CellPtr(ctx, id);
  const int n = listCount(c);
  if (n != 1 && n != 2) {
    SS_FAULT(ctx);
    return;
  }
  if (n == 2) return;
  if (append(ctx, &ctx->queues.onScreen, id)) setListCount(c, 2);
}

void ssUnlinkCellFromObsList(SSContext* ctx, SSObsNode* node) {
  const auto id = static_cast<uint32_t>(node->cellId);
  if (OMIsLive(ctx->heap, id) && (ObjTypeWord(ctx, id) & kOMTypeMask) == uint16_t(OMType::kCell)) {
    auto* c = static_cast<SSCell*>(ObjPtr(ctx, id));
    if (listCount(c) == 0)
      SS_FAULT(ctx);
    else
      setListCount(c, listCount(c) - 1);
  }
  WqPoolFree(ctx->nodePool, node);
}

void ssRemoveCellFromObsList(SSContext* ctx, SSObsList* list, uint32_t id) {
  SSCell* c = CellPtr(ctx, id);
  if (listCount(c) == 0) return;
  if (unlink(ctx, list, id)) setListCount(c, listCount(c) - 1);
  // A cell whose queue node was drained may still be on the painter's list;
  // a removed cell must leave no node behind that names its reused id.
  if (listCount(c) > 0 && list != &ctx->queues.onScreen && unlink(ctx, &ctx->queues.onScreen, id))
    setListCount(c, listCount(c) - 1);
}

void ssRebuildScreenCalcList(SSContext* ctx, SSObsList* list) {
  SSObsNode* n = list->first;
  list->first = list->last = nullptr;
  while (n) {
    SSObsNode* next = n->next;
    ssUnlinkCellFromObsList(ctx, n);
    n = next;
  }
}

int ssHasObsoleteCellsOnScreen(SSContext* ctx, const SSWindowRec* w, int first, int last) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g || !w || !w->scrRowSheetRow || w->currentCell.sheet < 0) return 0;
  const uint32_t rows = RowTableOf(g, w->currentCell.sheet);
  if (rows == 0) return 0;
  const int32_t stored = zSizeArray(ctx, rows);
  for (int r = first < 0 ? 0 : first; r <= last && r < w->numScrRows; ++r) {
    const int row = w->scrRowSheetRow[r];
    if (row < 0 || row >= stored) continue;
    const auto columns = static_cast<uint32_t>(zReadArray(ctx, rows, nullptr, row, nullptr));
    if (columns == 0) continue;
    const int32_t length = zSizeArray(ctx, columns);
    for (int c = 0; c < w->numScrCols; ++c) {
      const int column = w->scrColSheetCol[c];
      if (column < 0 || column >= length) continue;
      const auto id = static_cast<uint32_t>(zReadArray(ctx, columns, nullptr, column, nullptr));
      if (id != 0 && (CellPtr(ctx, id)->flags & cellflag::kObsolete) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace gridwork
