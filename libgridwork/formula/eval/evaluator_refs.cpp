// How the evaluator reads other cells: fetching one referenced cell
// (computing it first when it is obsolete and the order is natural),
// reducing a range to one cell, computing the obsolete cells of a range, and
// pushing the operands of reference tokens.
//
// A nested computation that stops (status 2 or 3) ends the reading
// evaluation with the same status. Circularity is reported through the
// context's circular flag and origin, cleared when the cycle unwinds back to
// the cell that started it.
#include <algorithm>
#include <cstring>

#include "formula/arrays/array_formulas.h"
#include "formula/eval/evaluator.h"
#include "formula/eval/evaluator_internal.h"
#include "formula/eval/value_access.h"
#include "model/cell_kinds.h"
#include "model/cell_lookup.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/fault_hook.h"
#include "model/row_table.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {

namespace {

bool inGrid(const SSCoord& a) {
  return a.column >= 0 && a.column < kMaxColumns && a.row >= 0 && a.row < kMaxRows &&
         a.sheet >= 0 && a.sheet < kMaxSheets;
}

bool inRange(const SSRange& r, const SSCoord& a) {
  return a.row >= r.firstRow && a.row <= r.lastRow && a.column >= r.firstColumn &&
         a.column <= r.lastColumn && a.sheet >= r.firstSheet && a.sheet <= r.lastSheet;
}

bool rangesMeet(const SSRange& a, const SSRange& b) {
  return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstColumn <= b.lastColumn &&
         b.firstColumn <= a.lastColumn && a.firstSheet <= b.lastSheet &&
         b.firstSheet <= a.lastSheet;
}

void setNumber(SSCalcItem* out, double v) {
  out->kind = kItemNumber;
  out->value = v;
}

void setAddress(SSCalcItem* out, const SSCoord& a) {
  out->kind = kItemAddress;
  out->address = a;
}

void explainFor(SSContext* ctx, uint32_t formula, int32_t code) {
  const SSCalcCurrent& cur = ctx->calcStack.current;
  HelpInfo(ctx, static_cast<int32_t>(formula), code, cur.addr.column, cur.addr.row, cur.addr.sheet);
}

bool naturalOrder(SSContext* ctx) { return ctx->docGlobals->calcOrder == 0; }

}  // namespace

int ssCalcHandleCell(SSContext* ctx, uint32_t formula, const SSCoord* addr, int byRef,
                     SSCalcItem* out, int emptyAsMarker) {
  setNumber(out, 0.0);
  const SSCoord a = *addr;
  if (!inGrid(a)) {
    SS_FAULT(ctx);
    explainFor(ctx, formula, 3);
    setNumber(out, sSPLERROR);
    return kCalcDone;
  }
  const SSEvalState& ev = ctx->formula.eval;
  if (ev.arrayEval && inRange(ev.arrayRange, a)) {
    explainFor(ctx, formula, 2);
    if (byRef)
      setAddress(out, a);
    else
      setNumber(out, sSPLCIRCREF);
    return kCalcDone;
  }
  for (bool computed = false;;) {
    const uint32_t id = ssCellAt(ctx, a.column, a.row, a.sheet);
    if (id == 0) {
      if (byRef)
        setAddress(out, a);
      else
        setNumber(out, emptyAsMarker ? sSPLEMPTY : 0.0);
      return kCalcDone;
    }
    SSCell* c = CellPtr(ctx, id);
    const int kind = c->kind;
    if (kind == Kind(SSCellKind::kMoveTag) || kind == Kind(SSCellKind::kGorch)) SS_FAULT(ctx);
    if (kind >= 200 && c->arrayForm != 0 && (c->flags & cellflag::kArrayPending) && !computed) {
      // An output cell whose anchor is obsolete: run the array formula first.
      if (ReCalcArrayFormula(ctx, c->arrayForm) == kCalcInterrupted) return kCalcInterrupted;
      computed = true;
      continue;
    }
    if (kind >= 200) {
      if (byRef) {
        setAddress(out, a);
      } else if (kind == Kind(SSCellKind::kText)) {
        out->kind = kItemText;
        out->string = c->objId;
      } else if (kind == Kind(SSCellKind::kEmpty)) {
        setNumber(out, sSPLEMPTY);
      } else if (kind == Kind(SSCellKind::kConstant) || kind == Kind(SSCellKind::kNaVal) ||
                 kind == Kind(SSCellKind::kErrorVal)) {
        setNumber(out, c->value);
      } else {
        SS_FAULT(ctx);  // document and picture texts are no operands
        setNumber(out, sSPLERROR);
      }
      return kCalcDone;
    }
    const bool obsolete = (c->flags & cellflag::kObsolete) != 0;
    if (obsolete && naturalOrder(ctx) && !computed) {
      const int st = ComputeCell(ctx, id, a.column, a.row, a.sheet);
      if (st == kCalcStopped || st == kCalcInterrupted) return st;
      computed = true;
      SSEvalState& e = ctx->formula.eval;
      if (e.circular && CellPtr(ctx, id)->kind == kStateCircular) {
        if (e.circularOrigin == static_cast<int32_t>(formula)) e.circular = 0;
        explainFor(ctx, formula, 2);
        setNumber(out, sSPLCIRCREF);
        return kCalcDone;
      }
      continue;
    }
    if (kind == kStateNumber || kind == kStateText) {
      if (byRef) {
        setAddress(out, a);
      } else if (kind == kStateNumber) {
        setNumber(out, c->value);
      } else {
        out->kind = kItemText;
        out->string = static_cast<int32_t>(c->value);
      }
      return kCalcDone;
    }
    if (kind == kStateNa) {
      explainFor(ctx, formula, 4);
      setNumber(out, sSPLNA);
    } else if (kind == kStateCircular) {
      explainFor(ctx, formula, 4);
      setNumber(out, sSPLERROR);
    } else if (kind == kStatePending || kind == kStateError ||
               (kind >= kStateDiv0 && kind <= kStateDb3)) {
      explainFor(ctx, formula, 4);
      setNumber(out, sSPLPEND);
    } else {
      SS_FAULT(ctx);  // an obsolete formula read out of natural order, or a stray kind
      setNumber(out, byRef ? 0.0 : c->value);
      if (byRef) setAddress(out, a);
    }
    return kCalcDone;
  }
}

int CalcOne(SSContext* ctx, uint32_t id, const SSCoord* addr, int32_t* origin) {
  if (!naturalOrder(ctx)) return kCalcDone;
  SSCell* c = CellPtr(ctx, id);
  SSEvalState& e = ctx->formula.eval;
  if (!CellIsFormula(ctx, c->kind)) {
    SSRange r{};
    if (c->arrayForm == 0 || !(c->flags & cellflag::kArrayPending) ||
        !ssReadArrayEntry(ctx, c->arrayForm, &r))
      return kCalcDone;
    if (ReCalcArrayFormula(ctx, c->arrayForm) == kCalcInterrupted) return kCalcInterrupted;
    const uint32_t anchor = GetCell(ctx, r.firstColumn, r.firstRow, r.firstSheet);
    if (e.circular && anchor != 0 && CellPtr(ctx, anchor)->kind == kStateCircular) {
      if (origin && *origin == e.circularOrigin) e.circular = 0;
      HelpInfo(ctx, e.circularOrigin, 2, addr->column, addr->row, addr->sheet);
      return kCalcStopped;
    }
    return kCalcDone;
  }
  // Inside an evaluation the cell is computed at the running depth, so a
  // chain through ranges is cut into slices like any other chain; a stop
  // at the depth limit is passed up for CalcCell to resume.
  if (ctx->docGlobals->calcNesting > 0) {
    const int st = ComputeCell(ctx, id, addr->column, addr->row, addr->sheet);
    if (st == kCalcInterrupted) return st;
    if (st == kCalcStopped && e.depthStopped) return st;
  } else if (CalcCell(ctx, id, addr->column, addr->row, addr->sheet) == kCalcInterrupted) {
    return kCalcInterrupted;
  }
  if (e.circular && CellPtr(ctx, id)->kind == kStateCircular) {
    if (origin && *origin == e.circularOrigin) e.circular = 0;
    HelpInfo(ctx, e.circularOrigin, 2, addr->column, addr->row, addr->sheet);
    return kCalcStopped;
  }
  return kCalcDone;
}

namespace {

bool sameRange(const SSRange& a, const SSRange& b) {
  return a.firstRow == b.firstRow && a.lastRow == b.lastRow && a.firstColumn == b.firstColumn &&
         a.lastColumn == b.lastColumn && a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet;
}

// Whether a walk of the range since the last cell turned obsolete found
// none: then nothing in it can be obsolete now.
bool knownClean(const SSRecalcQueues& q, const SSRange& r) {
  for (int i = 0; i < kCleanRanges; ++i)
    if (q.clean.epochs[i] == q.obsoleteEpoch && q.obsoleteEpoch != 0 &&
        sameRange(q.clean.ranges[i], r))
      return true;
  return false;
}

// The obsolete cells of the range (clipped to the used area) computed;
// met says whether there was any.
int walkRange(SSContext* ctx, const SSRange* range, int32_t* origin, bool* met) {
  const SSDocGlobals* g = ctx->docGlobals;
  SSRange r = *range;
  r.lastSheet = std::min<int16_t>(r.lastSheet, g->highestSheet);
  r.lastRow = std::min(r.lastRow, g->lastRow);
  r.lastColumn = std::min<int16_t>(r.lastColumn, g->lastColumn);
  const int firstRow = std::max(0, r.firstRow);
  const int firstColumn = std::max<int>(0, r.firstColumn);
  for (int sheet = std::max<int>(0, r.firstSheet); sheet <= r.lastSheet; ++sheet) {
    const uint32_t rows = RowTableOf(g, sheet);
    if (rows == 0) continue;
    // The tables are read in place, as GetCell reads them, and looked up
    // again after every computation, which may move them. The counts are
    // taken once; a slot past a table that shrank meanwhile reads as empty.
    const int rowCount = zSizeArray(ctx, rows);
    const auto* rowTable = static_cast<const zArray*>(ObjPtr(ctx, rows));
    for (int row = firstRow; row <= r.lastRow && row < rowCount; ++row) {
      if (row >= rowTable->count) continue;
      uint32_t cols;
      std::memcpy(&cols, reinterpret_cast<const uint8_t*>(rowTable + 1) + 4 * size_t(row), 4);
      if (cols == 0) continue;
      const auto* table = static_cast<const zArray*>(ObjPtr(ctx, cols));
      const int end = std::min<int>(r.lastColumn + 1, table->count);
      for (int col = firstColumn; col < end; ++col) {
        if (col >= table->count) break;
        uint32_t id;
        std::memcpy(&id, reinterpret_cast<const uint8_t*>(table + 1) + 4 * size_t(col), 4);
        if (id == 0) continue;
        const SSCell* c = static_cast<const SSCell*>(ObjPtr(ctx, id));
        if (!(c->flags & cellflag::kObsolete)) continue;
        *met = true;
        const SSCoord at = CellAddr(c);
        const int st = CalcOne(ctx, id, &at, origin);
        if (st != kCalcDone) return st;
        rowTable = static_cast<const zArray*>(ObjPtr(ctx, rows));
        table = static_cast<const zArray*>(ObjPtr(ctx, cols));
      }
    }
  }
  return kCalcDone;
}

}  // namespace

int RngCalc(SSContext* ctx, const SSRange* range, int32_t* origin) {
  // The count never falls below the number of obsolete cells, and CalcOne
  // computes nothing out of natural order: either way the walk finds no work.
  if (ctx->queues.obsoleteCount <= 0 || !naturalOrder(ctx)) return kCalcDone;
  SSRecalcQueues& q = ctx->queues;
  if (knownClean(q, *range)) return kCalcDone;
  bool met = false;
  const int st = walkRange(ctx, range, origin, &met);
  // Clean when the walk met no obsolete cell (one it met may stay obsolete
  // when it could not be computed in this order or depth).
  if (st == kCalcDone && !met && q.obsoleteEpoch != 0) {
    const uint32_t epoch = q.obsoleteEpoch;
    const int slot = q.clean.next;
    q.clean.ranges[slot] = *range;
    q.clean.epochs[slot] = epoch;
    q.clean.next = (slot + 1) % kCleanRanges;
  }
  return st;
}

int rngIsVector(SSContext*, const SSRange* r) {
  if (r->firstRow == r->lastRow) return 1;
  if (r->firstColumn == r->lastColumn) return 2;
  return 0;
}

namespace eval {

void Explain(Run& run, int32_t code) {
  HelpInfo(run.ctx, static_cast<int32_t>(run.id), code, run.at.column, run.at.row, run.at.sheet);
}

Flow EndWith(Run& run, int32_t code, double value) {
  if (code != 0) Explain(run, code);
  run.result = value;
  return Flow::kEnd;
}

Flow EndStatus(Run& run, int status) {
  run.status = status;
  return Flow::kEnd;
}

uint32_t HoldText(Run& run, const char* text) {
  const uint32_t sid = mkshared(run.ctx, text);
  if (sid == 0) return 0;
  strcopy(run.ctx, sid);
  run.strings.push_back(sid);
  return sid;
}

void Classify(SSCalcItem* it) {
  if (it->kind != kItemNumber || !ssIsSpecial(it->value)) return;
  const double v = it->value;
  if (v == sSPLNOTHING || v == sSPLEMPTY) {
    it->kind = kItemEmpty;
    it->value = sSPLNOTHING;
  } else if (v == sSPLNA) {
    it->kind = kItemNa;
  } else if (ssIsCircular(v)) {
    it->kind = kItemCircular;
    it->value = sSPLCIRC;
  } else {
    it->kind = kItemInvalid;
    it->value = sSPLERROR;
  }
}

int ReduceRange(Run& run, SSCalcItem* item) {
  const SSRange r = item->range;
  if (run.ctx->formula.eval.arrayEval) {
    // Inside an array formula a range is the array of its values.
    item->kind = kItemArray;
    item->array = getRangeVals(run.ctx, &r);
    run.arrays.push_back(item->array);
    return kCalcDone;
  }
  item->kind = kItemInvalid;
  item->value = sSPLERROR;
  if (r.firstSheet != r.lastSheet) return kCalcDone;
  SSCoord a{0, 0, r.firstSheet};
  if (r.firstRow == r.lastRow) {
    a.row = r.firstRow;
    a.column = run.at.column;
    if (a.column < r.firstColumn || a.column > r.lastColumn) return kCalcDone;
  } else if (r.firstColumn == r.lastColumn) {
    a.column = r.firstColumn;
    a.row = run.at.row;
    if (a.row < r.firstRow || a.row > r.lastRow) return kCalcDone;
  } else {
    return kCalcDone;
  }
  const int st = ssCalcHandleCell(run.ctx, run.id, &a, 0, item, 0);
  if (st != kCalcDone) return st;
  Classify(item);
  return kCalcDone;
}

Flow PushCell(Run& run, const SSCoord& addr, int byRef) {
  SSContext* ctx = run.ctx;
  const SSEvalState& ev = ctx->formula.eval;
  if (ev.arrayEval && inRange(ev.arrayRange, addr)) {
    Explain(run, 2);
    const double c = sSPLCIRCREF;
    CalcDoPush(ctx, &c, 0, 0);
    return Flow::kNext;
  }
  SSCalcItem item{};
  const int st = ssCalcHandleCell(ctx, run.id, &addr, byRef, &item, 1);
  if (st == kCalcStopped || st == kCalcInterrupted) return EndStatus(run, st);
  ssCalcPushItem(ctx, &item);
  return Flow::kNext;
}

Flow PushRange(Run& run, SSRange range, int byRef) {
  SSContext* ctx = run.ctx;
  const SSEvalState& ev = ctx->formula.eval;
  if (ev.arrayEval && rangesMeet(ev.arrayRange, range)) {
    Explain(run, 2);
    const double c = sSPLCIRCREF;
    CalcDoPush(ctx, &c, 0, 0);
    return Flow::kNext;
  }
  if (range.firstColumn < 0 || range.lastColumn >= kMaxColumns || range.firstRow < 0 ||
      range.lastRow >= kMaxRows)
    SS_FAULT(ctx);
  if (!(ctx->docGlobals->options & docopt::kOptimalRecalc) && !byRef) {
    int32_t origin = static_cast<int32_t>(run.id);
    const int st = RngCalc(ctx, &range, &origin);
    if (st == kCalcInterrupted || (st == kCalcStopped && ctx->formula.eval.depthStopped))
      return EndStatus(run, st);
    if (st == kCalcStopped) {
      const double c = sSPLCIRCREF;
      CalcDoPush(ctx, &c, 0, 0);
      return Flow::kNext;
    }
  }
  if (!byRef && range.firstRow == range.lastRow && range.firstColumn == range.lastColumn &&
      range.firstSheet == range.lastSheet)
    return PushCell(run, SSCoord{range.firstRow, range.firstColumn, range.firstSheet}, 0);
  ssCalcPushRange(ctx, range);
  return Flow::kNext;
}

}  // namespace eval
}  // namespace gridwork
