// Rewriting the sorted rows (or columns): every position of the range is
// read in the sorted order into a list of put records before anything is
// written, then the list is written onto the range once, values, formulas
// and formats alike; an empty position keeps the format it had from its row
// and column. The list holds a reference on every text and formula it names,
// so a source overwritten before its record is written keeps them alive. The
// range was journalled before, so the reads are not; the formulas written
// are adjusted for the sort.
#include <cstring>
#include <vector>

#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/cell_formats.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "restructure/cell_moves.h"
#include "restructure/sort_range.h"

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

// What a position of the range becomes: a cell's put record, an empty
// position's format (kind empty), or nothing.
struct Placed {
  SSPutRecord rec;
  bool nothing;
};

// The references a record's put takes, held by the list until every record
// is written: its text or formula, and the text a text formula shows.
void hold(SSContext* ctx, const SSPutRecord& rec, bool take) {
  if (rec.id != 0) {
    if (CellIsText(ctx, rec.kind)) {
      take ? void(strcopy(ctx, static_cast<uint32_t>(rec.id)))
           : void(strfree(ctx, static_cast<uint32_t>(rec.id)));
    } else if (CellIsFormula(ctx, rec.kind)) {
      take ? void(form_in_use(ctx, static_cast<uint32_t>(rec.id)))
           : formfree(ctx, static_cast<uint32_t>(rec.id));
    }
  }
  if (rec.kind == Kind(SSCellKind::kTextNormal) && rec.value > 0.0) {
    take ? void(strcopy(ctx, static_cast<uint32_t>(rec.value)))
         : void(strfree(ctx, static_cast<uint32_t>(rec.value)));
  }
}

std::vector<Placed> readSorted(SSContext* ctx, const SSRange* r, bool byRows) {
  const int sheet = r->firstSheet;
  const int32_t acrossFirst = byRows ? r->firstColumn : r->firstRow;
  const int32_t acrossLast = byRows ? r->lastColumn : r->lastRow;
  std::vector<Placed> placed;
  placed.reserve(static_cast<size_t>(ctx->sort.count) *
                 static_cast<size_t>(acrossLast - acrossFirst + 1));
  for (int32_t i = 0; i < ctx->sort.count; ++i) {
    uint32_t from;
    std::memcpy(&from, get_sort_entry(ctx, i), 4);
    for (int32_t a = acrossFirst; a <= acrossLast; ++a) {
      const SSCoord src = position(byRows, static_cast<int32_t>(from), a, sheet);
      Placed p{{}, false};
      if (const uint32_t id = cellAt(ctx, src); id != 0) {
        GetPutInfo(ctx, id, 0, &p.rec);
        hold(ctx, p.rec, true);
      } else if (const int dex = getEmptyCellDex(ctx, &src); dex >= 0) {
        p.rec = SSPutRecord{0.0, 0, static_cast<uint16_t>(Kind(SSCellKind::kEmpty)), 0,
                            static_cast<int16_t>(dex)};
      } else {
        p.nothing = true;
      }
      placed.push_back(p);
    }
  }
  return placed;
}

void move(SSContext* ctx, const SSRange* r, bool byRows) {
  const int sheet = r->firstSheet;
  const int32_t first = byRows ? r->firstRow : r->firstColumn;
  const int32_t acrossFirst = byRows ? r->firstColumn : r->firstRow;
  const int32_t acrossLast = byRows ? r->lastColumn : r->lastRow;
  SetFlag(ctx, ctxflag::kBulkTransfer);
  std::vector<Placed> placed;
  {
    Journal suspended(ctx);
    placed = readSorted(ctx, r, byRows);
  }
  size_t next = 0;
  for (int32_t i = 0; i < ctx->sort.count; ++i) {
    for (int32_t a = acrossFirst; a <= acrossLast; ++a) {
      const SSCoord target = position(byRows, first + i, a, sheet);
      const Placed& p = placed[next++];
      if (p.nothing) {
        PutCell(ctx, kPutNoCheck, &target,
                byRows ? Kind(SSCellKind::kRemove) : Kind(SSCellKind::kDeleteBlank), 0.0, 0, 0, 0);
        continue;
      }
      const SSPutRecord& rec = p.rec;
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
  SetFlag(ctx, ctxflag::kBoundsStale);  // positions may have been emptied
  Journal suspended(ctx);
  for (const Placed& p : placed)
    if (!p.nothing) hold(ctx, p.rec, false);
}

}  // namespace

void MoveRowSort(SSContext* ctx, const SSRange* range) { move(ctx, range, true); }
void MoveColSort(SSContext* ctx, const SSRange* range) { move(ctx, range, false); }

}  // namespace gridwork
