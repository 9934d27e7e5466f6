// The regression functions LINEARFIT, LOGFIT, TREND and GROWTH and their
// shared body linecurvefit: arguments, shapes, the fit and the result array.
//
// LINEARFIT and LOGFIT give a row of coefficients (last x variable first,
// the intercept last, then a not-available cell), with statistics four
// more rows; LOGFIT fits ln y and gives the exponentials of its
// coefficients. TREND and GROWTH give the fitted values at new x values in
// the shape of the y range. The working vectors are released on every
// return path; the fit fields of the context point at this call's ranges
// only while it runs and are put back as the enclosing call had them.
#include <cmath>

#include "formula/arrays/array_values.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/value_access.h"
#include "functions/linear_algebra.h"
#include "functions/math_state.h"
#include "functions/regression.h"
#include "functions/result_arrays.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Both bounds belong to the range: rows 2 to 5 make 4.
int32_t Rows(const SSRange& r) { return r.lastRow - r.firstRow + 1; }
int32_t Columns(const SSRange& r) { return r.lastColumn - r.firstColumn + 1; }

// An argument counts as left out when there is none, or when it comes as a bad type carrying the
// sSPLNOTHING value. Any other bad type is a real error.
bool IsOmitted(int16_t type, double value) {
  return type == kArgNone || (type == kArgBadType && value == sSPLNOTHING);
}

// The initial values stand for omitted arguments: the intercept is fitted and no statistics are
// made. The fit fields point into this object, so it must outlive the fit.
struct FitArgs {
  SSRange y{};
  SSRange x{};
  SSRange newX{};
  bool hasX = false;
  bool hasNewX = false;
  bool constant = true;
  bool stats = false;
};

// The arguments: 39, or the status the call ends with.
int16_t ReadArgs(SSContext* ctx, int kind, FitArgs* args) {
  SSArgDesc& desc = ssArgDesc(ctx);
  desc.expand = 0;
  double v = 0.0;
  int16_t type = getArg(ctx, &v);
  if (type != kArgRange) return type == kArgNone || type == kArgCircular ? type : kBltWrongType;
  // Copied out at once, because the same descriptor serves the later arguments.
  args->y = desc.range;
  // The range is used only for its bounds, so its walk is cleared before the next argument is
  // fetched.
  desc.rangeWalk = 0;

  type = getArg(ctx, &v);
  if (type == kArgRange) {
    args->x = desc.range;
    args->hasX = true;
    desc.rangeWalk = 0;
  } else if (type == kArgCircular) {
    return type;
  } else if (!IsOmitted(type, v)) {
    return kBltWrongType;
  }

  // Only these two kinds take new x values as the third argument; for the others the third
  // argument is already the constant flag.
  if (kind == kFitTrend || kind == kFitGrowth) {
    type = getArg(ctx, &v);
    if (type == kArgRange) {
      args->newX = desc.range;
      args->hasNewX = true;
      desc.rangeWalk = 0;
    } else if (type == kArgAddress) {
      // A single cell address becomes a one-cell range, with the same row, column and sheet at
      // both ends.
      args->newX = SSRange{desc.walkRow,   desc.walkRow,    desc.walkColumn,
                           desc.walkSheet, desc.walkColumn, desc.walkSheet};
      args->hasNewX = true;
    } else if (type == kArgCircular) {
      return type;
    } else if (type == kArgBadType && v != sSPLNOTHING) {
      return kBltBadType;
    } else if (!IsOmitted(type, v)) {
      return kBltWrongType;
    }
  }

  type = getArg(ctx, &v);
  if (type == kArgNumber) {
    args->constant = v != 0.0;
  } else if (type == kArgCircular) {
    return type;
  } else if (!IsOmitted(type, v)) {
    return kBltWrongType;
  }

  type = getArg(ctx, &v);
  // An argument of another type, a circular one apart, leaves the statistics off instead of ending
  // the call.
  if (type == kArgNumber) {
    args->stats = v != 0.0;
  } else if (type == kArgCircular) {
    return type;
  }

  if (getArg(ctx, &v) != kArgNone) return kBltTooMany;
  return kBltOk;
}

// Lets a caller set the status and leave in one return statement.
double Refuse(int16_t* status, int16_t code) {
  *status = code;
  return 0.0;
}

// The LINEARFIT and LOGFIT result: every cell not available first.
MoxData CoefficientArray(SSContext* ctx, int kind, const FitArgs& args, int32_t ma, const double* a,
                         const double* se, const SSRegStats& st) {
  const int32_t rows = args.stats ? 5 : 1;
  // One column more than there are coefficients. As ma is at least 2, the two columns of
  // statistics below fit.
  const int32_t columns = ma + 1;
  MoxData cube = ssMakeMoxArray(ctx, 1, rows, columns);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) ssResultPut(cube, 0, r, c, sSPLNA);
  }
  const bool log = ssFitIsLog(kind);
  for (int32_t c = 0; c < ma; ++c) {
    // With ma 3, columns 0, 1 and 2 take coefficients 2, 1 and 0.
    const int32_t j = c < ma - 1 ? ma - 1 - c : 0;  // last x variable first, intercept last
    double coefficient = a[j];
    // The fit was ln y = a0 + a1 * x, so the exponentials give y = b * m^x. The standard errors
    // below stay in the logarithmic scale.
    if (log) coefficient = std::exp(coefficient);
    ssResultPut(cube, 0, 0, c, coefficient);
    // With the intercept held at 0 it has no standard error, and its cell stays not available.
    if (args.stats && (j != 0 || args.constant)) ssResultPut(cube, 0, 1, c, se[j]);
  }
  if (args.stats) {
    // The statistics fill two columns in each of the last three rows; further columns keep the
    // not-available value.
    ssResultPut(cube, 0, 2, 0, st.r2);
    ssResultPut(cube, 0, 2, 1, st.sey);
    ssResultPut(cube, 0, 3, 0, st.f);
    ssResultPut(cube, 0, 3, 1, st.df);
    ssResultPut(cube, 0, 4, 0, st.ssreg);
    ssResultPut(cube, 0, 4, 1, st.ssres);
  }
  return cube;
}

// The TREND and GROWTH result in the shape of the y range.
MoxData FittedArray(SSContext* ctx, int kind, const FitArgs& args, int32_t ma, const double* a) {
  // The layout flag is the one linecurvefit chose for the y range, so new x values are read in the
  // same direction as the fitted ones.
  const SSFitFields& fit = ssMathState(ctx).fit;
  const int32_t ry = Rows(args.y);
  const int32_t cy = Columns(args.y);
  MoxData cube = ssMakeMoxArray(ctx, 1, ry, cy);
  const bool haveNewX = args.hasNewX || args.hasX;
  // With neither x range given, the y range serves only for its shape, and the x values are the
  // point numbers.
  const SSRange walk = args.hasNewX ? args.newX : args.hasX ? args.x : args.y;
  const bool grid = ry > 1 && cy > 1;  // one variable: every cell is a point
  // outer times perRow is the number of points, inner the number of variables. For y of 4 by 1 and
  // x of 4 by 2 they are 4, 1 and 2; for a 3 by 4 grid 3, 4 and 1.
  const int32_t outer = fit.fitByColumns ? Columns(walk) : Rows(walk);
  const int32_t inner = grid ? 1 : fit.fitByColumns ? Rows(walk) : Columns(walk);
  const int32_t perRow = grid ? Columns(walk) : 1;
  const int32_t total = ry * cy;
  int32_t out = 0;
  int32_t counter = 0;
  // The y range limits the output. With 4 y cells and 6 new points the last two are dropped; with
  // fewer points than cells the rest are not written here.
  for (int32_t p = 0; p < outer && out < total; ++p) {
    for (int32_t q = 0; q < perRow && out < total; ++q) {
      double value = a[0];
      for (int32_t j = 1; j <= inner; ++j) {
        const double coefficient = j < ma ? a[j] : 0.0;
        if (!haveNewX) {
          // There is one variable in this case, so the counter moves once per point and gives 1,
          // 2, 3, matching SpreadsheetFunc.
          value += ++counter * coefficient;
          continue;
        }
        int32_t row, column;
        if (grid) {
          row = walk.firstRow + p;
          column = walk.firstColumn + q;
        } else if (fit.fitByColumns) {
          row = walk.firstRow + j - 1;
          column = walk.firstColumn + p;
        } else {
          row = walk.firstRow + p;
          column = walk.firstColumn + j - 1;
        }
        SSCellValue cell{};
        ssGetCellValue(ctx, ctx->calcStack.current.cellId, static_cast<int16_t>(column), row,
                       walk.firstSheet, &cell, 1);
        // Empty, text and error cells add nothing, which agrees with the 0 they counted as in the
        // fit.
        if (cell.flags & kValueNumber) value += cell.value * coefficient;
      }
      if (kind == kFitGrowth) value = std::exp(value);
      // Points go out row by row: with cy 3, the fifth value (out 4) lands in row 1, column 1.
      ssResultPut(cube, 0, out / cy, out % cy, value);
      ++out;
    }
  }
  return cube;
}

// Failures leave by two ways: refused arguments, shapes and sizes in status, those of reading y
// and fitting in fitStatus, which FitHandler carries over.
double linecurvefit(SSContext* ctx, int16_t* status, int kind, MoxData* arrayResult) {
  FitArgs args;
  *status = ReadArgs(ctx, kind, &args);
  if (*status != kBltOk) return 0.0;

  SSFitFields& fit = ssMathState(ctx).fit;
  fit.fitYRange = &args.y;
  fit.fitXRange = args.hasX ? &args.x : nullptr;
  // An omitted x range is replaced by y for the shape checks, which then pass and give ma 2.
  const SSRange& x = args.hasX ? args.x : args.y;
  const int32_t ry = Rows(args.y);
  const int32_t cy = Columns(args.y);
  int32_t n = 0;
  int32_t ma = 0;
  if (ry > 1 && cy > 1) {
    if (Rows(x) != ry || Columns(x) != cy) return Refuse(status, kBltFail);
    n = ry * cy;
    ma = 2;
    // Each branch sets just one layout flag, so both must be clear on entry.
    fit.fitByRows = 1;
  } else if (cy == 1) {
    if (Rows(x) != ry) return Refuse(status, kBltFail);
    ma = Columns(x) + 1;
    n = ry;
    fit.fitByRows = 1;
  } else {
    if (Columns(x) != cy) return Refuse(status, kBltFail);
    ma = Rows(x) + 1;
    n = cy;
    fit.fitByColumns = 1;
  }
  // New x values must have as many variables as the fitted ones; the number of points may differ.
  if ((kind == kFitTrend || kind == kFitGrowth) && args.hasNewX) {
    const bool fits =
        fit.fitByColumns ? Rows(args.newX) == Rows(x) : Columns(args.newX) == Columns(x);
    if (!fits) return Refuse(status, kBltFail);
  }
  if (ma > kMaxCoefficients || n > kMaxPoints) {
    *status = n > kMaxPoints ? kBltNum : kBltFail;
    return 0.0;
  }

  VectorHolder<double> y(ctx, n);
  VectorHolder<double> a(ctx, ma);
  VectorHolder<double> variance(ctx, ma);
  VectorHolder<int32_t> lista(ctx, ma);
  if (!y || !a || !variance || !lista) return Refuse(status, kBltError);
  if (const int32_t bad = getYValues(ctx, y.get(), &args.y, kind)) {
    FitStatusOf(ctx) = bad;
    return 0.0;
  }
  for (int32_t j = 0; j < ma; ++j) {
    a[j] = 0.0;
    variance[j] = 0.0;
    lista[j] = j + 1;
  }
  // With ma 4 the list is 1, 2, 3, 0. The intercept comes last so that shortening mfit by one
  // leaves it out, and it stays at 0.
  lista[ma - 1] = 0;
  const int32_t mfit = args.constant ? ma : ma - 1;
  if (!lfit(ctx, y.get(), n, a.get(), variance.get(), ma, lista.get(), mfit, &SpreadsheetFunc,
            args.stats ? 1 : 0)) {
    return 0.0;
  }
  if (kind == kFitLinear || kind == kFitLog) {
    SSRegStats st{};
    if (args.stats) {
      CalcRegStats(ctx, y.get(), a.get(), n, ma, variance.get(), &st, mfit);
      if (FitStatusOf(ctx) != 0) return 0.0;
    }
    *arrayResult = CoefficientArray(ctx, kind, args, ma, a.get(), variance.get(), st);
  } else {
    *arrayResult = FittedArray(ctx, kind, args, ma, a.get());
  }
  return 0.0;
}

double FitHandler(SSContext* ctx, int16_t* status, int kind, MoxData* arrayResult) {
  // Must be made before the fit fields are set and must live until fitStatus has been read.
  SSFitScope scope(ctx);
  linecurvefit(ctx, status, kind, arrayResult);
  // A failure during the fit replaces the kBltOk that ReadArgs left in status.
  if (const int32_t failed = FitStatusOf(ctx)) *status = static_cast<int16_t>(failed);
  return 0.0;
}

}  // namespace

GW_BUILTIN_HANDLER(bltLinearfit) { return FitHandler(ctx, status, kFitLinear, arrayResult); }

GW_BUILTIN_HANDLER(bltLogfit) { return FitHandler(ctx, status, kFitLog, arrayResult); }

GW_BUILTIN_HANDLER(bltTrend) { return FitHandler(ctx, status, kFitTrend, arrayResult); }

// Shares the fit of ln y with LOGFIT, but the exponential is taken of each fitted value and not of
// the coefficients.
GW_BUILTIN_HANDLER(bltGrowth) { return FitHandler(ctx, status, kFitGrowth, arrayResult); }

}  // namespace gridwork
