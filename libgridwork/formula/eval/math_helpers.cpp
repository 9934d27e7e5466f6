// The guarded power, the remainder, the word-separator test, the checked
// arc functions and the array-formula test of the cell being calculated.
#include <cerrno>
#include <cmath>

#include "formula/eval/arg_fetch.h"
#include "formula/eval/call_frame.h"
#include "formula/eval/guarded_math.h"
#include "formula/eval/math_helpers.h"
#include "formula/formula_links.h"
#include "model/cell_store.h"
#include "model/ss_context.h"

namespace gridwork {

namespace {

constexpr int kDomainError = 33;  // the platform's errno for a domain error

}  // namespace

int do_ss_pow(SSContext* ctx, double base, double exponent, double* result) {
  ssArgDesc(ctx).trapStatus = kBltMathErr;
  int error = 0;
  *result = ssPower(base, exponent, &error);
  return error != 0 || ssFormulaLang(ctx).mathError != 0 ? 1 : 0;
}

double ssfmod(double a, double b) {
  // The running calculation's handler gets the trap with its trap status.
  if (b == 0.0) ssCalcTrap(nullptr);
  return a - b * int_part(a / b);
}

int iswhtspace(SSContext*, int character) {
  const int c = character & 0xff;
  return c == 32 || c == 11 || c == 12 ? 1 : 0;
}

double ssACOS(double value) {
  if (std::fabs(value) > 1.0) {
    errno = kDomainError;
    return 0.0;
  }
  return std::acos(value);
}

double ssASIN(double value) {
  if (std::fabs(value) > 1.0) {
    errno = kDomainError;
    return 0.0;
  }
  return std::asin(value);
}

int32_t ssCalcCidIsArrayForm(SSContext* ctx) {
  const int32_t cell = ctx->calcStack.current.cellId;
  if (cell <= 0) return 0;
  return CellPtr(ctx, static_cast<uint32_t>(cell))->arrayForm;
}

}  // namespace gridwork
