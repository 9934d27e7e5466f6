// Rewriting the sorted rows (or columns): every position of the range is
// copied in the sorted order to the scratch sheet 259, then back onto the
// range, values, formulas and formats alike; an empty position keeps the
// format it had from its row and column. The range was journalled before,
// so the copies are not; the formulas copied back are adjusted for the sort.
#include <cstring>

#include "display/formats/cell_formats.h"
#include "formula/sort_range.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/ss_context.h"
#include "restructure/cell_moves.h"
#include "restructure/range_clear.h"

namespace gridwork {

namespace {

struct Journal {
  SSContext* ctx;
  explicit Journal(SSContext* c) : ctx(c) { ++ctx->undo.undoSuspended; }
  ~Journal() { --ctx->undo.undoSuspended; }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
};

// Makes the cell of the put record at the address; its id or 0.
uint32_t putCopy(SSContext* ctx, const SSCoord& at, const SSPutRecord& rec) {
  const uint32_t id = PutCell(ctx, kPutCheckLimit, &at, rec.kind, rec.value, rec.id, 0,
                              (rec.flags & kPutRecalc) ? 1 : 0);
  if (id != 0) setCellStyleForCopy(ctx, id, &rec);
  return id;
}

// Position (line, across) of the range: line is the sorted row (column),
// across the column (row) within it.
SSCoord position(bool byRows, int32_t line, int32_t across, int sheet) {
  return byRows ? SSCoord{line, static_cast<int16_t>(across), static_cast<int16_t>(sheet)}
                : SSCoord{across, static_cast<int16_t>(line), static_cast<int16_t>(sheet)};
}

uint32_t cellAt(SSContext* ctx, const SSCoord& a) { return GetCell(ctx, a.column, a.row, a.sheet); }

void move(SSContext* ctx, const SSRange* r, bool byRows) {
  const int sheet = r->firstSheet;
  const int32_t first = byRows ? r->firstRow : r->firstColumn;
  const int32_t acrossFirst = byRows ? r->firstColumn : r->firstRow;
  const int32_t acrossLast = byRows ? r->lastColumn : r->lastRow;
  SetFlag(ctx, ctxflag::kBulkTransfer);
  {
    Journal suspended(ctx);
    for (int32_t i = 0; i < ctx->sort.count; ++i) {
      uint32_t from;
      std::memcpy(&from, get_sort_entry(ctx, i), 4);
      for (int32_t a = acrossFirst; a <= acrossLast; ++a) {
        const SSCoord src = position(byRows, static_cast<int32_t>(from), a, sheet);
        const SSCoord scratch = position(byRows, first + i, a, kSortPlate);
        if (const uint32_t id = cellAt(ctx, src); id != 0) {
          SSPutRecord rec{};
          GetPutInfo(ctx, id, 0, &rec);
          putCopy(ctx, scratch, rec);
        } else if (const int dex = getEmptyCellDex(ctx, &src); dex >= 0) {
          const SSPutRecord rec{0.0, 0, static_cast<uint16_t>(Kind(SSCellKind::kEmpty)), 0,
                                static_cast<int16_t>(dex)};
          putCopy(ctx, scratch, rec);
        } else {
          RemoveCell(ctx, &scratch);
        }
      }
    }
  }
  for (int32_t i = 0; i < ctx->sort.count; ++i) {
    for (int32_t a = acrossFirst; a <= acrossLast; ++a) {
      const SSCoord target = position(byRows, first + i, a, sheet);
      const SSCoord scratch = position(byRows, first + i, a, kSortPlate);
      const uint32_t id = cellAt(ctx, scratch);
      if (id == 0) {
        PutCell(ctx, kPutNoCheck, &target,
                byRows ? Kind(SSCellKind::kRemove) : Kind(SSCellKind::kDeleteBlank), 0.0, 0, 0, 0);
        continue;
      }
      SSPutRecord rec{};
      GetPutInfo(ctx, id, 0, &rec);
      if (rec.kind == Kind(SSCellKind::kEmpty)) {
        RemoveCell(ctx, &target);
        addNoteCellToRowList(ctx, ssGetRowColFormat(ctx, sheet, target.row, 1), sheet, target.row,
                             target.column, static_cast<uint16_t>(rec.attr));
        continue;
      }
      const uint32_t put = putCopy(ctx, target, rec);
      if (put != 0 && CellIsFormula(ctx, rec.kind)) {
        Journal suspended(ctx);
        const SSRange none{};
        ctx->moves.checkOnly = 1;
        MvFixForm(ctx, put, &target, &none, &none, &none);
        ctx->moves.checkOnly = 0;
      }
    }
  }
  SetFlag(ctx, ctxflag::kBulkTransfer, false);
  Journal suspended(ctx);
  SSRange scratch = *r;
  scratch.firstSheet = scratch.lastSheet = static_cast<int16_t>(kSortPlate);
  RangeDelete(ctx, &scratch, Kind(SSCellKind::kRemove), 0);
}

}  // namespace

void MoveRowSort(SSContext* ctx, const SSRange* range) { move(ctx, range, true); }
void MoveColSort(SSContext* ctx, const SSRange* range) { move(ctx, range, false); }

}  // namespace gridwork
