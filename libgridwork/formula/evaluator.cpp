// The evaluator. Until formulas are compiled there is nothing to run: a cell
// asked for is brought up to date by clearing its obsolete and tagged flags,
// which is where every computation starts.
#include "formula/evaluator.h"

#include "formula/dependency_grid.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/ss_context.h"

namespace gridwork {

int CalcCell(SSContext* ctx, uint32_t id, int, int, int) {
  ssMakeCellObs(ctx, id, 0);
  CellPtr(ctx, id)->flags &= ~cellflag::kTagged;
  return 0;
}

}  // namespace gridwork
