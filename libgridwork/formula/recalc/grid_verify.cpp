// The consistency check of the dependency grid against the formulas: what
// each formula's registration put in the grid must be there. A range
// reference has a record listing the formula, entered in every block of its
// range; a name's record lists the formula, and the range a relative name
// resolves to at the formula's cell is registered like a range reference,
// while an absolute defined name's own record sits in the blocks of its
// range; a cell reference is among the referenced cell's dependents. Only
// what registration enters is checked: references it passes over (outside
// the grid, the cell a what-if function changes, a cell's reference to
// itself) are passed over here.
#include <cstring>

#include "formula/compiler/ref_parse.h"
#include "formula/names/named_ranges.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/formula_tokens.h"
#include "model/object_heap.h"
#include "model/shared_formulas.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

constexpr int16_t kRoleChangedCell = 2;

bool InGrid(const SSRange& r) {
  return r.firstColumn >= 0 && r.lastColumn < kMaxColumns && r.firstRow >= 0 &&
         r.lastRow < kMaxRows && r.firstSheet >= 0 && r.lastSheet < kMaxSheets;
}

bool InGrid(const SSCoord& a) {
  return a.column >= 0 && a.column < kMaxColumns && a.row >= 0 && a.row < kMaxRows &&
         a.sheet >= 0 && a.sheet < kPlateLimit;
}

}  // namespace

int ssVfyRangeGridCellPtrs(SSContext* ctx, uint32_t cell, const SSRange* range) {
  const SSGridRangeRec* rec = ssGetAddRngToRngBlocks(ctx, range, 0, nullptr);
  if (!rec || !ssRngEntryHasBkPtr(ctx, rec, cell)) {
    SS_FAULT(ctx);
    return 1;
  }
  return ssVfyGridCellPtrs(ctx, range, rec);
}

int ssVfyNameGridCellPtrs(SSContext* ctx, uint32_t cell, uint32_t nameId, const SSCoord* addr) {
  const SSNameEntry* e = NameEntry(ctx, nameId);
  if (!e) return 1;
  if (!ssNameHasBackPtr(ctx, nameId, cell)) SS_FAULT(ctx);
  if (e->flags & nameflag::kUndefined) return 1;
  SSRange r{};
  getRngFromNameP(ctx, e, &r, *addr);
  if (e->flags & nameflag::kRelative) {
    if (InGrid(r)) ssVfyRangeGridCellPtrs(ctx, cell, &r);
    return 1;
  }
  const SSGridNameRec* rec = ssGetNameHashBlock(ctx, e->name);
  if (!rec) {
    SS_FAULT(ctx);
    return 1;
  }
  return ssVfyGridCellPtrs(ctx, &r, &rec->entry);
}

int ssVfyFormRanges(SSContext* ctx, uint32_t cell, const SSCoord* addr) {
  const SSCell* c = CellPtr(ctx, cell);
  const auto fid = static_cast<uint32_t>(c->objId);
  const SSFormulaObj* f = fid ? FormulaObj(ctx, fid) : nullptr;
  if (!f || addr->sheet == kSortPlate) return 1;
  const int32_t size = getObjSize(ctx, fid);
  const auto* base = reinterpret_cast<const uint8_t*>(f);
  for (int32_t at = static_cast<int32_t>(sizeof(SSFormulaObj)); at + 4 <= size;) {
    int16_t type;
    std::memcpy(&type, base + at, sizeof type);
    const int step = TokenStep(type);
    if (type == int16_t(SSTokenType::kMarker) || type == int16_t(SSTokenType::kEnd)) break;
    if (step == 0 || at + step > size) {
      SS_FAULT(ctx);
      break;
    }
    const uint8_t* tok = base + at;
    switch (static_cast<SSTokenType>(type)) {
      case SSTokenType::kRange: {
        const auto t = TokLoad<SSRangeRefTok>(tok);
        SSRange r{};
        RngFromRef(ctx, &r, &t, addr);
        if (InGrid(r)) ssVfyRangeGridCellPtrs(ctx, cell, &r);
        break;
      }
      case SSTokenType::kRangeName: {
        const auto t = TokLoad<SSNameTok>(tok);
        ssVfyNameGridCellPtrs(ctx, cell, static_cast<uint32_t>(t.nameId), addr);
        break;
      }
      case SSTokenType::kCellRef: {
        const auto t = TokLoad<SSCellRefTok>(tok);
        if (t.byRef == kRoleChangedCell) break;
        SSCoord a{};
        CoordFromRef(ctx, &a, &t, addr);
        if (!InGrid(a)) break;
        const uint32_t target = GetCell(ctx, a.column, a.row, a.sheet);
        // A cell does not list itself (registration passes over a self
        // reference).
        if (target == cell) break;
        if (target == 0 || !check_for_bkptr(ctx, target, cell)) SS_FAULT(ctx);
        break;
      }
      default:
        break;
    }
    at += step;
  }
  return 1;
}

void ssVfyRangeHash(SSContext* ctx) {
  ssSortGridMap(ctx);
  // Every cell of every plate with a row table, row by row.
  for (int sheet = 0; sheet < kPlateLimit; ++sheet) {
    const uint32_t rows = RowTableOf(ctx->docGlobals, sheet);
    if (rows == 0) continue;
    for (int32_t row = 0; row < zSizeArray(ctx, rows); ++row) {
      const auto cols = static_cast<uint32_t>(zReadArray(ctx, rows, nullptr, row, nullptr));
      for (int32_t col = 0; cols != 0 && col < zSizeArray(ctx, cols); ++col) {
        const auto id = static_cast<uint32_t>(zReadArray(ctx, cols, nullptr, col, nullptr));
        if (id == 0 || CellPtr(ctx, id)->kind >= Kind(SSCellKind::kConstant)) continue;
        const SSCoord at{row, static_cast<int16_t>(col), static_cast<int16_t>(sheet)};
        ssVfyFormRanges(ctx, id, &at);
      }
    }
  }
}

}  // namespace gridwork
