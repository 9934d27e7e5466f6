// The list functions SUM, COUNT, COUNTA, AVG, MIN, MAX, VAR, STD, VARS,
// STDS and MEDIAN: each folds the numbers its arguments yield (ranges cell by
// cell, macro arrays element by element; empty cells and plain texts passed
// over) and ends at the first argument state it meets, passing the state on
// as its status.
#include <algorithm>
#include <cmath>
#include <vector>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "functions/aggregates.h"
#include "host/texts.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr double kMinMaxStart = 3.4028234663852886e38;
constexpr int kMedianLimit = 5000;

bool noArguments(SSContext* ctx) { return ssArgDesc(ctx).nextArg > ssCalcTop(ctx); }

void listSettings(SSContext* ctx, int16_t mode) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.fetchMode = mode;
  d.expand = 1;
  d.expandArrays = 1;
}

// An argument state ends a fold: the types below 36, and the arithmetic
// fault value, which is no number either.
bool endsFold(int16_t t) { return t < kArgNumber || t == kArgMathErr; }

// Feeds every number to f; kBltOk at the end, else the ending type. The
// cells of a range come in runs from the tight walk, each cell the walk
// cannot take through getArg.
template <typename F>
int16_t foldNumbers(SSContext* ctx, F f) {
  double x;
  double run[256];
  for (;;) {
    if (const int n = ssArgRangeNumbers(ctx, run, 256)) {
      for (int i = 0; i < n; ++i) f(run[i]);
      continue;
    }
    const int16_t t = getArg(ctx, &x);
    if (t == kArgNumber)
      f(x);
    else if (t == kArgNone)
      return kBltOk;
    else if (endsFold(t))
      return t;
  }
}

struct Moments {
  double sum = 0.0;
  int64_t count = 0;
};

// The first pass of the variance functions: the arguments' mean.
int16_t meanOf(SSContext* ctx, double* mean, int64_t* count) {
  if (noArguments(ctx)) return kBltMissingArg;
  listSettings(ctx, kFetchSkipEmptyAndText);
  Moments m;
  const int16_t t = foldNumbers(ctx, [&](double x) { m.sum += x, ++m.count; });
  if (t != kBltOk) return t;
  if (m.count == 0) return kBltDiv0;
  *mean = m.sum / static_cast<double>(m.count);
  *count = m.count;
  return kBltOk;
}

// Population (sample: dividing by n - 1) variance, from the squared
// deviations of a second pass over the arguments.
double variance(SSContext* ctx, int16_t* status, bool sample) {
  double mean = 0.0;
  int64_t n = 0;
  const int16_t first = meanOf(ctx, &mean, &n);
  if (first != kBltOk) {
    *status = first;
    return 0.0;
  }
  InitArgDesc(ctx, 1);
  Moments m;
  const int16_t t =
      foldNumbers(ctx, [&](double x) { m.sum += (x - mean) * (x - mean), ++m.count; });
  if (t != kBltOk) {
    *status = sample ? kBltError : t;
    return 0.0;
  }
  const int64_t divisor = sample ? m.count - 1 : m.count;
  if (divisor < 1) {
    *status = kBltDiv0;
    return 0.0;
  }
  const double v = m.sum / static_cast<double>(divisor);
  return dbl_equal(v, 0.0) ? 0.0 : v;
}

double runningExtreme(SSContext* ctx, int16_t* status, bool wantMax) {
  if (noArguments(ctx)) {
    *status = kBltMissingArg;
    return 0.0;
  }
  listSettings(ctx, kFetchSkipEmptyAndText);
  double running = wantMax ? -kMinMaxStart : kMinMaxStart;
  bool seen = false;
  const int16_t t = foldNumbers(ctx, [&](double x) {
    // The first number starts the running value, so no bound caps it.
    if (!seen || (wantMax ? x > running : x < running)) running = x;
    seen = true;
  });
  if (t != kBltOk) {
    *status = t;
    return 0.0;
  }
  return seen ? running : 0.0;
}

}  // namespace

GW_BUILTIN_HANDLER(bltSum) {
  if (noArguments(ctx)) return *status = kBltMissingArg, 0.0;
  listSettings(ctx, kFetchSkipEmptyAndText);
  double sum = 0.0;
  const int16_t t = foldNumbers(ctx, [&](double x) { sum += x; });
  if (t != kBltOk) return *status = t, 0.0;
  return sum;
}

GW_BUILTIN_HANDLER(bltCount) {
  if (noArguments(ctx)) return *status = kBltMissingArg, 0.0;
  listSettings(ctx, kFetchSkipEmptyAndText);
  double count = 0.0;
  const int16_t t = foldNumbers(ctx, [&](double) { count += 1.0; });
  if (t != kBltOk) return *status = t, 0.0;
  return count;
}

GW_BUILTIN_HANDLER(bltCountA) {
  if (noArguments(ctx)) return *status = kBltMissingArg, 0.0;
  listSettings(ctx, kFetchSkipEmpty);
  double count = 0.0, x;
  for (;;) {
    const int16_t t = getArg(ctx, &x);
    if (t == kArgNone) return count;
    if (t != kArgNumber && t != kArgText) return *status = t, 0.0;
    count += 1.0;
  }
}

GW_BUILTIN_HANDLER(bltAvg) {
  double mean = 0.0;
  int64_t n = 0;
  const int16_t t = meanOf(ctx, &mean, &n);
  if (t != kBltOk) return *status = t, 0.0;
  return mean;
}

GW_BUILTIN_HANDLER(bltMin) { return runningExtreme(ctx, status, false); }
GW_BUILTIN_HANDLER(bltMax) { return runningExtreme(ctx, status, true); }

GW_BUILTIN_HANDLER(bltVar) { return variance(ctx, status, false); }
GW_BUILTIN_HANDLER(bltVars) { return variance(ctx, status, true); }

GW_BUILTIN_HANDLER(bltStd) {
  const double v = variance(ctx, status, false);
  return *status == kBltOk ? std::sqrt(v) : v;
}

GW_BUILTIN_HANDLER(bltStds) {
  const double v = variance(ctx, status, true);
  return *status == kBltOk ? std::sqrt(v) : v;
}

GW_BUILTIN_HANDLER(bltMedian) {
  if (noArguments(ctx)) return *status = kBltMissingArg, 0.0;
  listSettings(ctx, kFetchSkipEmptyAndText);
  std::vector<double> values;
  double x;
  for (;;) {
    const int16_t t = getArg(ctx, &x);
    if (t == kArgNone) break;
    if (endsFold(t)) return *status = t, 0.0;
    if (t != kArgNumber) continue;
    if (static_cast<int>(values.size()) >= kMedianLimit) return *status = kBltNum, 0.0;
    values.push_back(x);
  }
  const size_t n = values.size();
  if (n == 0) return *status = kBltMissingArg, 0.0;
  std::sort(values.begin(), values.end(), [](double a, double b) { return dblcomp(&a, &b) < 0; });
  if (n % 2) return values[n / 2];
  return (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

int dblcomp(const double* a, const double* b) {
  if (*a > *b) return 1;
  if (*a < *b) return -1;
  return 0;
}

// ---- The exported wrappers over the current argument frame ----
namespace {
double wrap(SSBuiltinHandler h, SSContext* ctx, int16_t* status) {
  int textFlag = 0, numberStyle[2] = {0, 0};
  MoxData style = 0, array = 0;
  SSRange* range = nullptr;
  *status = kBltOk;
  return h(ctx, status, &textFlag, &style, &array, &range, numberStyle);
}
}  // namespace

double bltSumX(SSContext* ctx, int16_t* status) { return wrap(&bltSum, ctx, status); }
double bltCountX(SSContext* ctx, int16_t* status) { return wrap(&bltCount, ctx, status); }
double bltAvgX(SSContext* ctx, int16_t* status) { return wrap(&bltAvg, ctx, status); }
double bltMinX(SSContext* ctx, int16_t* status) { return wrap(&bltMin, ctx, status); }
double bltMaxX(SSContext* ctx, int16_t* status) { return wrap(&bltMax, ctx, status); }
double bltVarX(SSContext* ctx, int16_t* status) { return wrap(&bltVar, ctx, status); }
double bltStdX(SSContext* ctx, int16_t* status) { return wrap(&bltStd, ctx, status); }

}  // namespace gridwork
