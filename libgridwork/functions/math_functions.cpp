// The two-argument mathematical functions (ATAN2, MOD, POWER, ROUND, AND),
// EXP and INT with their array-formula list forms, the constants PI, TRUE
// and FALSE, and RAND.
//
// A handler that fails returns 0 and leaves the status; the argument type of
// a non-number is passed on as the status, except that EXP and INT outside
// an array formula report 4.
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/guarded_math.h"
#include "formula/eval/math_helpers.h"
#include "functions/math_state.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr double kIntTolerance = 3e-08;

// Fetches two numbers: 39, or the type of the first argument that is not
// a number.
int16_t TwoNumbers(SSContext* ctx, double* a, double* b) {
  int16_t type = getArg(ctx, a);
  if (type != kArgNumber) return type;
  type = getArg(ctx, b);
  if (type != kArgNumber) return type;
  return kBltOk;
}

double Truncated(double v) {
  return v > 0.0 ? std::floor(v + kIntTolerance) : std::ceil(v - kIntTolerance);
}

double Exponential(double v, int* error) { return ssExp(v, error); }

double Integer(double v, int* error) {
  *error = 0;
  return Truncated(v);
}

// The array-formula form of EXP and INT: every number the walk yields is
// appended, transformed, to a list in the result-data slot (an error as
// the ERROR value) until the first fetch that is not a number.
double ListForm(SSContext* ctx, double (*fn)(double, int*), int16_t* status, MoxData* arrayResult) {
  SSArgDesc& desc = ssArgDesc(ctx);
  desc.expandArrays = 1;
  desc.expand = 1;
  const TaskId task = OwnerTask(ctx);
  MoxData list = WqTaskMakeArray(task, 0);
  ctx->builtinArgs.resultData = list;
  int32_t count = 0;
  double value = 0.0;
  while (getArg(ctx, &value) == kArgNumber) {
    int error = 0;
    const double result = fn(value, &error);
    list = WqTaskAddFloatToArray(task, list, count++, error ? sSPLERROR : result);
  }
  *status = kBltOk;
  *arrayResult = WqCopyData(list);
  return 0.0;
}

double OneNumber(SSContext* ctx, double (*fn)(double, int*), int16_t* status,
                 MoxData* arrayResult) {
  if (ssCalcCidIsArrayForm(ctx) != 0) return ListForm(ctx, fn, status, arrayResult);
  double value = 0.0;
  if (getArg(ctx, &value) != kArgNumber) {
    *status = kBltError;
    return 0.0;
  }
  int error = 0;
  const double result = fn(value, &error);
  if (error) {
    *status = kBltNum;
    return 0.0;
  }
  *status = kBltOk;
  return result;
}

}  // namespace

GW_BUILTIN_HANDLER(blt2Atan) {
  double x = 0.0;
  double y = 0.0;
  *status = TwoNumbers(ctx, &x, &y);
  if (*status != kBltOk) return 0.0;
  if (x == 0.0 && y == 0.0) {
    *status = kBltNum;
    return 0.0;
  }
  const double pi = ssPi();
  if (x < 0.0 && y == 0.0) return pi;
  if (x > 0.0) return std::atan(y / x);
  if (x <= 0.0 && y > 0.0) return std::atan(-x / y) + pi / 2.0;
  if (x <= 0.0 && y < 0.0) return std::atan(-x / y) - pi / 2.0;
  *status = kBltDiv0;  // unordered: a not-a-number argument
  return 0.0;
}

GW_BUILTIN_HANDLER(bltExp) { return OneNumber(ctx, &Exponential, status, arrayResult); }

GW_BUILTIN_HANDLER(bltInt) { return OneNumber(ctx, &Integer, status, arrayResult); }

GW_BUILTIN_HANDLER(bltMod) {
  double a = 0.0;
  double b = 0.0;
  *status = TwoNumbers(ctx, &a, &b);
  if (*status != kBltOk) return 0.0;
  if (b == 0.0) {
    *status = kArgNumber;  // the divisor's type: shows as ERROR
    return 0.0;
  }
  return ssfmod(a, b);
}

GW_BUILTIN_HANDLER(bltPOWER) {
  double base = 0.0;
  double exponent = 0.0;
  *status = TwoNumbers(ctx, &base, &exponent);
  if (*status != kBltOk) return 0.0;
  double result = 0.0;
  if (do_ss_pow(ctx, base, exponent, &result) != 0) {
    *status = kBltNum;
    return 0.0;
  }
  return result;
}

GW_BUILTIN_HANDLER(bltRound) {
  double n = 0.0;
  double places = 0.0;
  *status = TwoNumbers(ctx, &n, &places);
  if (*status != kBltOk) return 0.0;
  int error = 0;
  const double result = ssRound(n, places, &error);
  if (error) {
    *status = kBltNum;
    return 0.0;
  }
  return result;
}

GW_BUILTIN_HANDLER(bltPi) { return ssPi(); }

GW_BUILTIN_HANDLER(bltTRUE) { return 1.0; }

GW_BUILTIN_HANDLER(bltFALSE) { return 0.0; }

GW_BUILTIN_HANDLER(bltRand) {
  int32_t& seeded = ssMathState(ctx).randSeeded;
  if (seeded == 0) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    seeded = 1;
  }
  return (std::rand() & 32767) / 32767.0;
}

GW_BUILTIN_HANDLER(bltAND) {
  double a = 0.0;
  double b = 0.0;
  *status = TwoNumbers(ctx, &a, &b);
  if (*status != kBltOk) return 0.0;
  return a != 0.0 && b != 0.0 ? 1.0 : 0.0;
}

}  // namespace gridwork
