// Dense linear algebra in double precision for the regression and matrix
// worksheet functions: vectors and matrices with arbitrary index bounds in
// the sheet task's memory, Crout LU decomposition with implicit scaling and
// partial pivoting, forward and back substitution, the inverse built on them,
// Gauss-Jordan elimination with full pivoting and covariance re-spreading.
//
// A vector made for indices nl..nh holds nh - nl + 1 elements and is biased
// so that element nl is its first; a matrix is a vector of row pointers, each
// row a block of its own. The caller owns what it makes and gives it back
// with the matching free_ call and the same bounds (VectorHolder and
// MatrixHolder do it on every return path). Allocation is checked: a failed
// allocation gives back what was taken and answers null.
//
// Singular systems are reported through the context's fitStatus word (11),
// a failed work allocation through kFitNoMemory; the callers clear the word
// before and read it after.
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

inline constexpr int32_t kFitBadList = 1;
inline constexpr int32_t kFitNoMemory = 4;  // shown as a general failure
inline constexpr int32_t kFitBadY = 9;
inline constexpr int32_t kFitSingular = 11;

// The fitStatus word of the running regression or matrix call.
int32_t& FitStatusOf(SSContext* ctx);

double* vector(SSContext* ctx, int32_t nl, int32_t nh);
void free_vector(SSContext* ctx, double* v, int32_t nl, int32_t nh);
int32_t* ivector(SSContext* ctx, int32_t nl, int32_t nh);
void free_ivector(SSContext* ctx, int32_t* v, int32_t nl, int32_t nh);
double** matrix(SSContext* ctx, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);
void free_matrix(SSContext* ctx, double** m, int32_t nrl, int32_t nrh, int32_t ncl, int32_t nch);

// 1 with a holding L and U of the row-permuted matrix, indx the exchanged
// row of each step and d the parity; 0 on a singular matrix (fitStatus 11)
// or when the work vector cannot be had (fitStatus kFitNoMemory).
int ludcmp(SSContext* ctx, double** a, int32_t n, int32_t* indx, double* d);
// Replaces b by the solution of the system whose matrix ludcmp decomposed.
void lubksb(SSContext* ctx, double** a, int32_t n, const int32_t* indx, double* b);
// Fills y with the inverse of the decomposed matrix; 0 (fitStatus
// kFitNoMemory, y untouched) when the work vector cannot be had.
int inv_ludcmped(SSContext* ctx, double** a, double** y, int32_t n, const int32_t* indx);
// 1 with a replaced by its inverse and the n by m matrix b by the solutions;
// 0 on a singular matrix (fitStatus 11) or without work memory.
int gaussj(SSContext* ctx, double** a, int32_t n, double** b, int32_t m);
// Spreads the covariance of the first mfit parameters of lista over the
// whole ma by ma matrix, symmetric, with zeros for the unfitted ones.
void covsrt(double** covar, int32_t ma, const int32_t* lista, int32_t mfit);

// Owners that give a vector or matrix back when they go out of scope.
template <typename T>
class VectorHolder {
 public:
  VectorHolder(SSContext* ctx, int32_t n);
  ~VectorHolder();
  VectorHolder(const VectorHolder&) = delete;
  VectorHolder& operator=(const VectorHolder&) = delete;
  T* get() const { return v_; }
  T& operator[](int32_t i) const { return v_[i]; }
  explicit operator bool() const { return v_ != nullptr; }

 private:
  SSContext* ctx_;
  int32_t n_;
  T* v_;
};

class MatrixHolder {
 public:
  MatrixHolder(SSContext* ctx, int32_t rows, int32_t columns);
  ~MatrixHolder();
  MatrixHolder(const MatrixHolder&) = delete;
  MatrixHolder& operator=(const MatrixHolder&) = delete;
  double** get() const { return m_; }
  double* operator[](int32_t i) const { return m_[i]; }
  explicit operator bool() const { return m_ != nullptr; }

 private:
  SSContext* ctx_;
  int32_t rows_;
  int32_t columns_;
  double** m_;
};

}  // namespace gridwork
