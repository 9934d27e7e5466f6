// The depreciation functions: SLN straight line, SYD sum of the years'
// digits, DDB declining balance for one period (factor 2 by default) and
// VDB variable declining balance over any span of periods, fractional ends
// allowed, switching to straight line when that gives more unless told not
// to. Periods count from 1; period p covers the time from p - 1 to p.
//
// Arguments follow the passing rule (a non-number's type is the status). A
// VDB whose start lies beyond the life is refused as a span outside the
// life (status 9); the period loop is bounded besides, so no argument can
// keep it running.
#include "functions/depreciation.h"

#include <cmath>
#include <cstdint>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/math_helpers.h"
#include "functions/financial_args.h"
#include "host/texts.h"

namespace gridwork {

double FindDDB(SSContext* ctx, double cost, double salvage, double life, double period,
               double factor, int16_t* status) {
  const double d = factor / life;
  const double s1 = salvage == 0.0 ? 1.0 : salvage;
  const double t = std::log(s1 / cost) / std::log(1 - d);
  if (period <= 1) period = 1;
  if (period <= t) {
    double p = 0;
    if (do_ss_pow(ctx, 1 - d, period - 1, &p)) return FinFail(status, kBltIllegal);
    return cost * d * p;
  }
  if (period > t + 1) return 0.0;
  // The crossing period (also whenever t is not a number): the book value
  // at the start of the period less the salvage.
  double p = 0;
  if (do_ss_pow(ctx, 1 - d, period - 1, &p)) return FinFail(status, kBltIllegal);
  return (cost - salvage) - cost * (1 - std::pow(1 - d, period - 1));
}

GW_BUILTIN_HANDLER(bltSLN) {
  double cost = 0, salvage = 0, life = 0;
  double* const req[] = {&cost, &salvage, &life};
  if ((*status = FinRequired(ctx, FinRule::kPass, req, 3)) != kBltOk) return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  if (FinIsZero(life)) return FinFail(status, kBltDiv0);
  return FinDone(status, (cost - salvage) / life);
}

GW_BUILTIN_HANDLER(bltSYD) {
  double cost = 0, salvage = 0, life = 0, period = 0;
  double* const req[] = {&cost, &salvage, &life, &period};
  if ((*status = FinRequired(ctx, FinRule::kPass, req, 4)) != kBltOk) return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  if (period > life) return FinFail(status, kBltNum);
  const double sum = life * (life + 1) / 2;
  if (FinIsZero(sum)) return FinFail(status, kBltDiv0);
  return FinDone(status, (cost - salvage) / sum * (life - period + 1));
}

GW_BUILTIN_HANDLER(bltDDB) {
  double cost = 0, salvage = 0, life = 0, period = 0, factor = 2;
  double* const req[] = {&cost, &salvage, &life, &period};
  if ((*status = FinRequired(ctx, FinRule::kPass, req, 4)) != kBltOk) return 0.0;
  if ((*status = FinOptional(ctx, kFinTypeItself, &factor)) != kBltOk) return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  if (FinIsZero(life)) return FinFail(status, kBltDiv0);
  if (period > life) return FinFail(status, kBltNum);
  const double result = FindDDB(ctx, cost, salvage, life, period, factor, status);
  if (*status != kBltOk) return 0.0;
  return FinDone(status, result);
}

double VdbAmount(double cost, double salvage, double life, double s, double e, double factor,
                 bool noSwitch, int16_t* status) {
  *status = kBltOk;
  const bool switching = !noSwitch;
  if (e - s > life) return FinFail(status, kBltNum);
  if (s > e) return FinFail(status, kBltNum);
  if (s == e) return 0.0;
  if (s > life) return FinFail(status, kBltNum);  // a start beyond the life
  if (e > life) e = life;

  double fr = s - std::floor(s);
  bool whole = false;
  if (fr == 0) {
    whole = true;
    fr = e - std::floor(e);
  }
  const double d = factor / life;
  const double ddb = d * cost;
  const double sl = (cost - salvage) / life;
  if (sl >= ddb && switching) return (e - s) * sl;

  const double base = cost - ddb * fr;
  double rem = e - s;
  double remLife = life - fr;
  double bv = base;
  double total = 0;
  if (s == 0) {
    total = ddb * fr;
    whole = false;
    rem -= fr;
  }
  const double cs = std::ceil(s);
  // The loop needs at most about cs + rem + 1 periods, both within the
  // life; anything past life + 2 means the arguments were not numbers.
  const double periodLimit = life + 2;
  int32_t k = 0;
  bool switched = false;
  bool haveSl = false;
  double slAmount = 0;
  for (;;) {
    if (!(k <= periodLimit) || k == INT32_MAX) return FinFail(status, kBltNum);
    ++k;
    double decl = bv * d;
    haveSl = remLife != 0;
    slAmount = haveSl ? (bv - salvage) / remLife : 0;
    if (k == life) decl = (base - salvage) - (base - bv);
    if (switching && haveSl && slAmount >= decl) {
      switched = true;
      break;
    }
    if (rem < 1 && k >= cs) {
      total += k == life ? decl * rem / remLife : decl * rem;
      if (total > cost - salvage) total = base - salvage;
      break;
    }
    remLife -= 1;
    bv -= decl;
    if (k >= cs) {
      if (k == cs && whole) {
        decl *= fr;
        rem -= fr;
      } else {
        rem -= 1;
      }
      total += decl;
    }
    if (total > base - salvage) {
      total = base - salvage;
      break;
    }
  }
  if (switched) {
    if (cs <= k) {
      total += rem * slAmount;
      if (total > base - salvage) total = base - salvage;
    } else {
      const double taken = base - bv;
      const double before = (cs - k) * slAmount;
      if (taken + before >= base - salvage) return 0.0;
      const double rest = (base - salvage) - (taken + before);
      return rem * slAmount >= rest ? rest : rem * slAmount;
    }
  }
  return total;
}

GW_BUILTIN_HANDLER(bltVDB) {
  double cost = 0, salvage = 0, life = 0, start = 0, end = 0, factor = 2, noSwitch = 0;
  double* const req[] = {&cost, &salvage, &life, &start, &end};
  if ((*status = FinRequired(ctx, FinRule::kPass, req, 5)) != kBltOk) return 0.0;
  if ((*status = FinOptional(ctx, kFinTypeItself, &factor)) != kBltOk) return 0.0;
  if ((*status = FinOptional(ctx, kFinTypeItself, &noSwitch)) != kBltOk) return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  const double result = VdbAmount(cost, salvage, life, start, end, factor, noSwitch != 0.0, status);
  if (*status != kBltOk) return 0.0;
  return FinDone(status, result);
}

}  // namespace gridwork
