// The formula registry and the dependents of cells. Until formulas are
// compiled no formula holds a reference, so registering records nothing and
// unregistering only gives the formula back; the dependents lists are read
// as the cells keep them.
#include "formula/formula_cells.h"

#include "model/cell_kinds.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

void form_mgr(SSContext* ctx, int on, uint32_t, SSCell* cell, const SSCoord*) {
  if (on || cell->objId == 0) return;
  formfree(ctx, static_cast<uint32_t>(cell->objId));
  cell->objId = 0;
}

int32_t GetBkptr(SSContext* ctx, const SSCell* cell, int i) {
  if (cell->flags & cellflag::kInlineDependent) return i == 0 ? cell->bkptr : 0;
  if (cell->bkptr == 0) return 0;
  return zReadArray(ctx, static_cast<uint32_t>(cell->bkptr), nullptr, i, nullptr);
}

int have_bkptrs(SSContext* ctx, const SSCell* cell) {
  for (int i = 0;; ++i) {
    int32_t d = GetBkptr(ctx, cell, i);
    if (d == 0) return 0;
    if (d != -1) return 1;
  }
}

}  // namespace gridwork
