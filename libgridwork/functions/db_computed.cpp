// Computed conditions: a formula under a criteria heading that names no
// field. It must refer to the database (its references read relative to
// the criteria cell) and anything else it reads only absolutely; it is then
// evaluated once per record as if it stood that many rows below its own
// place, and a record stays when the result is a number other than 0. The
// cell gets its own value and kind back afterwards.
#include "formula/eval/evaluator.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "functions/db_criteria.h"
#include "functions/db_criteria_internal.h"
#include "model/cell_store.h"
#include "model/formula_tokens.h"
#include "model/object_heap.h"
#include "model/shared_formulas.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork::dbcrit {
namespace {

bool RangeInside(const SSRange& r, const SSRange& db) {
  return ssGridCoordInRng(&db, r.firstRow, r.firstColumn, r.firstSheet) &&
         ssGridCoordInRng(&db, r.lastRow, r.lastColumn, r.lastSheet);
}

// 0 when the formula refers to the database and to nothing else relatively,
// else the error code.
int32_t CheckReferences(SSContext* ctx, uint32_t formulaId, const SSCoord& at, const SSRange& db) {
  const SSFormulaObj* f = formulaId ? FormulaObj(ctx, formulaId) : nullptr;
  if (f == nullptr) return dberr::kNoInsideRef;
  const auto* base = reinterpret_cast<const uint8_t*>(f);
  const int32_t size = getObjSize(ctx, formulaId);
  bool inside = false;
  for (int32_t offset = static_cast<int32_t>(sizeof(SSFormulaObj)); offset + 4 <= size;) {
    const auto type = static_cast<SSTokenType>(TokLoad<SSToken>(base + offset).type);
    const int step = TokenStep(static_cast<int>(type));
    if (type == SSTokenType::kMarker || type == SSTokenType::kEnd || step == 0 ||
        offset + step > size)
      break;
    if (type == SSTokenType::kCellRef) {
      const auto t = TokLoad<SSCellRefTok>(base + offset);
      SSCoord c{};
      CoordFromRef(ctx, &c, &t, &at);
      if (ssGridCoordInRng(&db, c.row, c.column, c.sheet))
        inside = true;
      else if (!t.columnAbs || !t.rowAbs)
        return dberr::kOutsideRef;
    } else if (type == SSTokenType::kRange) {
      const auto t = TokLoad<SSRangeRefTok>(base + offset);
      SSRange r{};
      RngFromRef(ctx, &r, &t, &at);
      const int16_t* w = t.words;  // flags: 3 and 9 columns, 4 and 10 rows
      if (RangeInside(r, db))
        inside = true;
      else if (!w[3] || !w[4] || !w[9] || !w[10])
        return dberr::kOutsideRef;
    }
    offset += step;
  }
  return inside ? 0 : dberr::kNoInsideRef;
}

// Computes the formula cell as if it stood at the row; its value when it
// gives a number.
bool ComputeAt(SSContext* ctx, uint32_t id, const SSCoord& at, int32_t row, double* value) {
  ssMakeCellObs(ctx, id, 1);
  SetType(ctx, id, kStateNumber, 1);
  ComputeCell(ctx, id, at.column, row, at.sheet);
  const SSCell* cell = CellPtr(ctx, id);
  *value = cell->value;
  return cell->kind == kStateNumber && ssIsNumber(cell->value);
}

}  // namespace

int32_t GetFormRowList(Selection& s, uint32_t id, const SSCoord& at) {
  SSContext* ctx = s.ctx;
  if (const int32_t err =
          CheckReferences(ctx, static_cast<uint32_t>(CellPtr(ctx, id)->objId), at, s.db))
    return err;
  double own = 0.0;
  if (!ComputeAt(ctx, id, at, at.row, &own)) {
    for (int32_t i = 0; i < s.dataRows; ++i) s.working[i] = kExcluded;
    return dberr::kNotNumeric;
  }
  for (int32_t i = 0; i < s.dataRows; ++i) {
    if (s.working[i] == kExcluded) continue;
    double v = 0.0;
    if (!ComputeAt(ctx, id, at, at.row + i, &v) || v == 0.0) s.working[i] = kExcluded;
  }
  // The cell shows its own value again.
  SetType(ctx, id, kStateNumber, 1);
  CellPtr(ctx, id)->value = own;
  return 0;
}

}  // namespace gridwork::dbcrit
