// The rate-of-return functions: IRR (Newton's method on the discount
// factor over the numbers of a range, read column by column), MIRR (closed
// form with separate finance and reinvestment rates) and IRATE (secant
// goal seek on the annuity equation through the goal-seek step).
//
// IRR's cash flows and the work vectors of ssCalcIRR come from the
// calculation scratch memory, so they are released with the call even when
// its trap fires.
#include "functions/rate_of_return.h"

#include <cmath>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/math_helpers.h"
#include "formula/eval/value_access.h"
#include "functions/financial_args.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Stands in when the caller's guess lies outside 0 (exclusive) to 1 (inclusive); a guess of 10,
// for instance, becomes 0.2.
constexpr double kIrrStartRate = 0.2;
constexpr double kNewtonTolerance = 1e-7;
constexpr int kNewtonSteps = 100;

}  // namespace

double doSumMatrix(SSContext*, const double* v, int32_t count) {
  double sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += v[i];
  return sum;
}

double ssCalcIRR(SSContext* ctx, const double* flows, int32_t count, double start,
                 int16_t* status) {
  *status = kBltOk;
  // The iteration runs on v rather than on the rate, so the present value is a plain polynomial in
  // v, and the rate is recovered only on return.
  double v = 1 / (1 + start);
  const size_t n = static_cast<size_t>(count);
  auto* fTerms = static_cast<double*>(ssCalcCalloc(ctx, n, sizeof(double)));
  auto* gTerms = static_cast<double*>(ssCalcCalloc(ctx, n, sizeof(double)));
  for (int step = 0; step < kNewtonSteps; ++step) {
    for (int32_t k = 0; k < count; ++k) {
      double p1 = 0, p0 = 0;
      if (do_ss_pow(ctx, v, k + 1, &p1) || do_ss_pow(ctx, v, k, &p0)) {
        return FinFail(status, kBltNum);
      }
      // Both sums carry one extra factor v, which cancels in f / g: f is v times the present value
      // and g is v times its derivative. With flows -100, 110 and start 0.2, v = 0.8333 gives f =
      // -6.944 and g = 91.67, so next = 0.90909, a rate of 0.1.
      fTerms[k] = flows[k] * p1;
      gTerms[k] = k * flows[k] * p0;
    }
    const double f = doSumMatrix(ctx, fTerms, count);
    const double g = doSumMatrix(ctx, gTerms, count);
    const double next = v - f / g;
    const bool converged = std::fabs(next - v) < kNewtonTolerance;
    // v takes the new estimate before the convergence exit, so the returned rate includes the last
    // step.
    v = next;
    if (converged) break;
  }
  return 1 / v - 1;
}

GW_BUILTIN_HANDLER(bltIRR) {
  SSArgDesc& desc = ssArgDesc(ctx);
  desc.expand = 0;
  double rate = 0;
  if ((*status = FinRequired(ctx, FinRule::kPropagate, &rate)) != kBltOk) return 0.0;
  double ignored = 0;
  const int16_t type = getArg(ctx, &ignored);
  if (type != kArgRange) {
    return FinFail(status, type == kArgNone || IsSplError(ctx, type) ? type : kBltWrongType);
  }
  const SSRange range = desc.range;
  desc.rangeWalk = 0;
  *status = kBltOk;
  // The guess must be settled before it seeds Newton's method below.
  if (rate <= 0 || rate > 1) rate = kIrrStartRate;

  const int32_t firstRow = range.firstRow < 0 ? 0 : range.firstRow;
  const int16_t firstColumn = range.firstColumn < 0 ? int16_t{0} : range.firstColumn;
  // Counted from the clamped corners that the loops use, and in 64 bits, this bounds the number of
  // flows, so flows[count++] stays inside the block.
  const int64_t cells = int64_t{range.lastSheet - range.firstSheet + 1} *
                        (range.lastColumn - firstColumn + 1) * (range.lastRow - firstRow + 1);
  if (cells <= 0) return FinFail(status, kBltNum);
  auto* flows = static_cast<double*>(ssCalcCalloc(ctx, static_cast<size_t>(cells), sizeof(double)));
  int32_t count = 0;
  int32_t positive = 0;
  int32_t negative = 0;
  const int32_t asking = ctx->calcStack.current.cellId;
  for (int sheet = range.firstSheet; sheet <= range.lastSheet; ++sheet) {
    for (int column = firstColumn; column <= range.lastColumn; ++column) {
      for (int32_t row = firstRow; row <= range.lastRow; ++row) {
        SSCellValue cell{};
        ssGetCellValue(ctx, asking, static_cast<int16_t>(column), row, static_cast<int16_t>(sheet),
                       &cell, 1);
        // A skipped cell takes up no period: -100, text, 110 is solved as flows at periods 0 and
        // 1.
        if (!(cell.flags & kValueNumber)) continue;
        flows[count++] = cell.value;
        if (cell.value >= 0) {
          ++positive;
        } else {
          ++negative;  // not-a-number values count here too
        }
      }
    }
  }
  // Flows of one sign give no rate to solve for; a range without numbers ends here too.
  if (positive == 0 || negative == 0) return FinFail(status, kBltNum);
  const double result = ssCalcIRR(ctx, flows, count, rate, status);
  // A failure from the iteration must leave before FinChecked overwrites the status.
  if (*status != kBltOk) return 0.0;
  *status = FinChecked(result);
  return *status == kBltOk ? result : 0.0;
}

GW_BUILTIN_HANDLER(bltMIRR) {
  double frate = 0, rrate = 0;
  double* const rates[] = {&frate, &rrate};
  if ((*status = FinRequired(ctx, FinRule::kPropagate, rates, 2)) != kBltOk) return 0.0;
  ssArgDesc(ctx).expandArrays = 1;
  // Counts numeric arguments only, the first being period 1; it is a double so that 1 / (k - 1)
  // below does not truncate.
  double k = 0;
  int32_t positives = 0;
  int32_t others = 0;
  double positiveSum = 0;
  double otherSum = 0;
  for (;;) {
    double v = 0;
    const int16_t type = getArg(ctx, &v);
    if (type == kArgNone) break;
    if (type < kArgNumber) {
      return FinFail(status, IsSplError(ctx, type) ? type : kBltWrongType);
    }
    if (type > kArgNumber) continue;
    k += 1;
    double t = 0;
    if (v > 0) {
      ++positives;
      if (do_ss_pow(ctx, 1 + rrate, k, &t)) return FinFail(status, kBltNum);
      positiveSum += v / t;
    } else {
      // Zero flows land here, adding nothing to the sum but still using up a period.
      ++others;
      if (do_ss_pow(ctx, 1 + frate, k, &t)) return FinFail(status, kBltNum);
      otherSum += v / t;
    }
  }
  // One flow of each group also means k is at least 2, which the root below needs.
  if (positives == 0 || others == 0) return FinFail(status, kBltNum);
  double t = 0;
  if (do_ss_pow(ctx, 1 + rrate, k, &t)) return FinFail(status, kBltNum);
  // Positive flows are carried to the last period and the others back to the first, k - 1 periods
  // apart. With both rates 0.1 and flows -100, 0, 121, the ratio is 121 / 100 and its square root
  // less 1 is 0.1.
  const double result = std::pow(-positiveSum * t / ((1 + frate) * otherSum), 1 / (k - 1)) - 1;
  *status = FinChecked(result);
  return *status == kBltOk ? result : 0.0;
}

}  // namespace gridwork
