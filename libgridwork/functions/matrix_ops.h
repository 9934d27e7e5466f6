// The matrix computations behind MDETERM, MINVERSE and MMULT, over square
// or rectangular matrices of row pointers (base 0).
#pragma once

#include <cstdint>

namespace gridwork {

struct SSContext;

// The determinant by LU decomposition (the matrix is overwritten): the
// parity times the diagonal product from row 0; 0 for a singular matrix
// (and when work memory cannot be had, fitStatus then kFitNoMemory).
double matDeterminant(SSContext* ctx, double** a, int32_t n);

// 1 with b the inverse of a (a overwritten by its decomposition); 0 for a
// singular matrix or without work memory (fitStatus says which).
int matInverse(SSContext* ctx, double** a, double** b, int32_t n);

// R = A x B, each entry summed from 0 with k ascending: 1, or 0 (R
// untouched) when the columns of A differ from the rows of B.
int matmul(SSContext* ctx, double** a, double** b, double** r, int32_t rowsA, int32_t colsA,
           int32_t rowsB, int32_t colsB);

// The determinant by cofactor expansion along row 0, minors in task memory;
// kept beside the LU form, which the worksheet functions use. 0 when work
// memory cannot be had.
double MatrixDeterminant(SSContext* ctx, double** a, int32_t n);

}  // namespace gridwork
