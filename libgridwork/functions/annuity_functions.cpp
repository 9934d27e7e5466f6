// The annuity and interest functions: PV, FV, PMT, PMTDUE, NPV, TERM,
// RATE, CTERM (the older rows: fixed arguments, PV first) and PAYMT,
// IPAYMT, PPAYMT, PVAL, FVAL, NPER (rate first, optional trailing future or
// present value and payment timing type).
//
// The formulas are kept exactly as written, operation by operation, because
// their last digits are compared with other spreadsheets. Powers go through
// the guarded do_ss_pow; tests of the form x = 0 use the host's dbl_equal.
// A handler that fails returns 0 with the status.
#include <cmath>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/math_helpers.h"
#include "functions/financial_args.h"
#include "host/texts.h"
#include "model/special_values.h"

namespace gridwork {

namespace {

// Three required numbers under the rule.
int16_t ThreeArgs(SSContext* ctx, FinRule rule, double* a, double* b, double* c) {
  // The order of the pointers is the order of the worksheet arguments, so callers must list their
  // variables as the user types them.
  double* const outs[] = {a, b, c};
  return FinRequired(ctx, rule, outs, 3);
}

// The rate-first rows: the required numbers, then the two optional ones
// (default 0).
int16_t RateFirst(SSContext* ctx, FinRule rule, double* const* required, int count,
                  int16_t badOptional, double* opt1, double* opt2) {
  // Arguments are read by position, so opt1 must be fetched before opt2. The first failure stops
  // the reading and its status is returned.
  int16_t s = FinRequired(ctx, rule, required, count);
  if (s == kBltOk) s = FinOptional(ctx, badOptional, opt1);
  if (s == kBltOk) s = FinOptional(ctx, badOptional, opt2);
  return s;
}

}  // namespace

// Discounts n equal payments: 100 at 0.1 for 2 periods has t = 1.1^-2 = 0.8264 and gives 173.55. A
// zero rate would divide by zero, so it takes the plain sum pmt * n, and does so before the check
// for surplus arguments.
GW_BUILTIN_HANDLER(bltPV) {
  double pmt = 0, r = 0, n = 0;
  if ((*status = ThreeArgs(ctx, FinRule::kPropagate, &pmt, &r, &n)) != kBltOk) return 0.0;
  if (FinIsZero(r)) return FinDone(status, pmt * n);
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  double t = 0;
  if (do_ss_pow(ctx, 1 + r, -n, &t)) return FinFail(status, kBltNum);
  return FinDone(status, (1 - t) / r * pmt);
}

// Compounds the payments forward: 100 at 0.1 for 2 periods gives (1.21 - 1) / 0.1 * 100 = 210. The
// zero rate is handled as in bltPV.
GW_BUILTIN_HANDLER(bltFV) {
  double pmt = 0, r = 0, n = 0;
  if ((*status = ThreeArgs(ctx, FinRule::kPropagate, &pmt, &r, &n)) != kBltOk) return 0.0;
  if (FinIsZero(r)) return FinDone(status, pmt * n);
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  double t = 0;
  if (do_ss_pow(ctx, 1 + r, n, &t)) return FinFail(status, kBltNum);
  return FinDone(status, (t - 1) / r * pmt);
}

namespace {

// PMT and PMTDUE; the due form divides the last result by (1 + r).
double Payment(SSContext* ctx, int16_t* status, bool due) {
  double principal = 0, r = 0, n = 0;
  if ((*status = ThreeArgs(ctx, FinRule::kPropagate, &principal, &r, &n)) != kBltOk) return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  // n is tested before r, so when both are zero the principal is returned and principal / n is
  // never reached.
  if (FinIsZero(n)) return FinDone(status, principal);
  if (FinIsZero(r)) return FinDone(status, principal / n);
  double t = 0;
  if (do_ss_pow(ctx, 1 + r, -n, &t)) return FinFail(status, kBltNum);
  // For 1000 at 0.1 over 2 periods, t is 0.8264 and the payment 576.19. The due form gives 576.19
  // / 1.1 = 523.81, since each payment is made one period earlier.
  const double pmt = principal * r / (1 - t);
  return FinDone(status, due ? pmt / (1 + r) : pmt);
}

}  // namespace

GW_BUILTIN_HANDLER(bltPMT) { return Payment(ctx, status, false); }

GW_BUILTIN_HANDLER(bltPMTDUE) { return Payment(ctx, status, true); }

// Discounts the values in the order they are fetched, the first already by one full period: at
// rate 0.1 the values 110 and 121 give 100 + 100 = 200. With a rate and no values the sum stays 0.
GW_BUILTIN_HANDLER(bltNPV) {
  ssArgDesc(ctx).expandArrays = 1;
  double rate = 0;
  if ((*status = FinRequired(ctx, FinRule::kPropagate, &rate)) != kBltOk) return 0.0;
  double k = 1;
  double sum = 0;
  for (;;) {
    double v = 0;
    const int16_t type = getArg(ctx, &v);
    if (type == kArgNone) break;
    if (type < kArgNumber) {
      // A special error value keeps its own code; other kinds below a number are reported as a
      // wrong type.
      return FinFail(status, IsSplError(ctx, type) ? type : kBltWrongType);
    }
    if (type > kArgNumber) continue;  // a value left by an arithmetic fault
    double t = 0;
    if (do_ss_pow(ctx, 1 + rate, k, &t)) return FinFail(status, kBltIllegal);
    sum += v / t;
    // Only values that were added advance the period, so a skipped one leaves no gap in the
    // discounting.
    k += 1;
  }
  return FinDone(status, sum);
}

// Solves pv * t + pmt * (1 + r * type) * (t - 1) / r + fv = 0 for pv, where t is the growth over
// the whole term. Money paid out is negative: rate 0.1, 2 periods and payments of -100 give
// 173.55. A zero rate fails here, unlike in bltPV.
GW_BUILTIN_HANDLER(bltPVAL) {
  double r = 0, nper = 0, pmt = 0, fv = 0, type = 0;
  double* const req[] = {&r, &nper, &pmt};
  if ((*status = RateFirst(ctx, FinRule::kPropagate, req, 3, kBltWrongType, &fv, &type)) != kBltOk)
    return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  if (FinIsZero(r)) return FinFail(status, kBltNum);
  double t = 0;
  if (do_ss_pow(ctx, 1 + r, nper, &t)) return FinFail(status, kBltNum);
  return FinDone(status, -(pmt * (1 + r * type) * (t - 1) / r + fv) / t);
}

// Solves the same balance as bltPVAL for fv: rate 0.1, 2 periods and payments of -100 give 210. A
// failed power reports kBltIllegal here, not kBltNum.
GW_BUILTIN_HANDLER(bltFVAL) {
  double r = 0, nper = 0, pmt = 0, pv = 0, type = 0;
  double* const req[] = {&r, &nper, &pmt};
  if ((*status = RateFirst(ctx, FinRule::kPropagate, req, 3, kBltWrongType, &pv, &type)) != kBltOk)
    return 0.0;
  if (FinIsZero(r)) return FinFail(status, kBltNum);  // before the check for one too many
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  double t = 0;
  if (do_ss_pow(ctx, 1 + r, nper, &t)) return FinFail(status, kBltIllegal);
  return FinDone(status, -(pv * t + pmt * (1 + r * type) * (t - 1) / r));
}

GW_BUILTIN_HANDLER(bltPAYMT) {
  double r = 0, nper = 0, pv = 0, fv = 0, type = 0;
  double* const req[] = {&r, &nper, &pv};
  if ((*status = RateFirst(ctx, FinRule::kPropagate, req, 3, kBltWrongType, &fv, &type)) != kBltOk)
    return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  double t = 0;
  if (do_ss_pow(ctx, 1 + r, nper, &t)) return FinFail(status, kBltNum);
  // This divisor is zero for a zero rate, for zero periods and when r * type is -1, so the one
  // test below covers all three. For 1000 at 0.1 over 2 periods d is 0.21 and the result -576.19,
  // bltPMT's amount with the sign turned.
  const double d = (t - 1) * (1 + r * type);
  if (FinIsZero(d)) return FinFail(status, kBltNum);
  return FinDone(status, -(pv * t + fv) * r / d);
}

GW_BUILTIN_HANDLER(bltIPAYMT) {
  double r = 0, per = 0, nper = 0, pv = 0, fv = 0, type = 0;
  double* const req[] = {&r, &per, &nper, &pv};
  if ((*status = RateFirst(ctx, FinRule::kPropagate, req, 4, kBltWrongType, &fv, &type)) != kBltOk)
    return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  double a = 0, b = 0;
  // a is the growth up to the period asked for and b that of the whole term. With pv 1000, rate
  // 0.1, 2 periods and type 0, period 1 has a = 1 and b = 1.21 and gives -100, the interest on the
  // full 1000.
  if (do_ss_pow(ctx, 1 + r, per + type - 1, &a)) return FinFail(status, kBltNum);
  if (do_ss_pow(ctx, 1 + r, nper, &b)) return FinFail(status, kBltNum);
  // b is 1 for a zero rate or zero periods, and the result divides by b - 1.
  if (FinIsZero(b - 1)) return FinFail(status, kBltNum);
  return FinDone(status, r * ((a - 1) * fv + (a - b) * pv) / (b - 1));
}

GW_BUILTIN_HANDLER(bltPPAYMT) {
  double r = 0, per = 0, nper = 0, pv = 0, fv = 0, type = 0;
  double* const req[] = {&r, &per, &nper, &pv};
  if ((*status = RateFirst(ctx, FinRule::kPropagate, req, 4, kBltWrongType, &fv, &type)) != kBltOk)
    return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  const double k = 1 + r * type;
  if (FinIsZero(k)) return FinFail(status, kBltNum);
  // Only the exact values 0 and 1 are accepted, as the special case for the first period below
  // relies on them.
  if (type != 0.0 && type != 1.0) return FinFail(status, kBltNum);
  double a = 0, b = 0;
  if (do_ss_pow(ctx, 1 + r, per - 1, &a)) return FinFail(status, kBltNum);
  if (do_ss_pow(ctx, 1 + r, nper, &b)) return FinFail(status, kBltNum);
  if (FinIsZero(b - 1)) return FinFail(status, kBltNum);
  double interest = r * ((a - 1) * fv + (a - b) * pv) / (k * (b - 1));
  // A first payment made at the start of the term comes before any interest has built up, so all
  // of it is principal.
  if (type == 1.0 && per == 1.0) interest = 0;
  const double payment = -(pv * b + fv) * r / (k * (b - 1));
  // The principal part is what the interest leaves of the payment: in period 1 of 1000 at 0.1 over
  // 2 periods, -576.19 - (-100) = -476.19.
  return FinDone(status, payment - interest);
}

GW_BUILTIN_HANDLER(bltRATE) {
  double fv = 0, pv = 0, term = 0;
  if ((*status = ThreeArgs(ctx, FinRule::kPass, &fv, &pv, &term)) != kBltOk) return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  if (FinIsZero(pv)) return FinFail(status, kBltDiv0);
  if (FinIsZero(term)) return FinFail(status, kBltDiv0);
  double t = 0;
  // The rate that grows pv into fv: 121 from 100 in 2 periods gives 1.21^0.5 - 1 = 0.1. Both
  // divisors have been tested for zero above.
  if (do_ss_pow(ctx, fv / pv, 1 / term, &t)) return FinFail(status, kBltNum);
  return FinDone(status, t - 1);
}

GW_BUILTIN_HANDLER(bltNPER) {
  double r = 0, pmt = 0, pv = 0, fv = 0, type = 0;
  double* const req[] = {&r, &pmt, &pv};
  if ((*status = RateFirst(ctx, FinRule::kPass, req, 3, kFinTypeItself, &fv, &type)) != kBltOk)
    return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  const double k = 1 + r * type;
  // The balance of bltPVAL solved for (1 + r)^nper, whose logarithm then gives the periods. Rate
  // 0.1, payment -576.19 and pv 1000 give -576.19 / (100 - 576.19) = 1.21, so 2 periods.
  return FinDone(status, std::log((k * pmt - r * fv) / (r * pv + k * pmt)) / std::log(1 + r));
}

GW_BUILTIN_HANDLER(bltTERM) {
  double pmt = 0, r = 0, fv = 0;
  if ((*status = ThreeArgs(ctx, FinRule::kPass, &pmt, &r, &fv)) != kBltOk) return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  if (FinIsZero(pmt)) return FinFail(status, kBltDiv0);
  if (r <= -1) return FinFail(status, kBltNum);
  // Inverts bltFV: payments of 100 at 0.1 reach 210 after ln(1.21) / ln(1.1) = 2 periods. The test
  // on r keeps the argument of the lower logarithm positive.
  return FinDone(status, std::log(1 + fv * r / pmt) / std::log(1 + r));
}

GW_BUILTIN_HANDLER(bltCTERM) {
  double r = 0, fv = 0, pv = 0;
  if ((*status = ThreeArgs(ctx, FinRule::kPass, &r, &fv, &pv)) != kBltOk) return 0.0;
  if ((*status = FinNoMore(ctx)) != kBltOk) return 0.0;
  if (FinIsZero(pv)) return FinFail(status, kBltDiv0);
  // A zero rate would make the divisor log(1 + r) zero.
  if (FinIsZero(r)) return FinFail(status, kBltNum);
  if (r <= -1) return FinFail(status, kBltNum);
  const double q = fv / pv;
  if (q < 0) return FinFail(status, kBltNum);
  // Periods for pv to grow into fv without payments: 121 from 100 at 0.1 gives 2.
  return FinDone(status, std::log(q) / std::log(1 + r));
}

}  // namespace gridwork
