// Determinant, inverse and product of matrices (see the header).
#include "functions/matrix_ops.h"

#include "functions/linear_algebra.h"

namespace gridwork {

// Factors a in place, so the caller's matrix is overwritten. A 0 can mean a singular matrix or no
// memory; only the fit status tells them apart.
double matDeterminant(SSContext* ctx, double** a, int32_t n) {
  VectorHolder<int32_t> indx(ctx, n);
  if (!indx) {
    FitStatusOf(ctx) = kFitNoMemory;
    return 0.0;
  }
  double d = 1.0;
  if (!ludcmp(ctx, a, n, indx.get(), &d)) return 0.0;
  // d comes in as the sign of the row swaps: for rows (0,1) and (1,0) one swap gives -1, the
  // diagonal is 1 and 1, and the result -1.
  for (int32_t i = 0; i < n; ++i) d *= a[i][i];
  return d;
}

int matInverse(SSContext* ctx, double** a, double** b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) b[i][j] = i == j ? 1.0 : 0.0;
  }
  VectorHolder<int32_t> indx(ctx, n);
  VectorHolder<double> col(ctx, n);
  if (!indx || !col) {
    FitStatusOf(ctx) = kFitNoMemory;
    return 0;
  }
  double d = 1.0;
  if (!ludcmp(ctx, a, n, indx.get(), &d)) return 0;
  for (int32_t i = 0; i < n; ++i) {
    // Column i of b is still a unit vector here, since earlier rounds wrote only columns before i;
    // the solve turns it into column i of the inverse.
    for (int32_t j = 0; j < n; ++j) col[j] = b[j][i];
    lubksb(ctx, a, n, indx.get(), col.get());
    for (int32_t j = 0; j < n; ++j) b[j][i] = col[j];
  }
  return 1;
}

// r must not share storage with a or b, whose cells are still read while r is filled.
int matmul(SSContext*, double** a, double** b, double** r, int32_t rowsA, int32_t colsA,
           int32_t rowsB, int32_t colsB) {
  if (colsA != rowsB) return 0;
  for (int32_t i = 0; i < rowsA; ++i) {
    for (int32_t j = 0; j < colsB; ++j) {
      double sum = 0.0;
      for (int32_t k = 0; k < colsA; ++k) sum += a[i][k] * b[k][j];
      r[i][j] = sum;
    }
  }
  return 1;
}

double MatrixDeterminant(SSContext* ctx, double** a, int32_t n) {
  if (n <= 0) return 0.0;
  if (n == 1) return a[0][0];
  if (n == 2) return a[0][0] * a[1][1] - a[0][1] * a[1][0];
  MatrixHolder minor(ctx, n - 1, n - 1);
  if (!minor) return 0.0;
  double det = 0.0;
  double sign = 1.0;
  for (int32_t c = 0; c < n; ++c) {
    for (int32_t i = 1; i < n; ++i) {
      for (int32_t j = 0, mj = 0; j < n; ++j) {
        // With n 3 and c 1, columns 0 and 2 land in 0 and 1.
        if (j != c) minor[i - 1][mj++] = a[i][j];
      }
    }
    det += sign * a[0][c] * MatrixDeterminant(ctx, minor.get(), n - 1);
    sign = -sign;
  }
  return det;
}

}  // namespace gridwork
