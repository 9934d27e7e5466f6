// The formula floor's side of what the model asks of it
// (model/formula_calls.h): installed once at load time, before any context
// exists.
#include "formula/arrays/array_formulas.h"
#include "formula/eval/evaluator.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "formula/recalc/recalc.h"
#include "formula/recalc/timer_list.h"
#include "formula/recalc/volatile_lists.h"
#include "model/formula_calls.h"

namespace gridwork {
namespace {

// Hands the model a table of formula functions for registration, array formulas, timers, obsolete
// marking and recalculation. The comma operator runs SetModelFormulaHooks for its effect and then
// yields true, which gives the constant a value; nothing here reads it, hence maybe_unused. The
// order of dynamic initialization across translation units is not fixed, so another file's static
// initializer cannot count on these hooks being set. Designated initializers must follow the order
// in which the struct declares its fields.
[[maybe_unused]] const bool installed = (SetModelFormulaHooks({
                                             .formMgr = &form_mgr,
                                             .deleteArrayFormula = &deleteArrayFormula,
                                             .haveBkptrs = &have_bkptrs,
                                             .clearCellTimer = &SSClearCellTimer,
                                             .makeCellObs = &ssMakeCellObs,
                                             .removeCellFromObsList = &ssRemoveCellFromObsList,
                                             .senseScan = &ssSenseScan,
                                             .tagArrayObs = &TagArrayObs,
                                             .calcCell = &CalcCell,
                                             .reCalc = &ReCalc,
                                             .shrinkArrayFormulaTable = &shrinkArrayFormulaTable,
                                             .cleanUpRngHash = &ssCleanUpRngHash,
                                         }),
                                         true);

}  // namespace
}  // namespace gridwork
