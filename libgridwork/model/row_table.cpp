// Making plates and rows. A new sheet record gets its row table and its
// default view (the view with the empty name) at once, so every sheet below
// the sheet count has both.
#include "model/row_table.h"

#include <algorithm>
#include <cstring>

#include "host/memory.h"
#include "model/cell_kinds.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

uint32_t newRowTable(SSContext* ctx) { return xMakeArray(ctx, 4, 1, 4096, 4096, 1); }

SSDefaultViewMaker defaultViewMaker = nullptr;

}  // namespace

void SetDefaultViewMaker(SSDefaultViewMaker maker) { defaultViewMaker = maker; }
SSDefaultViewMaker ssDefaultViewMaker() { return defaultViewMaker; }

uint32_t mkplate(SSContext* ctx, int plate) {
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || !ValidPlate(plate)) {
    SS_FAULT(ctx);
    return 0;
  }
  if (g->handles[plate] != 0) return static_cast<uint32_t>(g->handles[plate]);
  if (plate >= kMaxSheets) {
    g->handles[plate] = static_cast<int32_t>(newRowTable(ctx));
    return static_cast<uint32_t>(g->handles[plate]);
  }
  int oldCount = g->sheetCount;
  if (plate + 1 > oldCount) {
    auto* sheets = static_cast<SSPlateRec*>(TaskRealloc(
        OwnerTask(ctx), g->sheets, sizeof(SSPlateRec) * static_cast<size_t>(plate + 1)));
    if (!sheets) return 0;
    g->sheets = sheets;
    for (int n = oldCount; n <= plate; ++n) {
      std::memset(&g->sheets[n], 0, sizeof(SSPlateRec));
      g->sheetCount = n + 1;
      if (g->handles[n] == 0) g->handles[n] = static_cast<int32_t>(newRowTable(ctx));
      if (defaultViewMaker) defaultViewMaker(ctx, n);
    }
    SetFlag(ctx, ctxflag::kSheetsChanged);
  } else {
    // A sheet below the count whose row table went: only the table is missing.
    g->handles[plate] = static_cast<int32_t>(newRowTable(ctx));
  }
  return static_cast<uint32_t>(g->handles[plate]);
}

uint32_t mkrow(SSContext* ctx, int plate, int row, int32_t room) {
  if (row < 0 || row >= kMaxRows) {
    SS_FAULT(ctx);
    return 0;
  }
  uint32_t rows = mkplate(ctx, plate);
  if (rows == 0) return 0;
  int32_t columns =
      static_cast<int32_t>(xMakeArray(ctx, 4, std::clamp(room, 1, kMaxColumns), 1024, 32, 1));
  if (columns == 0) return 0;
  static_cast<zArray*>(ObjPtr(ctx, static_cast<uint32_t>(columns)))->count = 1;
  // Rows are mostly made in order: the plate's table keeps room too.
  if (!zWriteArrayGrowing(ctx, rows, row, &columns)) {
    KillArray(ctx, static_cast<uint32_t>(columns));  // the row table could not grow
    return 0;
  }
  return static_cast<uint32_t>(columns);
}

uint32_t ssGetRowTable(SSContext* ctx, int plate, int row) {
  if (!ctx->docGlobals || !ValidPlate(plate) || row < 0) return 0;
  uint32_t rows = RowTableOf(ctx->docGlobals, plate);
  if (rows == 0) return 0;
  auto* a = static_cast<zArray*>(ObjPtr(ctx, rows));
  if (row >= a->count) return 0;
  int32_t columns;
  std::memcpy(&columns, zElements(a) + 4 * static_cast<int64_t>(row), sizeof columns);
  return static_cast<uint32_t>(columns);
}

}  // namespace gridwork
