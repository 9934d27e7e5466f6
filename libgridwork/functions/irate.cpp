// IRATE: the rate per period of an annuity, found by a secant goal seek on
// the annuity equation f(q) = pv (1 + q)^nper + (1 + q type) pmt
// ((1 + q)^nper - 1) / q + fv towards 0.
//
// The iteration is the goal-seek step of the goal-seek command (secant
// steps with a bracketing grid search when a step moves away from the
// target), run here on a record of its own. Its states: 1 evaluate again
// at the trial value, 0 converged, 20636 the function does not respond,
// 20638 no convergence.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "functions/arg_fetch.h"
#include "functions/call_frame.h"
#include "functions/financial_args.h"
#include "functions/math_helpers.h"

namespace gridwork {

namespace {

constexpr double kDefaultGuess = 0.1;
constexpr double kTolerance = 1e-7;
constexpr double kStartFactor = 1.001;
constexpr int kMaxSteps = 100;
constexpr double kRateBound = 10;

constexpr int16_t kGoalContinue = 1;
constexpr int16_t kGoalDone = 0;
constexpr int16_t kGoalFlat = 20636;
constexpr int16_t kGoalFailed = 20638;

// The iteration record of the goal-seek step; zero-filled before a run.
struct GoalRecord {
  double previous;  // result at the previous trial
  double current;   // result at the current trial
  double target;
  double trial;      // value to try next; at the end the value found
  int16_t steps;     // -1 before the first call
  double tolerance;  // percent of the target, absolute when it is 0
  double startFactor;
  int16_t status;
  double step;
  double resultChange;
  double low;
  double high;
  double toleranceAmount;
  double firstStep;
  double bestDistance;
  double gridStep;
  double gridBase;
  double baseResult;
  double gridValues[2];
  double gridResults[2];
  int32_t gridPhase;  // 0 secant, 1-5 grid refinements, -1 grid given up
  int32_t gridPosition;
  int32_t lastRestart;
  int32_t bestPoint;
};

void SetGridValues(GoalRecord* g) {
  g->gridValues[0] = g->gridBase + 1 * g->gridStep;
  g->gridValues[1] = g->gridBase + 2 * g->gridStep;
  g->gridPosition = 0;
  g->trial = g->gridValues[0];
}

int16_t Secant(GoalRecord* g) {
  g->resultChange = g->current - g->previous;
  g->previous = g->current;
  if (g->current >= g->low && g->current <= g->high) return g->status = kGoalDone;
  if (g->resultChange >= -1e-15 && g->resultChange <= 1e-15) {
    return g->status = g->steps == 0 ? kGoalFlat : kGoalFailed;
  }
  g->step = (g->target - g->current) * g->step / g->resultChange;
  if (g->steps > 100 || std::fabs(g->step / g->firstStep) > 1e15) return g->status = kGoalFailed;
  g->trial += g->step;
  ++g->steps;
  return g->status = kGoalContinue;
}

int16_t GoalStep(GoalRecord* g) {
  if (g->steps == -1) {
    g->gridPhase = 0;
    g->lastRestart = 0;
    const double old = g->trial;
    if (std::fabs(g->trial) > 0.0001) {
      g->trial = g->trial * g->startFactor;
    } else {
      g->trial = g->trial >= 0 ? g->startFactor * 0.01 : -(g->startFactor * 0.01);
    }
    g->firstStep = g->trial - old;
    g->step = g->firstStep;
    g->toleranceAmount = g->target != 0 ? std::fabs(g->target * g->tolerance / 100) : g->tolerance;
    g->low = g->target - g->toleranceAmount;
    g->high = g->target + g->toleranceAmount;
    g->steps = 0;
    return g->status = kGoalContinue;
  }
  if (g->gridPhase <= 0) {
    if (g->gridPhase == 0 && g->steps != g->lastRestart && g->steps < 8 &&
        std::fabs(g->current - g->target) > std::fabs(g->previous - g->target)) {
      g->gridPhase = 1;
      g->gridStep = g->step / 3;
      g->gridBase = g->trial - g->step;
      g->baseResult = g->previous;
      SetGridValues(g);
      return g->status = kGoalContinue;
    }
    return Secant(g);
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
  if (g->bestDistance > std::fabs(g->baseResult - g->target)) {
    if (++g->gridPhase <= 5) {
      g->gridStep /= 3;
      SetGridValues(g);
      return g->status = kGoalContinue;
    }
    g->bestPoint = std::fabs(g->gridValues[1]) > std::fabs(g->gridValues[0]) ? 1 : 0;
    g->gridPhase = -1;
  }
  if (g->gridPhase > 0) g->gridPhase = 0;
  const double from = g->gridValues[g->bestPoint];
  g->trial = from * g->startFactor;
  g->step = g->trial - from;
  g->previous = g->gridResults[g->bestPoint];
  g->lastRestart = g->steps + 1;
  ++g->steps;
  return g->status = kGoalContinue;
}

struct Annuity {
  double nper, pmt, pv, fv, type;
};

// f(q); false when a power fails.
bool Equation(SSContext* ctx, const Annuity& a, double q, double* out) {
  double t = 0;
  if (do_ss_pow(ctx, 1 + q, a.nper, &t)) return false;
  *out = a.pv * t + (1 + q * a.type) * a.pmt * (t - 1) / q + a.fv;
  return true;
}

}  // namespace

GW_BUILTIN_HANDLER(bltIRATE) {
  Annuity a{};
  double guess = kDefaultGuess;
  double* const req[] = {&a.nper, &a.pmt, &a.pv};
  if ((*status = FinRequired(ctx, FinRule::kPass, req, 3)) != kBltOk) return 0.0;
  for (double* opt : {&a.fv, &a.type, &guess}) {
    if ((*status = FinOptional(ctx, kFinTypeItself, opt)) != kBltOk) return 0.0;
  }
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;

  GoalRecord g{};
  if (!Equation(ctx, a, guess, &g.previous)) {
    *status = kBltIllegal;
    return 0.0;
  }
  g.target = 0;
  g.trial = guess;
  g.steps = -1;
  g.tolerance = kTolerance;
  g.startFactor = kStartFactor;
  int16_t state = GoalStep(&g);
  for (int i = 0; i < kMaxSteps && state == kGoalContinue; ++i) {
    if (!Equation(ctx, a, g.trial, &g.current)) {
      *status = kBltIllegal;
      return 0.0;
    }
    state = GoalStep(&g);
  }
  if (state == kGoalDone && g.trial < kRateBound) return g.trial;
  *status = kBltNum;
  return 0.0;
}

}  // namespace gridwork
