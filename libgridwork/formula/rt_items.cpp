// Unsubscribing real-time items (see the header).
#include "formula/rt_items.h"

#include <cstring>

#include "formula/recalc/formula_cells.h"
#include "host/interpreter.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {

// Only the row of addr is used. Each early return leaves the status cell's state unchanged and
// calls no macro.
void SSRealTimeUnregisterRange(SSContext* ctx, const SSCoord* addr) {
  const uint32_t key = GetCell(ctx, 1, addr->row, kRtPlate);
  if (key == 0 || CellPtr(ctx, key)->value == kRtRequestAgain) return;
  const SSCell* k = CellPtr(ctx, key);
  if (!CellIsText(ctx, k->kind)) return;
  // What follows the first star is sent as the item; for "topic*key" that is "key".
  const char* star = std::strchr(SharedText(ctx, static_cast<uint32_t>(k->objId)), '*');
  const uint32_t status = GetCell(ctx, 0, addr->row, kRtPlate);
  if (star == nullptr || status == 0) return;
  // The state chooses the macro, so it must be read before it is overwritten with -1 at the end.
  const char* macro =
      CellPtr(ctx, status)->value == kRtContributed ? "ss_rt_uncontrib$" : "ss_rt_unregister$";
  MoxData item = WqMakeStrData(-1, star + 1);
  MoxData row = WqMakeIntData(addr->row);
  MoxCallByName(macro, nullptr, 2, item, row);
  WqFreeData(item);
  WqFreeData(row);
  CellPtr(ctx, status)->value = kRtRequestAgain;
}

void UnRegisterThisRealTimeItem(SSContext* ctx, uint32_t id, int32_t row) {
  const uint32_t item = GetCell(ctx, 0, row, kRtPlate);
  // An item that this formula does not use is left alone, so an item without dependents is not
  // unregistered again on behalf of a stranger.
  if (item == 0 || !check_for_bkptr(ctx, item, id)) return;
  // The removal comes before the test for remaining dependents; otherwise the formula itself would
  // keep the item subscribed.
  rem_bkptr(ctx, item, id);
  if (!have_bkptrs(ctx, CellPtr(ctx, item))) {
    const SSCoord at{row, 0, static_cast<int16_t>(kRtPlate)};
    SSRealTimeUnregisterRange(ctx, &at);
  }
}

void RemoveMyRealTimeBackptrs(SSContext* ctx, uint32_t id) {
  for (int32_t row = 1; row < kMaxRows; ++row) {
    // The first row without a row table ends the walk, which relies on item rows being contiguous.
    if (ssGetRowTable(ctx, kRtPlate, row) == 0) break;
    UnRegisterThisRealTimeItem(ctx, id, row);
  }
}

}  // namespace gridwork
