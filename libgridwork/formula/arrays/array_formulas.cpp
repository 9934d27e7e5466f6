// The array-formula table and the links of its cells (see the header).
// Walks over a range visit sheets, then rows, then columns in order and skip
// addresses without a cell; walks over the table go from index 1 up and
// skip freed entries.
#include "formula/arrays/array_formulas.h"

#include "formula/eval/evaluator.h"
#include "formula/recalc/dependency_grid.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/preferences.h"
#include "model/range_arith.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

// Answers 0 without document globals or without a table. tableSize then gives 0, so the index
// checks refuse every entry.
uint32_t tableOf(SSContext* ctx) {
  return ctx->docGlobals ? static_cast<uint32_t>(ctx->docGlobals->handles[handle::kArrayFormulas])
                         : 0;
}

int32_t tableSize(SSContext* ctx) {
  const uint32_t t = tableOf(ctx);
  return t != 0 ? zSizeArray(ctx, t) : 0;
}

void writeEntry(SSContext* ctx, int index, const SSRange& r) {
  zWriteArray(ctx, tableOf(ctx), index, &r);
}

// Calls fn(id, cell, address) for every existing cell of the range.
template <typename Fn>
void eachCell(SSContext* ctx, const SSRange& r, Fn fn) {
  for (int s = r.firstSheet; s <= r.lastSheet; ++s)
    for (int32_t row = r.firstRow; row <= r.lastRow; ++row)
      for (int c = r.firstColumn; c <= r.lastColumn; ++c)
        if (const uint32_t id = GetCell(ctx, c, row, s); id != 0)
          fn(id, CellPtr(ctx, id), SSCoord{row, static_cast<int16_t>(c), static_cast<int16_t>(s)});
}

bool isAnchor(const SSRange& r, const SSCoord& a) {
  return a.row == r.firstRow && a.column == r.firstColumn && a.sheet == r.firstSheet;
}

// Cells are reported as changed only when calcMode is not 1 and SSCalcShowObsVals is off.
bool showChanges(SSContext* ctx) { return ctx->docGlobals->calcMode != 1 && !SSCalcShowObsVals; }

void clearAnchorPending(SSContext* ctx, const SSRange& r) {
  if (const uint32_t a = GetCell(ctx, r.firstColumn, r.firstRow, r.firstSheet); a != 0)
    CellPtr(ctx, a)->flags &= ~cellflag::kArrayPending;
}

}  // namespace

// The new entry goes at the end, so its index is the old size. Freed slots are not reused here;
// they count towards kMaxArrayRanges until the shrink removes them. -1 means that nothing was
// added.
int addArrayFormulaRange(SSContext* ctx, SSRange* range) {
  const auto table = static_cast<uint32_t>(ctx->docGlobals->handles[handle::kArrayFormulas]);
  const int32_t n = zSizeArray(ctx, table);
  if (table == 0 || n >= kMaxArrayRanges) return -1;
  ssVfyEntireRng(ctx, range);
  zWriteArray(ctx, table, n, range);
  return n;
}

bool ssReadArrayEntry(SSContext* ctx, int index, SSRange* out) {
  if (index <= 0 || index >= tableSize(ctx)) return false;
  zReadArray(ctx, tableOf(ctx), nullptr, index, out);
  // A firstColumn of -1 marks a freed entry. *out has been filled by then, so callers must go by
  // the answer and not by the range.
  return out->firstColumn != -1;
}

int GetArrayIndex(SSContext* ctx, uint32_t cellId) {
  return cellId != 0 ? CellPtr(ctx, cellId)->arrayForm : 0;
}

int getArrayDex(SSContext* ctx, const SSCoord* addr) {
  return GetArrayIndex(ctx, GetCell(ctx, addr->column, addr->row, addr->sheet));
}

int GetArrayRange(SSContext* ctx, const SSCoord* addr, SSRange* out) {
  const int index = getArrayDex(ctx, addr);
  if (index > 0 && ssReadArrayEntry(ctx, index, out)) return 1;
  *out = SSRange{-1, -1, -1, -1, -1, -1};
  return 0;
}

void deleteArrayFormulaRange(SSContext* ctx, int index) {
  if (index <= 0 || index >= tableSize(ctx)) return;
  SSRange r{};
  zReadArray(ctx, tableOf(ctx), nullptr, index, &r);
  // The journal must get the entry while its range is whole, before the next step overwrites
  // firstColumn.
  NoteArrayFormEntry(ctx, &r, index);
  // The slot is only marked, not removed. Removing it now would move later entries down and leave
  // their cells with indices one too high.
  r.firstColumn = -1;
  writeEntry(ctx, index, r);
  ctx->arrayFormulas.tableNeedsShrink = 1;
}

int deleteArrayFormula(SSContext* ctx, uint32_t cellId) {
  const int index = GetArrayIndex(ctx, cellId);
  if (index == 0) return 0;
  SSRange r{};
  if (!ssReadArrayEntry(ctx, index, &r)) {
    SS_FAULT(ctx);
  } else {
    // The cells are unlinked before the entry is freed, because afterwards ssReadArrayEntry would
    // no longer give their range.
    refreshArrayRangeForDelete(ctx, &r, index);
  }
  deleteArrayFormulaRange(ctx, index);
  return 1;
}

void refreshArrayRangeForDelete(SSContext* ctx, const SSRange* range, int index) {
  eachCell(ctx, *range, [&](uint32_t, SSCell* c, const SSCoord&) {
    // Cells in the range that carry another index belong to something else and keep their link and
    // flag.
    if (c->arrayForm != index) return;
    c->arrayForm = 0;
    c->flags &= ~cellflag::kArrayPending;
  });
}

// Index 0 unlinks the cells. With flag 0 only the links are rewritten and the output cells keep
// their pending flags; the anchor's flag is cleared in either case.
void refreshArrayFormulaCells(SSContext* ctx, const SSRange* range, int index, int flag) {
  eachCell(ctx, *range, [&](uint32_t id, SSCell* c, const SSCoord&) {
    c->arrayForm = static_cast<uint16_t>(index);
    if (!flag) return;
    if (index == 0) {
      c->flags &= ~cellflag::kArrayPending;
      return;
    }
    c->flags |= cellflag::kArrayPending;
    if (showChanges(ctx)) SetChanged(ctx, id, -1);
  });
  // The loop marks the anchor like the rest, so its flag is taken off last. The anchor holds the
  // formula and is tracked by the obsolete flag.
  clearAnchorPending(ctx, *range);
}

void shrinkArrayFormulaTable(SSContext* ctx) {
  const uint32_t t = tableOf(ctx);
  if (t == 0) return;
  int removed = 0, lowest = -1;
  for (int32_t i = 0; i < zSizeArray(ctx, t);) {
    SSRange r{};
    zReadArray(ctx, t, nullptr, i, &r);
    if (i > 0 && r.firstColumn == -1) {
      // i stays put after a removal, since the next entry has moved into this slot. With entries 2
      // and 3 of 1-4 freed, both are removed at i = 2 and old entry 4 becomes 2.
      RmvElement(ctx, t, i);
      if (lowest < 0) lowest = i;
      ++removed;
    } else {
      ++i;
    }
  }
  if (removed == 0) return;
  // Entries below the lowest removed slot kept their index, so only the cells from there on need
  // new links. Flag 0 leaves the output cells' pending flags alone.
  for (int32_t i = lowest; i < zSizeArray(ctx, t); ++i) {
    SSRange r{};
    zReadArray(ctx, t, nullptr, i, &r);
    refreshArrayFormulaCells(ctx, &r, i, 0);
  }
}

void TagOutputCells(SSContext* ctx, int index) {
  SSRange r{};
  if (!ssReadArrayEntry(ctx, index, &r)) {
    SS_FAULT(ctx);
    return;
  }
  eachCell(ctx, r, [&](uint32_t id, SSCell* c, const SSCoord& at) {
    c->flags |= cellflag::kArrayPending;
    if (showChanges(ctx)) SetChanged(ctx, id, -1);
    // Only output cells are scanned; the anchor is left out.
    if (!isAnchor(r, at)) ssSenseScan(ctx, id);
  });
  clearAnchorPending(ctx, r);
}

// Rebuilds links and pending flags from the table alone, for all live entries. Unlike
// TagOutputCells it makes no ssSenseScan calls and does not touch the anchor's pending flag.
void quickTagOutputCells(SSContext* ctx) {
  for (int i = 1; i < tableSize(ctx); ++i) {
    SSRange r{};
    if (!ssReadArrayEntry(ctx, i, &r)) continue;
    eachCell(ctx, r, [&](uint32_t id, SSCell* c, const SSCoord& at) {
      c->arrayForm = static_cast<uint16_t>(i);
      if (isAnchor(r, at)) return;
      c->flags |= cellflag::kArrayPending;
      if (showChanges(ctx)) SetChanged(ctx, id, -1);
    });
  }
}

void ssSetArrayFormulaCellsObs(SSContext* ctx, int index, int flag) {
  SSRange r{};
  if (!ssReadArrayEntry(ctx, index, &r)) return;
  eachCell(ctx, r, [&](uint32_t, SSCell* c, const SSCoord& at) {
    if (isAnchor(r, at)) return;
    // Only the lowest bit counts: 1 and 3 set the flag, 0 and 2 clear it.
    if (flag & 1)
      c->flags |= cellflag::kArrayPending;
    else
      c->flags &= ~cellflag::kArrayPending;
  });
}

int ReCalcArrayFormula(SSContext* ctx, int index) {
  SSRange r{};
  if (!ssReadArrayEntry(ctx, index, &r)) {
    SS_FAULT(ctx);
    return kCalcDone;
  }
  const uint32_t anchor = GetCell(ctx, r.firstColumn, r.firstRow, r.firstSheet);
  if (anchor == 0) return kCalcDone;
  // Calculating the array formula means calculating its anchor; the result code is passed on
  // unchanged.
  return CalcCell(ctx, anchor, r.firstColumn, r.firstRow, r.firstSheet);
}

void FixArrayFormulaRanges(SSContext* ctx, const SSRange* source, const SSRange* destination) {
  // The shift comes from the first corners alone; the destination's size plays no part. From
  // source row 2 to destination row 10 the shift is 8, so an entry on rows 3-4 moves to 11-12.
  const int dr = destination->firstRow - source->firstRow;
  const int dc = destination->firstColumn - source->firstColumn;
  const int ds = destination->firstSheet - source->firstSheet;
  for (int i = 1; i < tableSize(ctx); ++i) {
    SSRange r{};
    if (!ssReadArrayEntry(ctx, i, &r)) continue;
    const bool inside = r.firstRow >= source->firstRow && r.lastRow <= source->lastRow &&
                        r.firstColumn >= source->firstColumn &&
                        r.lastColumn <= source->lastColumn && r.firstSheet >= source->firstSheet &&
                        r.lastSheet <= source->lastSheet;
    // An entry only partly inside the source stays where it is.
    if (!inside) continue;
    r.firstRow += dr;
    r.lastRow += dr;
    r.firstColumn = static_cast<int16_t>(r.firstColumn + dc);
    r.lastColumn = static_cast<int16_t>(r.lastColumn + dc);
    r.firstSheet = static_cast<int16_t>(r.firstSheet + ds);
    r.lastSheet = static_cast<int16_t>(r.lastSheet + ds);
    writeEntry(ctx, i, r);
    // Looks the anchor up at its new address, so the cells must have been moved before this call.
    // If it is obsolete there, the output cells are marked pending too.
    const uint32_t anchor = GetCell(ctx, r.firstColumn, r.firstRow, r.firstSheet);
    const int pending = anchor != 0 && (CellPtr(ctx, anchor)->flags & cellflag::kObsolete) ? 1 : 0;
    refreshArrayFormulaCells(ctx, &r, i, pending);
  }
}

void ssCreateArrayRangeCells(SSContext* ctx, const SSRange* range, int index, int pending) {
  for (int s = range->firstSheet; s <= range->lastSheet; ++s)
    for (int32_t row = range->firstRow; row <= range->lastRow; ++row)
      for (int c = range->firstColumn; c <= range->lastColumn; ++c) {
        if (row == range->firstRow && c == range->firstColumn) continue;
        const SSCoord at{row, static_cast<int16_t>(c), static_cast<int16_t>(s)};
        const uint32_t id =
            PutCell(ctx, kPutNoCheck, &at, Kind(SSCellKind::kNaVal), 0.0, 0, index, 0);
        // An address where PutCell gives no cell is skipped, and the rest of the range is still
        // filled.
        if (id == 0) continue;
        SSCell* cell = CellPtr(ctx, id);
        cell->arrayForm = static_cast<uint16_t>(index);
        if (pending)
          cell->flags |= cellflag::kArrayPending;
        else
          cell->flags &= ~cellflag::kArrayPending;
      }
}

}  // namespace gridwork
