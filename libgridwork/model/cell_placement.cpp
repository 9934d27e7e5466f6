// Cell placement for the native file reader. Unlike PutCell it journals
// nothing, runs no hook and computes nothing: the reader rebuilds the
// dependencies after all cells are in. The address is checked in full
// (plate and negative values too), and at the object limit the cell is
// refused with the limit's message while the load goes on.
#include "model/cell_placement.h"

#include <algorithm>

#include "host/texts.h"
#include "model/cell_kinds.h"
#include "model/cell_lookup.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/formula_calls.h"
#include "model/object_heap.h"
#include "model/row_table.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// The reader's limit leaves room for the objects of the document's lists.
constexpr uint32_t kLoadObjectLimit = 64000200;

void raise16(uint16_t& field, int v) {
  if (v > field) field = static_cast<uint16_t>(v);
}

}  // namespace

bool ssAtLoadObjectLimit(const SSContext* ctx) { return objNumObjs(ctx) >= kLoadObjectLimit; }

uint32_t AsciiLoadPutCell(SSContext* ctx, const SSCoord* addr, int kind, int arrayIndex,
                          int32_t objId, double value, int recalc) {
  ssNoteCellsChanged(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  if (!g || !addr || addr->column < 0 || addr->column >= kMaxColumns || addr->row < 0 ||
      addr->row >= kMaxRows || !ValidPlate(addr->sheet)) {
    ctx->loadErrorCell = -1;
    return 0;
  }
  const int plate = addr->sheet, row = addr->row, column = addr->column;
  if (ssAtLoadObjectLimit(ctx)) {
    WqErrorMessage(ctx->curWin ? ctx->curWin->hostWindow : 0, 0, nullptr, kObjectLimitMessage);
    ctx->loadErrorCell = -1;
    return 0;
  }
  uint32_t columns = ssGetRowTable(ctx, plate, row);
  if (columns == 0) {
    // A file's rows are mostly alike: a new row gets room for as many cells
    // as the row above holds, so filling it seldom resizes its table.
    const uint32_t above = row > 0 ? ssGetRowTable(ctx, plate, row - 1) : 0;
    const int32_t room = above != 0 ? zSizeArray(ctx, above) : 0;
    columns = mkrow(ctx, plate, row, std::max({room, column + 1, 4}));
  }
  if (columns == 0) {
    ctx->loadErrorCell = -1;
    return 0;
  }
  uint32_t id = ssTableSlot(ctx, columns, column);
  if (id == 0) {
    id = objPoolAlloc(ctx, 32, uint16_t(OMType::kCell), ctx->cellPool);
    if (id == 0) {
      ctx->loadErrorCell = -1;
      return 0;
    }
    int32_t entry = static_cast<int32_t>(id);
    if (!zWriteArrayGrowing(ctx, columns, column, &entry)) {
      objPoolFree(ctx, id, ctx->cellPool);
      ctx->loadErrorCell = -1;
      return 0;
    }
    CellPtr(ctx, id)->flags = cellflag::kInlineDependent;
    if (plate < kMaxSheets && plate < g->sheetCount) g->sheets[plate].cellCount++;
  }
  ssTakeEmptyCellSlot(ctx, addr);

  SSCell* cell = CellPtr(ctx, id);
  SetCellAddr(cell, *addr);
  SetChangedInRow(ctx, id, -1, columns);
  cell->kind = static_cast<int16_t>(kind);
  cell->arrayForm = static_cast<uint16_t>(arrayIndex);
  if (!CellIsFormula(ctx, kind) && arrayIndex > 0) cell->flags |= cellflag::kArrayPending;
  cell->attr = ctx->defAttrDex;

  if (CellIsText(ctx, kind)) {
    cell->objId = static_cast<int32_t>(strcopy(ctx, static_cast<uint32_t>(objId)));
    cell->value = 0.0;
  } else if (CellIsFormula(ctx, kind)) {
    form_in_use(ctx, static_cast<uint32_t>(objId));
    cell->objId = objId;
    cell->value = value;
    if (kind == Kind(SSCellKind::kTextNormal) && value != 0.0)
      strcopy(ctx, static_cast<uint32_t>(value));
  } else {
    cell->value = value;
  }

  g->cellPlaced = 1;
  SetFlag(ctx, ctxflag::kScrollThumbsStale);
  if (recalc) SetFlag(ctx, ctxflag::kLoadNeedsRecalc);
  FormulaMakeCellObs(ctx, id, recalc);

  if (plate < kMaxSheets) {
    if (plate > g->highestSheet) g->highestSheet = static_cast<int16_t>(plate);
    if (row > g->lastRow) g->lastRow = row;
    if (column > g->lastColumn) g->lastColumn = static_cast<int16_t>(column);
    if (plate < g->sheetCount) {
      raise16(g->sheets[plate].lastRow, row);
      raise16(g->sheets[plate].lastColumn, column);
    }
  }

  cell->flags |= cellflag::kTagged;
  if (g->calcMode == 1 && !(g->options & docopt::kRtNoAutoSubscribe) && recalc &&
      kind == Kind(SSCellKind::kNormal) && !ctx->file.loadingFlags[0] && !ctx->file.loadingFlags[1])
    cell->flags |= cellflag::kRepaintAfterCalc;
  return id;
}

}  // namespace gridwork
