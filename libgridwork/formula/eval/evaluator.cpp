// The evaluator's entry points: CalcCell, which cuts chains deeper than the
// depth limit into slices, and ComputeCell, one evaluation of one cell with
// its circularity test, its calculation trap and the storing of the result.
// The trap's floating-point point is armed once by the outermost caller
// (a recalculation drain, or CalcCell called alone); each evaluation only
// checks for a fault of its own.
//
// An evaluation that runs the token loop or an array formula's work saves the
// context fields that work changes (current cell, IF position list,
// array-formula state) and puts them back on every path; the short road of
// RunSimple changes none of them and saves nothing. The stack top found is
// restored whatever the formula left on the stack.
#include "formula/eval/evaluator.h"

#include <cstring>
#include <vector>

#include "formula/arrays/array_formulas.h"
#include "formula/arrays/array_grid.h"
#include "formula/arrays/array_values.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/evaluator_internal.h"
#include "formula/eval/fp_recovery.h"
#include "formula/eval/value_access.h"
#include "formula/recalc/dependency_grid.h"
#include "host/macro_values.h"
#include "host/tasks.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/calc_depth.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/formats/number_format.h"
#include "model/preferences.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr int kChartSheet = 256;

// What an evaluation saves and puts back, taken only when work that changes
// it is about to run (take is idempotent).
class Saved {
 public:
  Saved(SSContext* ctx, uint32_t id, int column, int row, int sheet)
      : ctx_(ctx), id_(id), at_{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)} {}
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

  void take() {
    if (taken_) return;
    taken_ = true;
    SSCalcLists& l = ctx_->calcLists;
    current_ = ctx_->calcStack.current;
    ifIndexes_ = l.indexes;
    ifCount_ = l.indexCount;
    ifLast_ = l.indexLast;
    arrayEval_ = ctx_->formula.eval.arrayEval;
    arrayRange_ = ctx_->formula.eval.arrayRange;
    l.indexes = l.spareIndexes;
    l.indexCount = l.spareCount;
    l.spareIndexes = nullptr;
    l.spareCount = 0;
    l.indexLast = -1;
    ctx_->calcStack.current.cellId = static_cast<int32_t>(id_);
    ctx_->calcStack.current.addr = at_;
  }

  // Ends the evaluation: the cell's repaint mark is dropped and what was
  // taken is put back.
  void restore() {
    static_cast<SSCell*>(ObjPtr(ctx_, id_))->flags &= ~cellflag::kRepaintAfterCalc;
    if (!taken_) return;
    SSCalcLists& l = ctx_->calcLists;
    if (l.spareIndexes == nullptr) {
      l.spareIndexes = l.indexes;
      l.spareCount = l.indexCount;
    } else if (l.indexes) {
      TaskFree(OwnerTask(ctx_), l.indexes);
    }
    l.indexes = ifIndexes_;
    l.indexCount = ifCount_;
    l.indexLast = ifLast_;
    ctx_->calcStack.current = current_;
    ctx_->formula.eval.arrayEval = arrayEval_;
    ctx_->formula.eval.arrayRange = arrayRange_;
  }

 private:
  SSContext* ctx_;
  uint32_t id_;
  SSCoord at_;
  bool taken_ = false;
  SSCalcCurrent current_{};
  int32_t* ifIndexes_ = nullptr;
  int32_t ifCount_ = 0;
  int32_t ifLast_ = 0;
  int32_t arrayEval_ = 0;
  SSRange arrayRange_{};
};

// The cell record of a formula being computed (the id is known good).
inline SSCell* cellOf(SSContext* ctx, uint32_t id) { return static_cast<SSCell*>(ObjPtr(ctx, id)); }

void release(SSContext* ctx, eval::Run& run) {
  for (uint32_t sid : run.strings) strfree(ctx, sid);
  for (MoxData a : run.arrays) WqFreeData(a);
  for (MoxData st : run.styles) WqFreeData(st);
}

// Stores the final value as the cell's value and state; 1, or 2/3 when
// reducing a range result stopped.
int storeResult(eval::Run& run, uint32_t id, int oldKind, bool* changed) {
  SSContext* ctx = run.ctx;
  const double r = run.result;
  int16_t state = getCellStateFromErrorVal(ctx, r);
  double value = r;
  bool hasArray = false;
  MoxData array = 0;
  int32_t style = 0;
  if (r == sSPLTEXT) {
    double sid, marker;
    doCalcPop(ctx, &sid, &style);
    doCalcPop(ctx, &marker, &style);
    strcopy(ctx, static_cast<uint32_t>(sid));
    value = sid;
    state = kStateText;
  } else if (r == sSPLRANGE) {
    double rows, cols, marker;
    doCalcPop(ctx, &cols, &style);
    doCalcPop(ctx, &rows, &style);
    doCalcPop(ctx, &marker, &style);
    SSCalcItem item{};
    item.kind = kItemRange;
    item.range = ssUnpackRange(rows, cols);
    const int st = eval::ReduceRange(run, &item);
    if (st != kCalcDone) return st;
    if (item.kind == kItemInvalid) {
      ctx->calcStack.help.code = 6;
      state = kStateError;
    } else if (item.kind == kItemArray) {
      array = item.array;
      hasArray = true;
      state = kStateNumber;
    } else if (item.kind == kItemText) {
      strcopy(ctx, static_cast<uint32_t>(item.string));
      value = item.string;
      state = kStateText;
    } else {
      value = item.value;
      state = getCellStateFromErrorVal(ctx, value);
    }
  } else if (r == sSPLMOX) {
    double handle, marker;
    doCalcPop(ctx, &handle, &style);
    doCalcPop(ctx, &marker, &style);
    // The stack item holds the array; the evaluation's release list owns it.
    array = ssUnpackHandle(handle);
    hasArray = true;
    value = 0.0;
    state = kStateNumber;
  } else if (r != sSPLNOTHING && ssIsSpecial(r) && state == kStateNumber) {
    state = kStateNum;
    ctx->calcStack.help.code = 1;
  }
  if (ctx->formula.eval.arrayEval && !hasArray) {
    // An array formula's single value becomes a one-element array, spread
    // over the output range like any other array result.
    array = ssMakeMoxArray(ctx, 1, 1, 1);
    run.arrays.push_back(array);
    MoxData row = WqArrayFromArray(WqArrayFromArray(array, 0), 0);
    if (state == kStateText) {
      WqAddStrToArray(row, 0, SharedText(ctx, static_cast<uint32_t>(value)));
      strfree(ctx, static_cast<uint32_t>(value));
      state = kStateNumber;
    } else {
      WqAddFloatToArray(row, 0, value);
    }
    hasArray = true;
  }
  SSCell* c = cellOf(ctx, id);
  const double oldValue = c->value;
  if (oldKind == kStateText) {
    if (c->value != 0.0) strfree(ctx, static_cast<uint32_t>(c->value));
    c->value = 0.0;
    c->kind = kStateNumber;
  }
  if (!hasArray && (state == kStateNumber || state == kStateText)) c->value = value;
  c->kind = state;
  ctx->formula.eval.computedCells++;
  *changed = state == kStateText || c->value != oldValue || hasArray;
  if (hasArray) {
    int arrayChanged = 0;
    ssPutArrayIntoGrid(ctx, array, static_cast<MoxData>(run.resultStyle), id, &run.at,
                       run.numberStyle[0], run.numberStyle[1], &arrayChanged);
  }
  return kCalcDone;
}

// The end of an evaluation that left a result: the cell is up to date and
// marked changed when its value, its state or its display moved.
void settle(SSContext* ctx, uint32_t id, int oldKind, double oldValue, bool changed) {
  const SSDocGlobals* g = ctx->docGlobals;
  ssMakeCellObs(ctx, id, 0);
  SSCell* c = cellOf(ctx, id);
  c->flags &= ~cellflag::kTagged;
  if (!changed) {
    if (c->kind != oldKind || c->value != oldValue)
      changed = true;
    else if (g->calcMode == 0 && SSCalcShowObsVals == 0)
      changed = true;
    else
      changed = (c->flags & cellflag::kRepaintAfterCalc) != 0;
  }
  if (changed && ctx->formula.eval.suppressChanges <= 0) SetChanged(ctx, id, -1);
}

// The short road of an obsolete formula cell that is no array formula and is
// not being computed, when RunSimple computes it to an ordinary number: the
// value is stored and the cell settled with nothing of the context saved,
// and the answer is what the full road would give. False when the full road
// must compute the cell; tried is then set when RunSimple gave up having
// changed nothing (the full road goes straight to the token loop).
bool computeShort(SSContext* ctx, uint32_t id, int column, int row, int sheet, bool* tried) {
  SSDocGlobals* g = ctx->docGlobals;
  SSEvalState& ev = ctx->formula.eval;
  SSCell* c = cellOf(ctx, id);
  if (c->kind >= 200 ||
      (c->flags & (cellflag::kObsolete | cellflag::kBeingComputed)) != cellflag::kObsolete ||
      c->arrayForm != 0 || ev.arrayEval != 0 || c->objId == 0)
    return false;
  if (SSCalcDepth < 100) SSSetCalcDepth(ctx);
  if (g->calcNesting + 1 >= SSCalcDepth) return false;
  // A fault still pending for an enclosing evaluation is the full road's to
  // set aside.
  if ((g->calcNesting > 0 || ctx->builtinArgs.insideBuiltin != 0) && ssFpFaultPending())
    return false;
  const SSFormulaObj* f = FormulaObj(ctx, static_cast<uint32_t>(c->objId));
  if (!f) return false;
  double r;
  try {
    if (!eval::RunSimple(ctx,
                         SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)},
                         reinterpret_cast<const uint8_t*>(f), f->size, &r)) {
      *tried = true;
      return false;
    }
  } catch (const SSCalcFpFault&) {
    return false;  // the same arithmetic faults again on the full road, which reports it
  }
  // Only an ordinary number (getCellStateFromErrorVal's first rule) is
  // stored here, and only without a fault that the full road's check would
  // report.
  if (!(r >= sSPLFLOOR && r <= -sSPLFLOOR) || ssFpMarkPending()) return false;
  ev.deepestRow = row;
  ev.deepestColumn = column;
  ev.deepestSheet = sheet;
  ev.deepestCell = static_cast<int32_t>(id);
  const int oldKind = c->kind;
  const double oldValue = c->value;
  if (oldKind == kStateText && c->value != 0.0) strfree(ctx, static_cast<uint32_t>(c->value));
  c->value = r;
  c->kind = kStateNumber;
  ev.computedCells++;
  settle(ctx, id, oldKind, oldValue, r != oldValue);
  cellOf(ctx, id)->flags &= ~cellflag::kRepaintAfterCalc;
  return true;
}

// One evaluation under the armed calculation point.
int computeCell(SSContext* ctx, uint32_t id, int column, int row, int sheet) {
  bool simpleTried = false;
  if (computeShort(ctx, id, column, row, sheet, &simpleTried))
    return ssCalcIsInterruptable(ctx) ? kCalcInterrupted : kCalcDone;
  SSDocGlobals* g = ctx->docGlobals;
  SSEvalState& ev = ctx->formula.eval;
  Saved saved(ctx, id, column, row, sheet);
  SSCell* c = cellOf(ctx, id);
  const int oldKind = c->kind;
  const double oldValue = c->value;
  if (oldKind >= 200) {
    int st = kCalcDone;
    if (c->arrayForm != 0 && (c->flags & cellflag::kArrayPending)) {
      saved.take();
      st = ReCalcArrayFormula(ctx, c->arrayForm);
    }
    saved.restore();
    return st;
  }
  if (g->calcOrder == 0 && !(c->flags & cellflag::kObsolete) && sheet != kChartSheet &&
      !forceCalc(ctx, id)) {
    saved.restore();
    return kCalcDone;
  }
  // The cell's own array state; an array formula's, or a plain cell's
  // computed inside one, is put back at the end.
  if (c->arrayForm != 0 || ev.arrayEval != 0) {
    saved.take();
    ev.arrayEval = c->arrayForm != 0 && ssReadArrayEntry(ctx, c->arrayForm, &ev.arrayRange) ? 1 : 0;
  }
  if (SSCalcDepth < 100) SSSetCalcDepth(ctx);
  if (++g->calcNesting >= SSCalcDepth) {
    HelpInfo(ctx, static_cast<int32_t>(id), 38, static_cast<int16_t>(column), row,
             static_cast<int16_t>(sheet));
    ev.depthStopped = 1;
    saved.restore();
    return kCalcStopped;
  }
  ev.deepestRow = row;
  ev.deepestColumn = column;
  ev.deepestSheet = sheet;
  ev.deepestCell = static_cast<int32_t>(id);
  const int32_t top = ssCalcTop(ctx);

  eval::Run run;
  run.ctx = ctx;
  run.id = id;
  run.at = SSCoord{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
  bool noFormula = false;
  const SSFpCellScope faults(g->calcNesting > 1 || ctx->builtinArgs.insideBuiltin != 0);
  try {
    if ((c->flags & cellflag::kBeingComputed) && g->calcOrder == 0) {
      ev.circular = 1;
      ev.circularOrigin = static_cast<int32_t>(id);
      eval::Explain(run, 2);
      run.result = sSPLCIRC;
    } else {
      c->flags |= cellflag::kBeingComputed;
      const uint32_t fid = static_cast<uint32_t>(c->objId);
      SSFormulaObj* f = fid ? FormulaObj(ctx, fid) : nullptr;
      if (!f)
        noFormula = true;
      else if (const auto* tokens = reinterpret_cast<const uint8_t*>(f);
               simpleTried || !eval::RunSimple(ctx, run.at, tokens, f->size, &run.result)) {
        saved.take();
        eval::RunTokens(run, tokens, f->size);
      }
    }
    ssFpCheckEvaluation();
  } catch (const SSCalcFpFault&) {
    run.status = 0;
    eval::Explain(run, 1);
    ctx->calcStack.help.code = 1;
    run.result = sSPLMATHERR;
  } catch (const SSCalcTrap&) {
    run.status = 0;
    eval::Explain(run, 1);
    ctx->calcStack.help.code = 1;
    run.result = sSPLMATHERR;
  } catch (const SSCalcStackFull&) {
    run.status = 0;
    eval::Explain(run, 7);
    run.result = sSPLERROR;
  }

  bool changed = false;
  if (run.status == 0 && !noFormula) {
    const int st = storeResult(run, id, oldKind, &changed);
    if (st != kCalcDone) run.status = st;
    if (run.numberStyle[0] != 0 &&
        ssSetCalcNumStyle(ctx, id, run.numberStyle[0], run.numberStyle[1]))
      changed = true;
  }
  if (run.status == 0) settle(ctx, id, oldKind, oldValue, changed);
  cellOf(ctx, id)->flags &= ~cellflag::kBeingComputed;
  ssCalcSetTop(ctx, top);
  g->calcNesting--;
  release(ctx, run);
  saved.restore();
  return run.status != 0 ? run.status : (ssCalcIsInterruptable(ctx) ? kCalcInterrupted : kCalcDone);
}

}  // namespace

int ComputeCell(SSContext* ctx, uint32_t id, int column, int row, int sheet) {
  const SSFpCalcArm armed(ctx);
  return computeCell(ctx, id, column, row, sheet);
}

int ssSetCalcNumStyle(SSContext* ctx, uint32_t id, int style, int precision) {
  SSCell* c = CellPtr(ctx, id);
  if (style == 0 || SS_CELL_HAS_LOCAL_STYLE(ctx, c)) return 0;
  if (precision == 0) precision = style == numstyle::kDate ? 4 : style == numstyle::kTime ? 0 : 15;
  SSAttrSet set{};
  set.style = static_cast<uint32_t>(style & 0xFF) | (static_cast<uint32_t>(precision & 0xFF) << 8);
  set.bits = setbit::kStyle;
  return ssSetCellAllAttrs(ctx, c, &set);
}

namespace {

// The cells of one CalcCell whose evaluation stopped at the depth limit, the
// requested cell first and each later one the deepest cell of the one
// before. They wait for the deeper cells and stay marked as being computed
// meanwhile, as they would be in one unbroken evaluation: a chain that comes
// back to one of them is circular, not a chain without end.
class PendingSlices {
 public:
  struct Cell {
    uint32_t id;
    int column, row, sheet;
  };
  explicit PendingSlices(SSContext* ctx) : ctx_(ctx) {}
  ~PendingSlices() {
    for (const Cell& c : cells_) mark(c.id, false);
  }
  PendingSlices(const PendingSlices&) = delete;
  PendingSlices& operator=(const PendingSlices&) = delete;

  bool empty() const { return cells_.empty(); }
  void push(const Cell& c) {
    cells_.push_back(c);
    mark(c.id, true);
  }
  // The last cell, to be evaluated again. One that a circle through it
  // reached meanwhile holds the circle's state; it is made obsolete again so
  // that its own evaluation goes on, as it would have without the stop, and
  // computes the cells of its slice.
  Cell pop() {
    const Cell c = cells_.back();
    cells_.pop_back();
    mark(c.id, false);
    const SSCell* cell = CellPtr(ctx_, c.id);
    if (cell && cell->kind == kStateCircular && !(cell->flags & cellflag::kObsolete))
      ssMakeCellObs(ctx_, c.id, 1);
    return c;
  }

 private:
  void mark(uint32_t id, bool on) {
    if (SSCell* c = CellPtr(ctx_, id)) {
      if (on)
        c->flags |= cellflag::kBeingComputed;
      else
        c->flags &= ~cellflag::kBeingComputed;
    }
  }
  SSContext* ctx_;
  std::vector<Cell> cells_;
};

}  // namespace

namespace {

// CalcCell's work from a first evaluation that stopped at the depth limit.
int calcSlices(SSContext* ctx, uint32_t id, int column, int row, int sheet) {
  SSDocGlobals* g = ctx->docGlobals;
  SSEvalState& ev = ctx->formula.eval;
  // A chain deeper than the depth limit is computed from its deep end: the
  // stopped cell waits while the deepest cell it reached is computed, then
  // it is evaluated again. Each slice's cells are computed once, in the
  // order that evaluating the requested cell again from the start after
  // every slice would give.
  PendingSlices pending(ctx);
  PendingSlices::Cell cell{id, column, row, sheet};
  bool slice = false;  // the cell is the deepest cell of a stopped slice
  for (int st = kCalcStopped;;) {
    if (st == kCalcInterrupted) {
      g->calcNesting = 0;
      return st;
    }
    if (st == kCalcStopped) {
      if (ev.deepestCell == static_cast<int32_t>(cell.id)) {
        // A slice that stops at its own start computes nothing: give up.
        if (slice) {
          g->calcNesting = 0;
          return kCalcDone;
        }
        slice = true;  // the cell's evaluation reached nothing deeper: once more
      } else {
        pending.push(cell);
        cell = {static_cast<uint32_t>(ev.deepestCell), ev.deepestColumn, ev.deepestRow,
                ev.deepestSheet};
        slice = true;
      }
    } else {
      if (pending.empty()) return st;
      cell = pending.pop();
      slice = false;
    }
    g->calcNesting = 0;
    ev.depthStopped = 0;
    st = computeCell(ctx, cell.id, cell.column, cell.row, cell.sheet);
  }
}

}  // namespace

int CalcCell(SSContext* ctx, uint32_t id, int column, int row, int sheet) {
  const SSFpCalcArm armed(ctx);  // once for the whole chain, slices included
  ctx->docGlobals->calcNesting = 0;
  ctx->formula.eval.depthStopped = 0;
  const int st = computeCell(ctx, id, column, row, sheet);
  if (st == kCalcInterrupted) ctx->docGlobals->calcNesting = 0;
  return st == kCalcStopped ? calcSlices(ctx, id, column, row, sheet) : st;
}

int ssCalcCellNested(SSContext* ctx, uint32_t id, int column, int row, int sheet) {
  const int16_t depth = ctx->docGlobals->calcNesting;
  const int st = CalcCell(ctx, id, column, row, sheet);
  ctx->docGlobals->calcNesting = depth;
  return st;
}

}  // namespace gridwork
