// The cell store read in place, for the readers that visit many cells (the
// evaluator, the list functions' range walk): the row table and the row's
// column table are read directly from the object heap, with the same answers
// as GetCell. The tables may move whenever a cell is stored or computed, so a
// caller keeps no table pointer across anything that can do either.
#pragma once

#include <cstdint>
#include <cstring>

#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/ss_context.h"
#include "model/zarray.h"
#include "state/cell.h"

namespace gridwork {

// Element i of a row or column table (id lists); 0 past its end.
inline uint32_t ssTableSlot(const SSContext* ctx, uint32_t table, int32_t i) {
  const auto* a = static_cast<const zArray*>(ObjPtr(ctx, table));
  if (i >= a->count) return 0;
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(a + 1) + 4 * static_cast<int64_t>(i), 4);
  return static_cast<uint32_t>(v);
}

// The cell at an address, 0 when none (GetCell's answers).
inline uint32_t ssCellAt(const SSContext* ctx, int column, int row, int plate) {
  const SSDocGlobals* g = ctx->docGlobals;
  if (!g || !ValidPlate(plate) || row < 0 || column < 0) return 0;
  const uint32_t rows = RowTableOf(g, plate);
  if (rows == 0) return 0;
  const uint32_t cols = ssTableSlot(ctx, rows, row);
  return cols == 0 ? 0 : ssTableSlot(ctx, cols, column);
}

}  // namespace gridwork
