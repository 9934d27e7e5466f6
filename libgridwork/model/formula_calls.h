// What the model asks of the formula floor, which stands above it: a put's
// formula registration, array formula and dependents (form_mgr,
// deleteArrayFormula, have_bkptrs), a cell's timer (SSClearCellTimer), the
// recalculation's obsolete marks and queue (ssMakeCellObs,
// ssRemoveCellFromObsList, ssSenseScan, TagArrayObs), the calculation of a
// cell and of the document (CalcCell, ReCalc), and the idle pass's tidying of
// the array formula table and the range hash (shrinkArrayFormulaTable,
// ssCleanUpRngHash). shell/wiring.cpp installs the formula floor's bodies
// at load time: without them no formula is registered or calculated and 0 is
// given.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSCell;
struct SSContext;
struct SSCoord;
struct SSObsList;

struct SSModelFormulaHooks {
  int (*formMgr)(SSContext* ctx, int on, uint32_t id, SSCell* cell, const SSCoord* addr);
  int (*deleteArrayFormula)(SSContext* ctx, uint32_t cellId);
  int (*haveBkptrs)(SSContext* ctx, const SSCell* cell);
  void (*clearCellTimer)(SSContext* ctx, uint32_t cellId);
  void (*makeCellObs)(SSContext* ctx, uint32_t id, int on);
  void (*removeCellFromObsList)(SSContext* ctx, SSObsList* list, uint32_t id);
  void (*senseScan)(SSContext* ctx, uint32_t id);
  void (*tagArrayObs)(SSContext* ctx, uint32_t list);
  int (*calcCell)(SSContext* ctx, uint32_t id, int column, int row, int sheet);
  void (*reCalc)(SSContext* ctx);
  void (*shrinkArrayFormulaTable)(SSContext* ctx);
  void (*cleanUpRngHash)(SSContext* ctx);
};
void SetModelFormulaHooks(const SSModelFormulaHooks& hooks);
const SSModelFormulaHooks& ssModelFormulaHooks();
// Each calls its hook.
int FormulaFormMgr(SSContext* ctx, int on, uint32_t id, SSCell* cell, const SSCoord* addr);
int FormulaDeleteArrayFormula(SSContext* ctx, uint32_t cellId);
int FormulaHaveBkptrs(SSContext* ctx, const SSCell* cell);
void FormulaClearCellTimer(SSContext* ctx, uint32_t cellId);
void FormulaMakeCellObs(SSContext* ctx, uint32_t id, int on);
void FormulaRemoveCellFromObsList(SSContext* ctx, SSObsList* list, uint32_t id);
void FormulaSenseScan(SSContext* ctx, uint32_t id);
void FormulaTagArrayObs(SSContext* ctx, uint32_t list);
int FormulaCalcCell(SSContext* ctx, uint32_t id, int column, int row, int sheet);
void FormulaReCalc(SSContext* ctx);
void FormulaShrinkArrayFormulaTable(SSContext* ctx);
void FormulaCleanUpRngHash(SSContext* ctx);

}  // namespace gridwork
