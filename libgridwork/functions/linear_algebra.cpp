// Vectors, matrices, LU decomposition and substitution, the inverse,
// Gauss-Jordan elimination and covariance re-spreading (see the header).
//
// The bias of a vector is applied through integer arithmetic on the address,
// so a block whose index range does not start at 0 never forms an
// out-of-range pointer in the code; every caller uses base 0.
#include "functions/linear_algebra.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "host/memory.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

// Lowers the address by nl elements so that index nl lands on the block's first one: for doubles
// and nl 1, by 8 bytes.
template <typename T>
T* Biased(void* block, int32_t nl) {
  // Shifting null by a nonzero nl would give a non-null pointer and hide a failed allocation from
  // the callers' tests.
  if (!block) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(block) -
                              static_cast<uintptr_t>(static_cast<intptr_t>(nl)) * sizeof(T));
}

// Undoes Biased to recover the address TaskFree needs, so nl must be the one the vector was made
// with.
template <typename T>
void* Unbiased(T* v, int32_t nl) {
  return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(v) +
                                 static_cast<uintptr_t>(static_cast<intptr_t>(nl)) * sizeof(T));
}

template <typename T>
T* MakeVector(SSContext* ctx, int32_t nl, int32_t nh) {
  // An empty range answers null just as a failed allocation does, so a request for 0 elements
  // looks like a lack of memory.
  if (nh < nl) return nullptr;
  const size_t count = static_cast<size_t>(static_cast<int64_t>(nh) - nl + 1);
  return Biased<T>(TaskAlloc(OwnerTask(ctx), count * sizeof(T)), nl);
}

}  // namespace

double* vector(SSContext* ctx, int32_t nl, int32_t nh) { return MakeVector<double>(ctx, nl, nh); }

void free_vector(SSContext* ctx, double* v, int32_t nl, int32_t) {
  if (v) TaskFree(OwnerTask(ctx), Unbiased(v, nl));
}

int32_t* ivector(SSContext* ctx, int32_t nl, int32_t nh) {
  return MakeVector<int32_t>(ctx, nl, nh);
}

void free_ivector(SSContext* ctx, int32_t* v, int32_t nl, int32_t) {
  if (v) TaskFree(OwnerTask(ctx), Unbiased(v, nl));
}

double** matrix(SSContext* ctx, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  if (nch < ncl) return nullptr;
  double** m = MakeVector<double*>(ctx, nrl, nrh);
  if (!m) return nullptr;
  for (int32_t i = nrl; i <= nrh; ++i) {
    m[i] = vector(ctx, ncl, nch);
    if (!m[i]) {
      // Row i got no block, so only the rows before it are given back, then the vector of row
      // pointers.
      for (int32_t k = i - 1; k >= nrl; --k) free_vector(ctx, m[k], ncl, nch);
      TaskFree(OwnerTask(ctx), Unbiased(m, nrl));
      return nullptr;
    }
  }
  return m;
}

void free_matrix(SSContext* ctx, double** m, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch) {
  if (!m) return;
  // The rows go first, because their addresses are read from the vector freed last.
  for (int32_t i = nrh; i >= nrl; --i) free_vector(ctx, m[i], ncl, nch);
  TaskFree(OwnerTask(ctx), Unbiased(m, nrl));
}

// Works in place, column by column: the entries above the diagonal become U, then the rest of the
// column is reduced and a pivot chosen from it. On failure a may already be partly overwritten.
int ludcmp(SSContext* ctx, double** a, int32_t n, int32_t* indx, double* d) {
  VectorHolder<double> vv(ctx, n);
  if (!vv) {
    FitStatusOf(ctx) = kFitNoMemory;
    return 0;
  }
  *d = 1.0;
  for (int32_t i = 0; i < n; ++i) {
    double big = 0.0;
    for (int32_t j = 0; j < n; ++j) {
      const double temp = std::fabs(a[i][j]);
      if (temp > big) big = temp;
    }
    if (big == 0.0) {
      FitStatusOf(ctx) = kFitSingular;
      return 0;
    }
    // Scales each row by its largest entry, so that a row of big numbers does not win the pivot by
    // size alone. For rows (1, 1000) and (1, 1) the first column compares 0.001 with 1 and picks
    // the second row.
    vv[i] = 1.0 / big;
  }
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t i = 0; i < j; ++i) {
      double sum = a[i][j];
      for (int32_t k = 0; k < i; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
    }
    double big = 0.0;
    int32_t imax = j;
    for (int32_t i = j; i < n; ++i) {
      double sum = a[i][j];
      for (int32_t k = 0; k < j; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
      const double dum = vv[i] * std::fabs(sum);
      if (dum >= big) {
        big = dum;
        imax = i;
      }
    }
    if (j != imax) {
      // Exchanges row pointers, not elements, so the caller's a comes back with its rows
      // reordered; freeing it still reaches every row.
      std::swap(a[imax], a[j]);
      *d = -*d;
      // A one-way copy is enough, since the scale of row j is not read again once column j has its
      // pivot.
      vv[imax] = vv[j];
    }
    indx[j] = imax;
    if (a[j][j] == 0.0) {
      FitStatusOf(ctx) = kFitSingular;
      return 0;
    }
    // Dividing by the pivot leaves L with an implied diagonal of 1, which is not stored. The last
    // column has nothing below its diagonal.
    if (j != n - 1) {
      const double dum = 1.0 / a[j][j];
      for (int32_t i = j + 1; i < n; ++i) a[i][j] *= dum;
    }
  }
  return 1;
}

// Solves with L downwards, then with U upwards, overwriting b. It needs a and indx as a successful
// ludcmp left them; a is only read, so one decomposition serves many right-hand sides.
void lubksb(SSContext*, double** a, int32_t n, const int32_t* indx, double* b) {
  int32_t ii = -1;  // first element whose value was not exactly 0
  for (int32_t i = 0; i < n; ++i) {
    const int32_t ip = indx[i];
    double sum = b[ip];
    // Replays the row exchange of step i as it goes. indx[i] is never less than i, so the elements
    // already solved stay put.
    b[ip] = b[i];
    // Leading zeros of b add nothing to the sums, so the inner loop starts at the first nonzero
    // element, which saves work on the unit vectors of inv_ludcmped.
    if (ii >= 0) {
      for (int32_t j = ii; j < i; ++j) sum -= a[i][j] * b[j];
    } else if (sum != 0.0) {
      ii = i;
    }
    b[i] = sum;
  }
  for (int32_t i = n - 1; i >= 0; --i) {
    double sum = b[i];
    for (int32_t j = i + 1; j < n; ++j) sum -= a[i][j] * b[j];
    b[i] = sum / a[i][i];
  }
}

// Column j of the inverse is the solution for unit vector j. y must not share rows with a, which
// is read again for each column.
int inv_ludcmped(SSContext* ctx, double** a, double** y, int32_t n, const int32_t* indx) {
  VectorHolder<double> col(ctx, n);
  if (!col) {
    FitStatusOf(ctx) = kFitNoMemory;
    return 0;
  }
  for (int32_t j = 0; j < n; ++j) {
    // Refilled for each column because lubksb leaves the previous solution here.
    for (int32_t i = 0; i < n; ++i) col[i] = 0.0;
    col[j] = 1.0;
    lubksb(ctx, a, n, indx, col.get());
    for (int32_t i = 0; i < n; ++i) y[i][j] = col[i];
  }
  return 1;
}

// Each step takes the largest entry outside the rows and columns already used as pivot, moves it
// to the diagonal and clears the rest of its column. The inverse builds up in the columns of a
// that this frees.
int gaussj(SSContext* ctx, double** a, int32_t n, double** b, int32_t m) {
  VectorHolder<int32_t> indxc(ctx, n);
  VectorHolder<int32_t> indxr(ctx, n);
  VectorHolder<int32_t> ipiv(ctx, n);
  if (!indxc || !indxr || !ipiv) {
    FitStatusOf(ctx) = kFitNoMemory;
    return 0;
  }
  for (int32_t j = 0; j < n; ++j) ipiv[j] = 0;
  for (int32_t i = 0; i < n; ++i) {
    double big = 0.0;
    int32_t irow = -1;
    int32_t icol = -1;
    for (int32_t j = 0; j < n; ++j) {
      if (ipiv[j] == 1) continue;
      for (int32_t k = 0; k < n; ++k) {
        if (ipiv[k] == 0) {
          // With >= even a zero entry is chosen when nothing larger is left; the test of the pivot
          // below then reports the matrix as singular.
          if (std::fabs(a[j][k]) >= big) {
            big = std::fabs(a[j][k]);
            irow = j;
            icol = k;
          }
        } else if (ipiv[k] > 1) {
          FitStatusOf(ctx) = kFitSingular;
          return 0;
        }
      }
    }
    if (icol < 0) {  // nothing comparable left (not-a-number entries)
      FitStatusOf(ctx) = kFitSingular;
      return 0;
    }
    ++ipiv[icol];
    if (irow != icol) {
      std::swap(a[irow], a[icol]);
      std::swap(b[irow], b[icol]);
    }
    indxr[i] = irow;
    indxc[i] = icol;
    if (a[icol][icol] == 0.0) {
      FitStatusOf(ctx) = kFitSingular;
      return 0;
    }
    const double pivinv = 1.0 / a[icol][icol];
    // Set to 1 before the row is scaled, so that this place ends up holding the inverse's entry: a
    // pivot of 4 leaves 0.25.
    a[icol][icol] = 1.0;
    for (int32_t l = 0; l < n; ++l) a[icol][l] *= pivinv;
    for (int32_t l = 0; l < m; ++l) b[icol][l] *= pivinv;
    for (int32_t ll = 0; ll < n; ++ll) {
      if (ll == icol) continue;
      const double dum = a[ll][icol];
      a[ll][icol] = 0.0;
      for (int32_t l = 0; l < n; ++l) a[ll][l] -= a[icol][l] * dum;
      for (int32_t l = 0; l < m; ++l) b[ll][l] -= b[icol][l] * dum;
    }
  }
  // Exchanging rows of a matrix exchanges columns of its inverse, so the recorded swaps are undone
  // on columns, last one first.
  for (int32_t l = n - 1; l >= 0; --l) {
    if (indxr[l] == indxc[l]) continue;
    for (int32_t k = 0; k < n; ++k) std::swap(a[k][indxr[l]], a[k][indxc[l]]);
  }
  return 1;
}

// lista must hold distinct indices below ma. With ma 3 and lista {2, 0}, covar[0][1] moves to
// [2][0], and the variances [0][0] and [1][1] move to [2][2] and [0][0].
void covsrt(double** covar, int32_t ma, const int32_t* lista, int32_t mfit) {
  for (int32_t j = 0; j < ma - 1; ++j) {
    for (int32_t i = j + 1; i < ma; ++i) covar[i][j] = 0.0;
  }
  // Reads from above the diagonal and writes below it, so no value is overwritten before it is
  // moved.
  for (int32_t i = 0; i < mfit - 1; ++i) {
    for (int32_t j = i + 1; j < mfit; ++j) {
      if (lista[j] > lista[i]) {
        covar[lista[j]][lista[i]] = covar[i][j];
      } else {
        covar[lista[i]][lista[j]] = covar[i][j];
      }
    }
  }
  // Row 0 now serves as scratch space for the diagonal. Its first element is kept apart because
  // the loop clears it.
  const double kept = covar[0][0];
  for (int32_t j = 0; j < ma; ++j) {
    covar[0][j] = covar[j][j];
    covar[j][j] = 0.0;
  }
  if (mfit > 0) covar[lista[0]][lista[0]] = kept;
  for (int32_t j = 1; j < mfit; ++j) covar[lista[j]][lista[j]] = covar[0][j];
  // Mirrors the lower triangle upwards, which also replaces the scratch values in row 0.
  for (int32_t j = 1; j < ma; ++j) {
    for (int32_t i = 0; i < j; ++i) covar[i][j] = covar[j][i];
  }
}

// With n 0 the holder is empty and tests false, like one whose allocation failed.
template <typename T>
VectorHolder<T>::VectorHolder(SSContext* ctx, int32_t n) : ctx_(ctx), n_(n), v_(nullptr) {
  if constexpr (std::is_same_v<T, double>) {
    v_ = vector(ctx, 0, n - 1);
  } else {
    v_ = ivector(ctx, 0, n - 1);
  }
}

template <typename T>
VectorHolder<T>::~VectorHolder() {
  if constexpr (std::is_same_v<T, double>) {
    free_vector(ctx_, v_, 0, n_ - 1);
  } else {
    free_ivector(ctx_, v_, 0, n_ - 1);
  }
}

// The member templates are defined in this source file, so other sources can link only against the
// element types instantiated here.
template class VectorHolder<double>;
template class VectorHolder<int32_t>;

MatrixHolder::MatrixHolder(SSContext* ctx, int32_t rows, int32_t columns)
    : ctx_(ctx), rows_(rows), columns_(columns), m_(matrix(ctx, 0, rows - 1, 0, columns - 1)) {}

MatrixHolder::~MatrixHolder() { free_matrix(ctx_, m_, 0, rows_ - 1, 0, columns_ - 1); }

}  // namespace gridwork
