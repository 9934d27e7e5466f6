// Marking the formulas of a volatile-function list obsolete.
#include "formula/recalc/volatile_lists.h"

#include "formula/recalc/dependency_grid.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

// The size is read once and the list is walked from its last entry down. An id that is not a valid
// formula cell raises a fault and is passed over, so one bad entry does not keep the others from
// being marked.
void TagArrayObs(SSContext* ctx, uint32_t list) {
  for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i) {
    uint32_t id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (!IsValidObj(ctx, id) || !CellIsFormula(ctx, ObjType(ctx, id))) {
      SS_FAULT(ctx);
      continue;
    }
    ssMakeCellObs(ctx, id, 1);
    ssSenseScan(ctx, id);
  }
}

// Unlike TagArrayObs, an invalid id or a cell of another kind is passed over without a fault.
void TagArrayErrorsObs(SSContext* ctx, uint32_t list) {
  constexpr int kShownError = 104, kShownUnknownName = 109;
  for (int32_t i = zSizeArray(ctx, list) - 1; i >= 0; --i) {
    uint32_t id = static_cast<uint32_t>(zReadArray(ctx, list, nullptr, i, nullptr));
    if (!IsValidObj(ctx, id)) continue;
    const int kind = ObjType(ctx, id);
    if (kind != kShownError && kind != kShownUnknownName) continue;
    ssMakeCellObs(ctx, id, 1);
    ssSenseScan(ctx, id);
  }
}

}  // namespace gridwork
