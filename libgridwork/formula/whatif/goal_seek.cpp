// Goal seek (see the header). A formatted empty changing cell counts as a
// number cell holding 0; it is made one only after the restore slot has
// saved it, so that the slot gives the empty cell back.
#include "formula/whatif/goal_seek.h"

#include <cmath>
#include <initializer_list>

#include "formula/eval/evaluator.h"
#include "formula/recalc/dependency_grid.h"
#include "formula/recalc/formula_cells.h"
#include "formula/whatif/restore_slots.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/messages/message_numbers.h"
#include "model/messages/messages.h"
#include "model/special_values.h"
#include "model/ss_context.h"
#include "model/undo/undo_journal.h"

namespace gridwork {

namespace {

// At or below this magnitude a starting value is not scaled: 0 times 1.001 would not move at all,
// so DoGoal starts from a fixed offset instead.
constexpr double kSmallestScaled = 0.0001;
constexpr double kStartOffset = 0.01;
constexpr double kPercent = 100;
constexpr double kGridDivision = 3;
// Result changes this close to zero count as none, which also keeps secant from dividing by zero.
constexpr double kSmallestChange = 1e-15;
constexpr int kStepLimit = 100;
constexpr double kLargestStepRatio = 1e15;
constexpr int kLastGridStart = 7;
constexpr int kGridRefinements = 5;
constexpr double kFirstFactor = 1.001;
constexpr double kSecondFactor = 0.999;

// Lays two trial points one and two grid steps beyond the base, whose own result is already known.
// Rewinding gridPosition makes DoGoal collect two fresh results.
void setGridValues(SSGoalRec* g) {
  g->gridValues[0] = g->gridBase + 1 * g->gridStep;
  g->gridValues[1] = g->gridBase + 2 * g->gridStep;
  g->gridPosition = 0;
  g->trial = g->gridValues[0];
}

// Moves the trial along the line through the last two results. For a formula 2x and target 120,
// results of 100 at 50 and 100.1 at 50.05 give the step 19.9 * 0.05 / 0.1 = 9.95 and the trial 60.
int16_t secant(SSGoalRec* g) {
  g->resultChange = g->current - g->previous;
  g->previous = g->current;
  // Tested before the flatness check, so a formula that does not move but already lies in the band
  // converges.
  if (g->current >= g->low && g->current <= g->high) return g->status = kGoalConverged;
  // No change at the first step means that the formula does not respond; later it means that the
  // search has stalled.
  if (g->resultChange >= -kSmallestChange && g->resultChange <= kSmallestChange)
    return g->status = g->steps == 0 ? kGoalNoResponse : kGoalNoSolution;
  g->step = (g->target - g->current) * g->step / g->resultChange;
  if (g->steps > kStepLimit || std::fabs(g->step / g->firstStep) > kLargestStepRatio)
    return g->status = kGoalNoSolution;
  g->trial += g->step;
  ++g->steps;
  return g->status = kGoalContinue;
}

uint32_t cellAt(SSContext* ctx, const SSCoord* a) {
  return GetCell(ctx, a->column, a->row, a->sheet);
}

int computed(SSContext* ctx, uint32_t id, const SSCoord* a) {
  ssCalcCellNested(ctx, id, a->column, a->row, a->sheet);
  return CellPtr(ctx, id)->kind;
}

}  // namespace

// Driven by repeated calls: each kGoalContinue leaves a value in trial, and the caller must store
// the result for it in current before calling again.
int16_t DoGoal(SSContext*, SSGoalRec* g) {
  if (g->steps == -1) {
    g->gridPhase = 0;
    g->lastRestart = 0;
    const double old = g->trial;
    if (std::fabs(g->trial) > kSmallestScaled)
      g->trial = g->trial * g->startFactor;
    else
      g->trial = g->trial >= 0 ? g->startFactor * kStartOffset : -(g->startFactor * kStartOffset);
    g->firstStep = g->trial - old;
    g->step = g->firstStep;
    // Target 200 with tolerance 1 gives the band 198 to 202. For target 0 a percentage would be
    // zero, so the tolerance is taken as an amount.
    g->toleranceAmount =
        g->target != 0 ? std::fabs(g->target * g->tolerance / kPercent) : g->tolerance;
    g->low = g->target - g->toleranceAmount;
    g->high = g->target + g->toleranceAmount;
    g->steps = 0;
    return g->status = kGoalContinue;
  }
  if (g->gridPhase <= 0) {
    // A grid search starts when a secant step landed farther from the target than the point before
    // it. The first result after a start or restart is exempt, as it only measures the slope.
    if (g->gridPhase == 0 && g->steps != g->lastRestart && g->steps <= kLastGridStart &&
        std::fabs(g->current - g->target) > std::fabs(g->previous - g->target)) {
      g->gridPhase = 1;
      g->gridStep = g->step / kGridDivision;
      // Back to the trial before the bad step: a step of 3 from 10 to 13 gives base 10 and grid
      // points 11 and 12.
      g->gridBase = g->trial - g->step;
      g->baseResult = g->previous;
      setGridValues(g);
      return g->status = kGoalContinue;
    }
    return secant(g);
  }
  g->gridResults[g->gridPosition++] = g->current;
  if (g->gridPosition == 1) {
    g->trial = g->gridValues[1];
    return g->status = kGoalContinue;
  }
  const double d0 = std::fabs(g->gridResults[0] - g->target);
  const double d1 = std::fabs(g->gridResults[1] - g->target);
  g->bestPoint = d1 < d0 ? 1 : 0;
  g->bestDistance = g->bestPoint ? d1 : d0;
  // Both points are farther from the target than the base, so the next grid is a third as wide and
  // lies closer to the base.
  if (g->bestDistance > std::fabs(g->baseResult - g->target)) {
    if (++g->gridPhase <= kGridRefinements) {
      g->gridStep /= kGridDivision;
      setGridValues(g);
      return g->status = kGoalContinue;
    }
    // Refinements are used up: the point larger in magnitude is taken, and phase -1 bars another
    // grid search in this attempt.
    g->bestPoint = std::fabs(g->gridValues[1]) > std::fabs(g->gridValues[0]) ? 1 : 0;
    g->gridPhase = -1;
  }
  if (g->gridPhase > 0) g->gridPhase = 0;
  const double from = g->gridValues[g->bestPoint];
  // The secant restarts with a small nudge from the chosen point, whose grid result becomes the
  // previous one, so that the next call has a slope to work with.
  g->trial = from * g->startFactor;
  g->step = g->trial - from;
  g->previous = g->gridResults[g->bestPoint];
  g->lastRestart = g->steps + 1;
  ++g->steps;
  return g->status = kGoalContinue;
}

double GoalSeek(SSContext* ctx, const SSCoord* formula, double target, const SSCoord* changing,
                double tolerance, int16_t interactive, int16_t* status) {
  if (!ssWhatIfRunAllowed(ctx)) {
    *status = kGoalFailed;
    return sSPLFLAG;
  }
  *status = kGoalOk;
  uint32_t cid = cellAt(ctx, changing);
  const bool created = cid == 0;
  if (created) {
    *status = kGoalBadCells;
    cid = PutCell(ctx, kPutCheckLimit, changing, Kind(SSCellKind::kConstant), 0.0, 0, 0, 0);
    if (cid == 0) return sSPLFLAG;
  }
  const uint32_t fid = cellAt(ctx, formula);
  const int fkind = fid ? CellPtr(ctx, fid)->kind : 0;
  // Formulas in an error state pass here, because the recalculation below may still turn them into
  // numbers.
  if (fid == 0 || fkind == kStateText || fkind == Kind(SSCellKind::kConstant) ||
      fkind == Kind(SSCellKind::kText) || fkind == Kind(SSCellKind::kEmpty)) {
    *status = kGoalBadCells;
    if (interactive) bellmsg(ctx, kMsgBadCell);
    return sSPLFLAG;
  }
  if (created) add_bkptr(ctx, cid, fid);
  if (interactive) {
    NoteCell(ctx, changing, CellPtr(ctx, cid));
    NoteCell(ctx, formula, CellPtr(ctx, fid));
  }
  while (CellPtr(ctx, cid)->flags & cellflag::kObsolete) computed(ctx, cid, changing);
  const int ckind = CellPtr(ctx, cid)->kind;
  const bool changingIsFormula = ckind == kStateNumber;
  const bool changingIsEmpty = ckind == Kind(SSCellKind::kEmpty);
  if (!changingIsFormula && ckind != Kind(SSCellKind::kConstant) && !changingIsEmpty) {
    if (interactive) bellmsg(ctx, kMsgBadCell);
    return sSPLFLAG;
  }
  const double x0 = changingIsEmpty ? 0.0 : CellPtr(ctx, cid)->value;
  if (computed(ctx, fid, formula) != kStateNumber) {
    if (interactive) bellmsg(ctx, kMsgNotNumeric);
    return sSPLFLAG;
  }
  // The formula's value now, not the one it held before a pending
  // recalculation: the first secant step starts from it.
  const double y0 = CellPtr(ctx, fid)->value;

  const int slot = ssBeginWhatIfRun(ctx);
  AddBksRecord(ctx, cid, slot);
  ssStoreBksVals(ctx, fid, cid, changing);
  ssSetWhatIfTarget(ctx, slot, fid);
  if (changingIsEmpty) {
    SSCell* c = CellPtr(ctx, cid);
    c->kind = Kind(SSCellKind::kConstant);
    c->value = 0.0;
  }
  auto put = [&](double v) {
    ssSenseScan(ctx, cid);
    CellPtr(ctx, cid)->value = v;
  };
  SSGoalRec g{};
  g.target = target;
  g.tolerance = tolerance;
  int16_t state = kGoalNotNumeric;
  bool changed = false;
  // The second factor is tried only when the first attempt met a non-number. From 50 the attempts
  // begin at 50.05 and 49.95, so a formula defined only up to 50 still gets a usable first trial.
  for (double factor : {kFirstFactor, kSecondFactor}) {
    g.startFactor = factor;
    g.steps = -1;
    g.previous = y0;
    g.trial = x0;
    bool failed = false;
    for (state = DoGoal(ctx, &g); state == kGoalContinue; state = DoGoal(ctx, &g)) {
      put(g.trial);
      changed = true;
      // Outside phase 0 a non-number does not end the attempt; DoGoal gets the cell's value as it
      // stands.
      if (computed(ctx, fid, formula) != kStateNumber && g.gridPhase == 0) {
        failed = true;
        break;
      }
      g.current = CellPtr(ctx, fid)->value;
    }
    if (!failed) break;
    state = kGoalNotNumeric;
  }
  if (state == kGoalNotNumeric) {
    put(x0);
  } else {
    if (changingIsFormula && state == kGoalConverged && interactive)
      infomsg(ctx, kMsgFound, g.trial);
    if (state != kGoalConverged && state != kGoalNoSolution) put(x0);
  }
  // Ending the run puts the old value back into the changing cell, so the solution is handed over
  // as the return value.
  if (state == kGoalConverged) {
    ssEndWhatIfRun(ctx, slot);
    return g.trial;
  }
  *status = kGoalFailed;
  if (!interactive && changed) {
    put(x0);
    CellPtr(ctx, fid)->value = y0;
  }
  ssEndWhatIfRun(ctx, slot);
  // The failure states double as message numbers.
  if (interactive) bellmsg(ctx, static_cast<unsigned>(state));
  return sSPLFLAG;
}

}  // namespace gridwork
