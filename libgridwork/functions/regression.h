// General linear least squares for the regression functions: the y values
// of a range, the basis functions over the fit's x range (or the point
// numbers), the normal-equation fit with a parameter list and unit
// weights, and the regression statistics.
//
// Sizes: n points, ma coefficients (coefficient 0 the intercept, j the
// coefficient of x variable j); at most 256 coefficients and 32000 points.
// The fit reads its ranges and layout from the context's fit fields
// (math_state.h), which the caller sets for the length of the fit.
// Failures are left in fitStatus: 1 a bad parameter list, 9 an unusable y
// value, 11 a singular normal matrix, a y cell's error status, 4 when work
// memory cannot be had.
#pragma once

#include <cstdint>

#include "state/cell.h"

namespace gridwork {

struct SSContext;

inline constexpr int32_t kMaxCoefficients = 256;
inline constexpr int32_t kMaxPoints = 32000;

// Fit kinds: what each handler passes to the shared body.
inline constexpr int kFitLinear = 1;  // LINEARFIT
inline constexpr int kFitLog = 2;     // LOGFIT
inline constexpr int kFitTrend = 3;   // TREND
inline constexpr int kFitGrowth = 4;  // GROWTH

inline bool ssFitIsLog(int kind) { return kind == kFitLog || kind == kFitGrowth; }

// Reads the cells of the range's first sheet row by row into y: a number
// (its natural logarithm for the logarithmic kinds, refused at or below 0),
// 0 for an empty cell. 0, or the status for fitStatus.
int32_t getYValues(SSContext* ctx, double* y, const SSRange* yRange, int kind);

// The basis of point i (from 0): afunc[0] = 1, then the point's x values.
using SSBasisFn = void (*)(SSContext* ctx, int32_t i, double* afunc, int32_t ma);
void SpreadsheetFunc(SSContext* ctx, int32_t i, double* afunc, int32_t ma);

// Fits the coefficients a (ma entries, coming in as 0) of the first mfit
// entries of lista; with stats, variance gets the diagonal of the inverse
// normal matrix at each fitted coefficient's place (0 for unfitted ones).
// 1 on success, 0 with fitStatus set.
int lfit(SSContext* ctx, const double* y, int32_t n, double* a, double* variance, int32_t ma,
         int32_t* lista, int32_t mfit, SSBasisFn funcs, int stats);

// The statistics of a fit over y (as fitted): standard error of y, residual
// and regression sums of squares, R squared, F, and the standard errors of
// the coefficients in place of their variance factors. F divides the
// regression sum of squares by the number of x variables (ma - 1). A value
// that divides by zero is the ERR#DIV/0 value, a value that is not finite
// the ERR#NUM value.
struct SSRegStats {
  double sey;
  double ssres;
  double ssreg;
  double r2;
  double f;
  double df;
};
int CalcRegStats(SSContext* ctx, const double* y, const double* a, int32_t n, int32_t ma,
                 double* variance, SSRegStats* stats, int32_t nfit);

// The compiled formula of a catalogue message's text, with one reference
// taken; 0 when the text does not compile. Kept with the regression code;
// no worksheet function calls it.
uint32_t GetFormId(SSContext* ctx, int32_t message);

}  // namespace gridwork
