// Guarded power, exponential, rounding, pi and integer part (see the header).
#include "formula/eval/guarded_math.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gridwork {

namespace {

// Half away from zero, after taking the value to 15 significant digits so
// that a product such as 2.675 x 100 (267.49999999999997) counts as 267.5.
double RoundScaled(double x) {
  // Taking x to 15 digits moves it by less than 1e-14 of itself; a value
  // farther than that from a half rounds as it stands. (Beyond 1e14 the 15
  // digits may change the whole part, so only the text can tell.)
  const double magnitude = std::fabs(x);
  if (magnitude < 1e14 &&
      std::fabs(magnitude - std::floor(magnitude) - 0.5) > 1e-14 * magnitude + 1e-15)
    return std::round(x);
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", x);
  const double snapped = std::strtod(text, nullptr);
  return std::round(snapped);
}

}  // namespace

double ssPower(double base, double exponent, int* error) {
  FpHold hold;
  *error = 0;
  if (std::isnan(base) || std::isnan(exponent)) {
    *error = 1;
    return 0.0;
  }
  if (base < 0.0 && exponent != std::trunc(exponent)) {
    *error = 1;
    return 0.0;
  }
  if (base == 0.0 && exponent < 0.0) {
    *error = 1;
    return 0.0;
  }
  const double result = std::pow(base, exponent);
  if (!std::isfinite(result)) *error = 1;
  return result;
}

double ssExp(double value, int* error) {
  FpHold hold;
  const double result = std::exp(value);
  *error = std::isfinite(result) ? 0 : 1;
  return result;
}

double ssRound(double value, double places, int* error) {
  FpHold hold;
  *error = 0;
  if (!std::isfinite(value) || std::isnan(places)) {
    *error = 1;
    return 0.0;
  }
  const double p = std::trunc(places);
  if (value == 0.0) return 0.0;
  // Beyond the 17 significant digits a double holds nothing changes; far
  // below them everything rounds to 0.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  if (p > 0.0 && magnitude + p >= 17.0) return value;
  if (p < 0.0 && -p > magnitude + 1.0) return 0.0;
  double result;
  if (p >= 0.0) {
    const double factor = std::pow(10.0, p);
    result = RoundScaled(value * factor) / factor;
  } else {
    const double factor = std::pow(10.0, -p);
    result = RoundScaled(value / factor) * factor;
  }
  if (!std::isfinite(result)) {
    *error = 1;
    return 0.0;
  }
  return result;
}

double ssPi() { return 3.14159265358979323846; }

double int_part(double value) { return std::trunc(value); }

}  // namespace gridwork
