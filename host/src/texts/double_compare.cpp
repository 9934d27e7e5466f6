// The host's double comparisons. Equality allows for the rounding of
// arithmetic on 15-digit values: a relative 1e-15 of the larger magnitude,
// and a tiny residue (below 1e-14) counts as equal to an exact 0 so that
// "x = 0" tests see cancelled sums as zero. The orders are strict outside
// that equality, so exactly one of equal, greater, less holds for numbers.
#include <cmath>

#include "host/texts.h"

namespace {

constexpr double kRelative = 1e-15;
constexpr double kZeroResidue = 1e-14;

bool Equal(double a, double b) {
  if (a == b) return true;
  if (std::isnan(a) || std::isnan(b) || std::isinf(a) || std::isinf(b)) return false;
  if (a == 0.0) return std::fabs(b) < kZeroResidue;
  if (b == 0.0) return std::fabs(a) < kZeroResidue;
  return std::fabs(a - b) <= kRelative * std::fmax(std::fabs(a), std::fabs(b));
}

}  // namespace

extern "C" {

HOST_API int dbl_equal(double a, double b) { return Equal(a, b) ? 1 : 0; }

HOST_API int dbl_grtr(double a, double b) { return a > b && !Equal(a, b) ? 1 : 0; }

HOST_API int dbl_less(double a, double b) { return a < b && !Equal(a, b) ? 1 : 0; }

}  // extern "C"
