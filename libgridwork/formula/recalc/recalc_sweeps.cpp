// The full sweeps: every cell of sheets 0-255 in sheet, row, column order
// (or sheet, column, row), recording the used area as they go. Row and
// column order compute every formula each sweep, so forward references see
// the previous sweep's value and settle over the iteration count.
#include <algorithm>

#include "formula/eval/evaluator.h"
#include "formula/eval/fp_recovery.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/recalc.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// The used area seen by one sweep.
struct Seen {
  int32_t row = 0;
  int16_t column = 0;
  int16_t sheet = 0;
  bool any = false;
};

// Row and column are maxima over all sheets, while the sheet is simply the last one noted, which
// is the highest because the sweeps go upwards. Cells at row 4, column 2 of sheet 0 and row 1,
// column 7 of sheet 3 give row 4, column 7, sheet 3.
void note(Seen& s, int row, int column, int sheet) {
  s.row = std::max(s.row, static_cast<int32_t>(row));
  s.column = std::max(s.column, static_cast<int16_t>(column));
  s.sheet = static_cast<int16_t>(sheet);
  s.any = true;
}

// A sweep that saw no cell sets the last row and column to 0. The highest sheet keeps its former
// value unless a sheet above 0 was seen.
void store(SSDocGlobals* g, const Seen& s) {
  g->lastColumn = s.column;
  g->lastRow = s.row;
  if (s.any && s.sheet != 0) g->highestSheet = s.sheet;
}

// A count of 0 or less still gives one pass, so a sweep computes each formula at least once.
int iterations(const SSDocGlobals* g) { return std::max<int>(1, g->iterationCount); }

// Calls fn(id, row, column) for each existing cell of the sheet by rows.
// Tables are read again per row: computing may grow them.
template <typename Fn>
void byRows(SSContext* ctx, int sheet, Fn fn) {
  const uint32_t rows = RowTableOf(ctx->docGlobals, sheet);
  if (rows == 0) return;
  for (int32_t row = 0; row < zSizeArray(ctx, rows); ++row) {
    const auto cols = static_cast<uint32_t>(zReadArray(ctx, rows, nullptr, row, nullptr));
    if (cols == 0) continue;
    for (int32_t col = 0; col < zSizeArray(ctx, cols); ++col) {
      const auto id = static_cast<uint32_t>(zReadArray(ctx, cols, nullptr, col, nullptr));
      if (id != 0) fn(id, row, col);
    }
  }
}

}  // namespace

void ss_norm_calc(SSContext* ctx) {
  const SSFpCalcArm armed(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  Seen seen;
  for (int sheet = 0; sheet < kMaxSheets; ++sheet)
    byRows(ctx, sheet, [&](uint32_t id, int row, int col) {
      SSCell* c = CellPtr(ctx, id);
      // Noted before the test for empty cells, so here they count towards the used area; RowCalc
      // and ColCalc leave them out.
      note(seen, row, col, sheet);
      if (c->kind == Kind(SSCellKind::kEmpty)) return;
      if ((c->flags & cellflag::kObsolete) || forceCalc(ctx, id))
        CalcCell(ctx, id, col, row, sheet);
    });
  store(g, seen);
}

void RowCalc(SSContext* ctx) {
  const SSFpCalcArm armed(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  Seen seen;
  for (int sheet = 0; sheet < kMaxSheets; ++sheet) {
    if (RowTableOf(g, sheet) == 0) continue;
    // All passes of one sheet finish before the next sheet starts. If the first row refers to the
    // second and the second to the third, pass 1 settles the third, pass 2 the second and pass 3
    // the first, so such a chain needs a count of 3.
    for (int pass = iterations(g); pass > 0; --pass)
      byRows(ctx, sheet, [&](uint32_t id, int row, int col) {
        const SSCell* c = CellPtr(ctx, id);
        if (c->kind == Kind(SSCellKind::kEmpty)) return;
        note(seen, row, col, sheet);
        if (CellIsFormula(ctx, c->kind)) CalcCell(ctx, id, col, row, sheet);
      });
  }
  store(g, seen);
}

void ColCalc(SSContext* ctx) {
  const SSFpCalcArm armed(ctx);
  SSDocGlobals* g = ctx->docGlobals;
  Seen seen;
  for (int sheet = 0; sheet < kMaxSheets; ++sheet) {
    const uint32_t rows = RowTableOf(g, sheet);
    if (rows == 0) continue;
    for (int pass = iterations(g); pass > 0; --pass) {
      // The bound is the used area recorded before this sweep, since store runs only at the end.
      // It is read again for each pass, so a column added by a computation that raises lastColumn
      // is visited from the next pass on.
      const int lastColumn = g->lastColumn;
      for (int col = 0; col <= lastColumn; ++col) {
        for (int32_t row = 0; row < zSizeArray(ctx, rows); ++row) {
          const auto cols = static_cast<uint32_t>(zReadArray(ctx, rows, nullptr, row, nullptr));
          if (cols == 0) continue;
          const auto id = static_cast<uint32_t>(zReadArray(ctx, cols, nullptr, col, nullptr));
          if (id == 0) continue;
          const SSCell* c = CellPtr(ctx, id);
          if (c->kind == Kind(SSCellKind::kEmpty)) continue;
          note(seen, row, col, sheet);
          if (CellIsFormula(ctx, c->kind)) CalcCell(ctx, id, col, row, sheet);
        }
      }
    }
  }
  store(g, seen);
}

int ObsTag(SSContext* ctx, uint32_t id, const SSCoord* addr, void*) {
  if (!CellIsFormula(ctx, CellPtr(ctx, id)->kind)) return 1;
  // Marking the cell alone notifies no chart or name; the sense scan follows the dependents and
  // calls their hooks. Formulas on other sheets need no scan here, because ObsTagAll marks each of
  // them itself.
  if (addr->sheet == kChartPlate) ssSenseScan(ctx, id);
  ssMakeCellObs(ctx, id, 1);
  return 1;
}

void ObsTagAll(SSContext* ctx) {
  // Runs to kPlateLimit, past the kMaxSheets bound of the calculating sweeps, so formulas on the
  // special sheets are marked too.
  for (int sheet = 0; sheet < kPlateLimit; ++sheet)
    byRows(ctx, sheet, [&](uint32_t id, int row, int col) {
      const SSCoord at{row, static_cast<int16_t>(col), static_cast<int16_t>(sheet)};
      ObsTag(ctx, id, &at, nullptr);
    });
}

}  // namespace gridwork
