// The what-if evaluation behind PREDICT and the data tables (see the
// header). A formatted empty input cell takes its trial value as a number
// cell, so that the formula reads the value; the restore slot gives the
// empty cell back.
#include "formula/whatif/what_if.h"

#include "formula/eval/evaluator.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/whatif/restore_slots.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// The special value that a formula state stands for.
double stateValue(int kind) {
  switch (kind) {
    case kStateNa:
      return sSPLNA;
    case kStatePending:
      return sSPLPEND;
    case kStateCircular:
      return sSPLCIRC;
    case kStateDiv0:
      return sSPLDIV0;
    case kStateName:
      return sSPLNAME;
    case kStateNum:
      return sSPLNUM;
    case kStateType:
      return sSPLTYPE;
    case kStateRef:
      return sSPLREF;
    case kStateArgs:
      return sSPLARGS;
    case kStateFail:
      return sSPLFAIL;
    case kStateDb1:
      return sSPLDB1;
    case kStateDb2:
      return sSPLDB2;
    case kStateDb3:
      return sSPLDB3;
    // kStateError has no case of its own and lands here.
    default:
      return sSPLERROR;
  }
}

// Numbers, error states and empty cells can take a trial number; texts and text results are
// refused. The range test relies on the numbering from kStateDiv0 to kStateDb3.
bool usableInput(int kind) {
  return kind == kStateNumber || kind == kStateError || kind == kStateNa || kind == kStatePending ||
         (kind >= kStateDiv0 && kind <= kStateDb3) || kind == Kind(SSCellKind::kConstant) ||
         kind == Kind(SSCellKind::kEmpty);
}

}  // namespace

int WhatIf(SSContext* ctx, double* out, uint32_t formula, const SSCoord* formulaAddr, int count,
           SSWhatIfPair* pairs) {
  *out = sSPLERROR;
  // Refused before a slot is taken, so there is nothing to give back.
  if (!ssWhatIfRunAllowed(ctx)) return kStateError;
  const int slot = ssBeginWhatIfRun(ctx);
  int answer = kStateError;
  bool usable = true;
  for (int i = 0; i < count && usable; ++i) {
    SSWhatIfPair& p = pairs[i];
    const uint32_t id = GetCell(ctx, p.column, p.row, p.sheet);
    if (id == 0) {
      // No early return here: inputs changed by earlier pairs still have to be restored by
      // ssEndWhatIfRun.
      usable = false;
      break;
    }
    p.cellId = static_cast<int32_t>(id);
    SSCell* c = CellPtr(ctx, id);
    p.kind = c->kind;
    while (CellPtr(ctx, id)->flags & cellflag::kObsolete)
      ssCalcCellNested(ctx, id, p.column, p.row, p.sheet);
    c = CellPtr(ctx, id);
    if (c->kind == kStateObsolete) SS_FAULT(ctx);
    if (!usableInput(c->kind)) {
      usable = false;
      break;
    }
    // Saved after the recalculation but before the first change, so the restore gives back the
    // up-to-date state.
    AddBksRecord(ctx, id, slot);
    // A number that already equals the trial value, such as 5 replaced by 5, needs no scan of its
    // dependents.
    bool changed = c->value != p.value;
    // An input formula that held an error becomes a number state, so that its readers see the
    // trial value instead of the error. p.kind dates from before the recalculation.
    if (CellIsFormula(ctx, c->kind) && p.kind != kStateNumber) {
      SetType(ctx, id, kStateNumber, 1);
      changed = true;
    }
    if (changed) {
      const SSCoord at{p.row, p.column, p.sheet};
      ssStoreBksVals(ctx, formula, id, &at);
      // Set before the scan, because walks over the dependents stop at this cell.
      ssSetWhatIfTarget(ctx, slot, formula);
      ssSenseScan(ctx, id);
    }
    c = CellPtr(ctx, id);
    p.cell = c;
    if (c->kind == Kind(SSCellKind::kEmpty)) c->kind = Kind(SSCellKind::kConstant);
    c->value = p.value;
  }
  if (usable) {
    // Computed once, after every input holds its trial value, so that the inputs act together.
    ssCalcCellNested(ctx, formula, formulaAddr->column, formulaAddr->row, formulaAddr->sheet);
    const SSCell* f = CellPtr(ctx, formula);
    // A kind that neither branch takes, such as a text result, leaves kStateError and sSPLERROR as
    // the answer.
    if (f->kind == kStateNumber || f->kind == Kind(SSCellKind::kConstant) ||
        f->kind == Kind(SSCellKind::kEmpty)) {
      *out = f->value;
      answer = f->kind;
    } else if (f->kind >= kStateNa && f->kind <= kStateDb3) {
      *out = stateValue(f->kind);
      answer = f->kind;
    }
  }
  // Must follow the reading of the result, since the restore undoes the trial state.
  ssEndWhatIfRun(ctx, slot);
  return answer;
}

}  // namespace gridwork
