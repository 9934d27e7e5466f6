// The y reader, the basis functions, the normal-equation fit and the
// regression statistics (see the header).
#include "functions/regression.h"

#include <cmath>

#include "formula/compiler/compiler.h"
#include "formula/compiler/vocabulary.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/guarded_math.h"
#include "formula/eval/value_access.h"
#include "functions/linear_algebra.h"
#include "functions/math_state.h"
#include "host/texts.h"
#include "model/shared_formulas.h"
#include "model/special_values.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// A number cell's value; 0 for text, empty and error cells.
double XValue(SSContext* ctx, int column, int32_t row, int sheet) {
  SSCellValue cell{};
  ssGetCellValue(ctx, ctx->calcStack.current.cellId, static_cast<int16_t>(column), row,
                 static_cast<int16_t>(sheet), &cell, 1);
  return (cell.flags & kValueNumber) ? cell.value : 0.0;
}

// Infinity and NaN both become the ERR#NUM value, so a statistic that overflowed lands in its cell
// as an error.
double Finite(double v) { return std::isfinite(v) ? v : sSPLNUM; }

}  // namespace

// Fills y in row-major order, the order SpreadsheetFunc undoes for a block of y cells, so the two
// must change together. The caller provides one entry per cell of the range. The first unusable
// cell ends the read and decides the status.
int32_t getYValues(SSContext* ctx, double* y, const SSRange* r, int kind) {
  int32_t i = 0;
  for (int32_t row = r->firstRow; row <= r->lastRow; ++row) {
    for (int column = r->firstColumn; column <= r->lastColumn; ++column) {
      SSCellValue cell{};
      ssGetCellValue(ctx, ctx->calcStack.current.cellId, static_cast<int16_t>(column), row,
                     r->firstSheet, &cell, 1);
      double v = 0.0;
      // An error cell whose status is 0 reports kBltError, since a return of 0 would read as
      // success.
      if (cell.flags & kValueError) return cell.status != 0 ? cell.status : kBltError;
      if (cell.flags & kValueText) return kFitBadY;
      if (cell.flags & kValueNumber) {
        v = cell.value;
        if (ssFitIsLog(kind)) {
          // Written as a negated comparison so that NaN is refused along with zero and negative
          // numbers.
          if (!(v > 0.0)) return kFitBadY;
          v = std::log(v);
        }
      } else if (!(cell.flags & kValueEmpty)) {
        return kFitBadY;
      }
      y[i++] = v;
    }
  }
  return 0;
}

// Without an x range only afunc[0] and afunc[1] are written, so ma must then be 2. Point numbers
// start at 1 while i starts at 0.
void SpreadsheetFunc(SSContext* ctx, int32_t i, double* afunc, int32_t ma) {
  const SSFitFields& fit = ssMathState(ctx).fit;
  afunc[0] = 1.0;
  if (!fit.fitXRange) {
    afunc[1] = i + 1;
    return;
  }
  const SSRange& x = *fit.fitXRange;
  const SSRange& y = *fit.fitYRange;
  const int32_t yRows = y.lastRow - y.firstRow + 1;
  const int32_t yColumns = y.lastColumn - y.firstColumn + 1;
  // With a y block 4 columns wide, point 5 is at row offset 5 / 4 = 1 and column offset 5 % 4 = 1.
  if (yRows > 1 && yColumns > 1) {
    // Every y cell is a point; its x value sits at the same offset.
    afunc[1] = XValue(ctx, x.firstColumn + i % yColumns, x.firstRow + i / yColumns, x.firstSheet);
    return;
  }
  for (int32_t j = 1; j < ma; ++j) {
    // By columns, each column is a point and row j - 1 of the x range holds variable j; otherwise
    // rows are the points and columns the variables.
    afunc[j] = fit.fitByColumns ? XValue(ctx, x.firstColumn + i, x.firstRow + j - 1, x.firstSheet)
                                : XValue(ctx, x.firstColumn + j - 1, x.firstRow + i, x.firstSheet);
  }
}

int lfit(SSContext* ctx, const double* y, int32_t n, double* a, double* variance, int32_t ma,
         int32_t* lista, int32_t mfit, SSBasisFn funcs, int stats) {
  // Every coefficient once: the fitted ones first, the rest after them.
  int32_t kk = mfit;
  // Completes lista in place. With ma 3, mfit 2 and lista starting 1, 2, coefficient 0 has no hit
  // and goes into lista[2].
  for (int32_t j = 0; j < ma; ++j) {
    int32_t hits = 0;
    for (int32_t k = 0; k < mfit; ++k) {
      if (lista[k] == j) ++hits;
    }
    if (hits == 0) {
      // An index outside 0 to ma - 1 matches no coefficient, so more are missing than there are
      // free places.
      if (kk >= ma) {
        FitStatusOf(ctx) = kFitBadList;
        return 0;
      }
      lista[kk++] = j;
    } else if (hits > 1) {
      FitStatusOf(ctx) = kFitBadList;
      return 0;
    }
  }
  if (kk != ma || mfit < 1) {
    FitStatusOf(ctx) = kFitBadList;
    return 0;
  }

  MatrixHolder covar(ctx, mfit, mfit);
  VectorHolder<double> beta(ctx, mfit);
  VectorHolder<double> afunc(ctx, ma);
  VectorHolder<int32_t> indx(ctx, mfit);
  if (!covar || !beta || !afunc || !indx) {
    FitStatusOf(ctx) = kFitNoMemory;
    return 0;
  }
  for (int32_t j = 0; j < mfit; ++j) {
    for (int32_t k = 0; k < mfit; ++k) covar[j][k] = 0.0;
    beta[j] = 0.0;
  }
  for (int32_t i = 0; i < n; ++i) {
    funcs(ctx, i, afunc.get(), ma);
    double ym = y[i];
    // Coefficients that are not fitted keep the value they came in with. Their share is taken off
    // y first, so the rest are fitted to what remains.
    for (int32_t j = mfit; j < ma; ++j) ym -= a[lista[j]] * afunc[lista[j]];
    for (int32_t j = 0; j < mfit; ++j) {
      const double wt = afunc[lista[j]];
      // Only the lower triangle is summed, as the matrix is symmetric; the upper one is mirrored
      // after the last point.
      for (int32_t k = 0; k <= j; ++k) covar[j][k] += wt * afunc[lista[k]];
      beta[j] += ym * wt;
    }
  }
  for (int32_t j = 1; j < mfit; ++j) {
    for (int32_t k = 0; k < j; ++k) covar[k][j] = covar[j][k];
  }
  double d = 1.0;
  // From here covar holds the factors, not the normal matrix; the inverse and the solution below
  // both work from them.
  if (!ludcmp(ctx, covar.get(), mfit, indx.get(), &d)) return 0;
  if (stats) {
    MatrixHolder inverse(ctx, mfit, mfit);
    if (!inverse) {
      FitStatusOf(ctx) = kFitNoMemory;
      return 0;
    }
    if (!inv_ludcmped(ctx, covar.get(), inverse.get(), mfit, indx.get())) return 0;
    for (int32_t j = 0; j < ma; ++j) variance[j] = 0.0;
    // Row j of the inverse belongs to coefficient lista[j]. With lista 1, 0, inverse[0][0] goes to
    // variance[1].
    for (int32_t j = 0; j < mfit; ++j) variance[lista[j]] = inverse[j][j];
  }
  // beta goes in as the right-hand side and comes back as the solution, in the order of lista.
  lubksb(ctx, covar.get(), mfit, indx.get(), beta.get());
  for (int32_t j = 0; j < mfit; ++j) a[lista[j]] = beta[j];
  return 1;
}

// Returns 0 on every path, so the caller must look at fitStatus for a failure. The basis is
// computed again for each point, so the context's fit fields must still be set.
int CalcRegStats(SSContext* ctx, const double* y, const double* a, int32_t n, int32_t ma,
                 double* variance, SSRegStats* out, int32_t nfit) {
  VectorHolder<double> afunc(ctx, ma);
  if (!afunc) {
    FitStatusOf(ctx) = kFitNoMemory;
    return 0;
  }
  // A statistic that cannot be formed (the square root of a variance that
  // rounding made negative, an overflow) becomes its cell's error value;
  // it does not fail the fit.
  FpHold hold;
  double ssres = 0.0;
  double mean = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    SpreadsheetFunc(ctx, i, afunc.get(), ma);
    double fitted = 0.0;
    for (int32_t j = 0; j < ma; ++j) fitted += a[j] * afunc[j];
    ssres += (y[i] - fitted) * (y[i] - fitted);
    mean += y[i];
  }
  mean /= n;
  double sstot = 0.0;
  for (int32_t i = 0; i < n; ++i) sstot += (y[i] - mean) * (y[i] - mean);
  const double ssreg = sstot - ssres;
  // Ten points and two fitted coefficients leave 8 degrees of freedom; an intercept held at 0 does
  // not count.
  const double df = n - nfit;
  out->ssres = ssres;
  out->ssreg = ssreg;
  out->df = df;
  out->r2 = sstot == 0.0 ? sSPLDIV0 : Finite(1 - ssres / sstot);
  if (df <= 0) {
    // No residual degree of freedom: nothing divides by it.
    out->sey = sSPLDIV0;
    out->f = sSPLDIV0;
    for (int32_t j = 0; j < ma; ++j) variance[j] = sSPLDIV0;
    return 0;
  }
  const double meanSquare = ssres / df;
  out->sey = Finite(std::sqrt(meanSquare));
  // The standard F: the regression sum of squares over the number of x
  // variables, not over the number of fitted coefficients.
  const int32_t xVariables = ma - 1;
  // With ssreg 90, ssres 10, one x variable and df 8, the mean square is 1.25 and F is 72.
  out->f = meanSquare == 0.0 ? sSPLDIV0 : Finite((ssreg / xVariables) / meanSquare);
  // Turns the factors from lfit into standard errors. An unfitted coefficient has factor 0 and so
  // gets 0.
  for (int32_t j = 0; j < ma; ++j) variance[j] = Finite(std::sqrt(variance[j] * meanSquare));
  return 0;
}

// The compiler's error code and position are dropped, so a caller learns only that the text
// failed.
uint32_t GetFormId(SSContext* ctx, int32_t message) {
  char text[WQ_MSG_TEXT_MAX + 1];
  strget(ctx, text, message);
  int32_t error = 0;
  int16_t position = 0;
  const uint32_t id = GetExp(ctx, text, 0, 0, 0, &error, &position);
  if (id != 0) form_in_use(ctx, id);
  return id;
}

}  // namespace gridwork
