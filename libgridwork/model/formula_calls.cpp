// The formula floor's hooks for the model (formula_calls.h).
#include "model/formula_calls.h"

namespace gridwork {
namespace {
// Value-initialised, so every slot starts null. The wrappers below test their slot on each call,
// which lets the model call them before anything is installed.
SSModelFormulaHooks formula{};
}  // namespace

// Copies the whole struct: the caller's need not outlive the call, and a slot left null in it
// clears the body installed before.
void SetModelFormulaHooks(const SSModelFormulaHooks& hooks) { formula = hooks; }
// Refers to the live table, so a later SetModelFormulaHooks shows through a reference already
// held.
const SSModelFormulaHooks& ssModelFormulaHooks() { return formula; }

int FormulaFormMgr(SSContext* ctx, int on, uint32_t id, SSCell* cell, const SSCoord* addr) {
  return formula.formMgr ? formula.formMgr(ctx, on, id, cell, addr) : 0;
}

int FormulaDeleteArrayFormula(SSContext* ctx, uint32_t cellId) {
  return formula.deleteArrayFormula ? formula.deleteArrayFormula(ctx, cellId) : 0;
}

int FormulaHaveBkptrs(SSContext* ctx, const SSCell* cell) {
  return formula.haveBkptrs ? formula.haveBkptrs(ctx, cell) : 0;
}

void FormulaClearCellTimer(SSContext* ctx, uint32_t cellId) {
  if (formula.clearCellTimer) formula.clearCellTimer(ctx, cellId);
}

void FormulaMakeCellObs(SSContext* ctx, uint32_t id, int on) {
  if (formula.makeCellObs) formula.makeCellObs(ctx, id, on);
}

void FormulaRemoveCellFromObsList(SSContext* ctx, SSObsList* list, uint32_t id) {
  if (formula.removeCellFromObsList) formula.removeCellFromObsList(ctx, list, id);
}

void FormulaSenseScan(SSContext* ctx, uint32_t id) {
  if (formula.senseScan) formula.senseScan(ctx, id);
}

void FormulaTagArrayObs(SSContext* ctx, uint32_t list) {
  if (formula.tagArrayObs) formula.tagArrayObs(ctx, list);
}

int FormulaCalcCell(SSContext* ctx, uint32_t id, int column, int row, int sheet) {
  return formula.calcCell ? formula.calcCell(ctx, id, column, row, sheet) : 0;
}

void FormulaReCalc(SSContext* ctx) {
  if (formula.reCalc) formula.reCalc(ctx);
}

// Janitor clears tableNeedsShrink once this returns, whether or not a slot was filled.
void FormulaShrinkArrayFormulaTable(SSContext* ctx) {
  if (formula.shrinkArrayFormulaTable) formula.shrinkArrayFormulaTable(ctx);
}

// Runs at the end of every Janitor pass, with no flag tested first and after any shrinking of the
// array formula table.
void FormulaCleanUpRngHash(SSContext* ctx) {
  if (formula.cleanUpRngHash) formula.cleanUpRngHash(ctx);
}

}  // namespace gridwork
