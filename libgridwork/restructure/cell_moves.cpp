// Moves of cells. The put record is whole; the reference adjustment of moved
// formulas, the formulas set aside and the moves of named ranges come with
// the restructuring commands. Until then these least bodies leave formulas
// and names as they are (a sort keeps every reference as written), which is
// all that sorting, their one caller so far, relies on.
#include "restructure/cell_moves.h"

#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"

namespace gridwork {

void GetPutInfo(SSContext* ctx, uint32_t cellId, int mode, SSPutRecord* out) {
  const SSCell* c = CellPtr(ctx, cellId);
  *out = SSPutRecord{0.0, 0, static_cast<uint16_t>(c->kind), 0, 0};
  const int kind = c->kind;
  if ((CellIsFormula(ctx, kind) && kind != Kind(SSCellKind::kNa)) ||
      kind == Kind(SSCellKind::kMoveTag)) {
    if (mode == 0 || mode == 1) {
      out->value = c->value;
      out->id = c->objId;
      out->kind = ctx->docGlobals->calcMode == 0 && kind == Kind(SSCellKind::kTextNormal)
                      ? static_cast<uint16_t>(kind)
                      : static_cast<uint16_t>(Kind(SSCellKind::kNormal));
      out->flags |= kPutRecalc;
    }
  } else if (kind == Kind(SSCellKind::kConstant) || kind == Kind(SSCellKind::kEmpty) ||
             kind == Kind(SSCellKind::kGorch)) {
    if (mode != 2) out->value = c->value;
  } else if (CellIsText(ctx, kind)) {
    out->id = c->objId;
  }
  if (mode == 0 || mode == 2) out->attr = static_cast<int16_t>(c->attr);
  if (mode == 2)
    *out = SSPutRecord{0.0, 0, static_cast<uint16_t>(Kind(SSCellKind::kEmpty)), 0, out->attr};
}

void setCellStyleForCopy(SSContext* ctx, uint32_t cellId, const SSPutRecord* record) {
  CellPtr(ctx, cellId)->attr = static_cast<uint16_t>(record->attr);
  SetChanged(ctx, cellId, -1);
}

__attribute__((weak)) void MvFixForm(SSContext*, uint32_t, const SSCoord*, const SSRange*,
                                     const SSRange*, const SSRange*) {}

__attribute__((weak)) int UnGorch(SSContext*, uint32_t, SSCoord*, void*) { return 1; }

__attribute__((weak)) int Mv1Names(SSContext*, const SSRange*, const SSRange*, const SSRange*) {
  return 1;
}

__attribute__((weak)) int Mv2Names(SSContext*, const SSRange*, const SSRange*) { return 1; }

__attribute__((weak)) int Mv2RNames(SSContext*, const SSRange*, const SSRange*, int) { return 1; }

}  // namespace gridwork
