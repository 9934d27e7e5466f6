// IRATE: the rate per period of an annuity, found by a secant goal seek on
// the annuity equation f(q) = pv (1 + q)^nper + (1 + q type) pmt
// ((1 + q)^nper - 1) / q + fv towards 0.
//
// The iteration is the goal-seek step DoGoal (secant steps with a
// bracketing grid search when a step moves away from the target), run here
// on a record of its own.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/math_helpers.h"
#include "formula/whatif/goal_seek.h"
#include "functions/financial_args.h"

namespace gridwork {

namespace {

constexpr double kDefaultGuess = 0.1;
constexpr double kTolerance = 1e-7;
constexpr double kStartFactor = 1.001;
constexpr int kMaxSteps = 100;
constexpr double kRateBound = 10;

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

  SSGoalRec g{};
  if (!Equation(ctx, a, guess, &g.previous)) {
    *status = kBltIllegal;
    return 0.0;
  }
  g.target = 0;
  g.trial = guess;
  g.steps = -1;
  g.tolerance = kTolerance;
  g.startFactor = kStartFactor;
  int16_t state = DoGoal(ctx, &g);
  for (int i = 0; i < kMaxSteps && state == kGoalContinue; ++i) {
    if (!Equation(ctx, a, g.trial, &g.current)) {
      *status = kBltIllegal;
      return 0.0;
    }
    state = DoGoal(ctx, &g);
  }
  if (state == kGoalConverged && g.trial < kRateBound) return g.trial;
  *status = kBltNum;
  return 0.0;
}

}  // namespace gridwork
