// The matrix functions MDETERM, MINVERSE and MMULT. An operand is a range
// or a macro array read value by value through the argument walk, row by
// row, into a matrix in task memory that the handler gives back before it
// returns; a matrix that cannot be had ends the call with status 4.
//
// Fetch settings: empty cells are type 7, a range or walked array is
// announced as type 37 and then walked, a macro array with rows of unequal
// length is refused (type 8). MINVERSE and MMULT hand back a new array of
// one plane, which the evaluator owns.
#include <memory>

#include "formula/arrays/array_values.h"
#include "formula/eval/arg_fetch.h"
#include "formula/eval/calc_stack.h"
#include "formula/eval/call_frame.h"
#include "functions/linear_algebra.h"
#include "functions/math_state.h"
#include "functions/matrix_ops.h"
#include "functions/result_arrays.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

void MatrixSettings(SSContext* ctx) {
  SSArgDesc& d = ssArgDesc(ctx);
  d.fetchMode = kFetchEmptyAsType7;
  d.expand = 0;
  d.expandArrays = 1;
  d.wholePlanes = 1;
}

bool NoArgument(SSContext* ctx) { return ssArgDesc(ctx).nextArg > ssCalcTop(ctx); }

// A zero-filled rows x columns matrix (none for an empty shape).
struct Operand {
  Operand(SSContext* ctx, int32_t r, int32_t c)
      : rows(r), columns(c), m(ctx, r > 0 ? r : 1, c > 0 ? c : 1) {
    if (!m) return;
    for (int32_t i = 0; i < (r > 0 ? r : 1); ++i) {
      for (int32_t j = 0; j < (c > 0 ? c : 1); ++j) m[i][j] = 0.0;
    }
  }
  int32_t rows;
  int32_t columns;
  MatrixHolder m;
};

// Fills the matrix from the walk: 39, 0 when the arguments ended first, or
// the type of a value that is not a number.
int16_t Fill(SSContext* ctx, Operand& op) {
  for (int32_t i = 0; i < op.rows; ++i) {
    for (int32_t j = 0; j < op.columns; ++j) {
      double v = 0.0;
      const int16_t type = getArg(ctx, &v);
      if (type == kArgNone) return kBltMissingArg;
      if (type != kArgNumber) return type;
      op.m[i][j] = v;
    }
  }
  return kBltOk;
}

MoxData ResultArray(SSContext* ctx, double** m, int32_t rows, int32_t columns) {
  MoxData cube = ssMakeMoxArray(ctx, 1, rows, columns);
  for (int32_t i = 0; i < rows; ++i) {
    MoxData row = ssResultRow(cube, 0, i);
    for (int32_t j = 0; j < columns; ++j) WqAddFloatToArray(row, j, m[i][j]);
  }
  return cube;
}

// Reads the square operand of MDETERM and MINVERSE into a fresh matrix:
// 39, or the status the call ends with.
int16_t ReadSquare(SSContext* ctx, std::unique_ptr<Operand>* out) {
  if (NoArgument(ctx)) return kBltMissingArg;
  double v = 0.0;
  const int16_t type = getArg(ctx, &v);
  if (type == kArgError) return kBltError;
  if (type != kArgRange) return kBltWrongType;
  int32_t planes = 1, rows = 0, columns = 0;
  getArgDimensions(ctx, &planes, &rows, &columns);
  if (rows != columns || rows < 2) return kBltError;
  *out = std::make_unique<Operand>(ctx, rows, columns);
  if (!(*out)->m) return kBltError;
  const int16_t filled = Fill(ctx, **out);
  if (filled != kBltOk) return filled;
  getArg(ctx, &v);  // the end of the walk
  return kBltOk;
}

// One operand of MMULT: a range or walked array with its own shape (the
// walk must end right after it), a number as 1 x 1, anything else 0 x 0.
int16_t ReadOperand(SSContext* ctx, std::unique_ptr<Operand>* out) {
  double v = 0.0;
  const int16_t type = getArg(ctx, &v);
  if (type == kArgNumber) {
    *out = std::make_unique<Operand>(ctx, 1, 1);
    if (!(*out)->m) return kBltError;
    (*out)->m[0][0] = v;
    return kBltOk;
  }
  if (type != kArgRange) {
    *out = std::make_unique<Operand>(ctx, 0, 0);
    return (*out)->m ? kBltOk : kBltError;
  }
  int32_t planes = 1, rows = 0, columns = 0;
  getArgDimensions(ctx, &planes, &rows, &columns);
  *out = std::make_unique<Operand>(ctx, rows, columns);
  if (!(*out)->m) return kBltError;
  const int16_t filled = Fill(ctx, **out);
  if (filled == kBltMissingArg) return kBltOk;  // the arguments ended: filling stops
  if (filled != kBltOk) return filled;
  const int16_t end = getArg(ctx, &v);
  return end == kArgRangeEnd ? kBltOk : end;
}

}  // namespace

GW_BUILTIN_HANDLER(bltMdeterm) {
  SSFitScope scope(ctx);
  MatrixSettings(ctx);
  std::unique_ptr<Operand> a;
  *status = ReadSquare(ctx, &a);
  if (*status != kBltOk) return 0.0;
  const double det = matDeterminant(ctx, a->m.get(), a->rows);
  if (FitStatusOf(ctx) == kFitNoMemory) {
    *status = kBltError;
    return 0.0;
  }
  return det;  // a singular matrix gives 0
}

GW_BUILTIN_HANDLER(bltMinverse) {
  SSFitScope scope(ctx);
  MatrixSettings(ctx);
  std::unique_ptr<Operand> a;
  *status = ReadSquare(ctx, &a);
  if (*status != kBltOk) return 0.0;
  Operand inverse(ctx, a->rows, a->columns);
  if (!inverse.m) {
    *status = kBltError;
    return 0.0;
  }
  if (!matInverse(ctx, a->m.get(), inverse.m.get(), a->rows)) {
    *status = FitStatusOf(ctx) == kFitNoMemory ? kBltError : kBltNum;
    return 0.0;
  }
  *arrayResult = ResultArray(ctx, inverse.m.get(), inverse.rows, inverse.columns);
  return 0.0;
}

GW_BUILTIN_HANDLER(bltMmult) {
  SSFitScope scope(ctx);
  MatrixSettings(ctx);
  if (NoArgument(ctx)) {
    *status = kBltMissingArg;
    return 0.0;
  }
  std::unique_ptr<Operand> a;
  std::unique_ptr<Operand> b;
  if ((*status = ReadOperand(ctx, &a)) != kBltOk) return 0.0;
  if ((*status = ReadOperand(ctx, &b)) != kBltOk) return 0.0;
  if (a->columns != b->rows) {
    *status = kBltWrongType;
    return 0.0;
  }
  Operand r(ctx, a->rows, b->columns);
  if (!r.m) {
    *status = kBltError;
    return 0.0;
  }
  matmul(ctx, a->m.get(), b->m.get(), r.m.get(), a->rows, a->columns, b->rows, b->columns);
  *status = kBltOk;
  *arrayResult = ResultArray(ctx, r.m.get(), r.rows, r.columns);
  return 0.0;
}

}  // namespace gridwork
