// Least body until the charts' own labels land: the cell's text unbroken.
#include "objects/chart_labels.h"

#include <cstdint>

#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"

namespace gridwork {

__attribute__((weak)) std::string ssGetWrapTextForBg(SSContext* ctx, uint32_t cell, int32_t, int) {
  const SSCell* c = CellPtr(ctx, cell);
  uint32_t text = 0;
  if (c->kind == 201) text = static_cast<uint32_t>(c->objId);
  if (c->kind == 101) text = static_cast<uint32_t>(static_cast<int64_t>(c->value));
  const char* s = text != 0 ? SharedText(ctx, text) : nullptr;
  return s != nullptr ? s : "";
}

}  // namespace gridwork
