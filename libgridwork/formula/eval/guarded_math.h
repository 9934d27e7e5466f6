// Guarded maths for the worksheet functions: power, exponential, decimal
// rounding, pi and the integer part of a double, each reporting a domain or
// range failure through an error flag instead of a floating-point fault.
//
// The host application of the suite provided these; the stand-in host does
// not, so they live here. Each runs with the floating-point traps held and
// leaves the floating-point environment (raised flags included) as it found
// it, so a failure never reaches the calculation trap or the math-error
// flag: it is only the error flag.
#pragma once

#include <cfenv>

namespace gridwork {

// base raised to exponent; *error 1 (result not to be used) for a negative
// base with a fractional exponent, 0 to a negative power, an overflow or a
// not-a-number result, else 0.
double ssPower(double base, double exponent, int* error);
// e to the power; *error 1 on overflow or a not-a-number result.
double ssExp(double value, int* error);
// value rounded half away from zero to `places` decimals (a negative count
// rounds to tens, hundreds, ...; the count is truncated toward zero). The
// scaled value is first taken to 15 significant digits, so 2.675 rounds to
// 2.68 as typed. *error 1 for a result that is not finite.
double ssRound(double value, double places, int* error);
double ssPi();
// The integer part (truncation toward zero).
double int_part(double value);

// Holds the floating-point traps and raised flags for its scope; the
// destructor puts back the environment of its construction, dropping what
// the guarded code raised.
class FpHold {
 public:
  FpHold() { std::feholdexcept(&env_); }
  ~FpHold() { std::fesetenv(&env_); }
  FpHold(const FpHold&) = delete;
  FpHold& operator=(const FpHold&) = delete;

 private:
  std::fenv_t env_;
};

}  // namespace gridwork
