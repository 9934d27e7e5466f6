// The 15-digit general text against the rounding conversion it stands in
// for: the layout's edges and a large spread of random numbers.
#include "display/formats/general_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace gridwork::testing {
namespace {

// The tests compare General15, character by character, with what std::to_chars writes in general
// format at 15 significant digits. Expected and Made turn both results into strings; the first
// test feeds them chosen limits, the second 200000 generated numbers from a fixed seed, so a
// failure can be repeated.
std::string Expected(double v) {
  char buf[64];
  return std::string(buf,
                     std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr);
}

// General15 returns the end of its text, so the string is built from the range and needs no
// terminator.
std::string Made(double v) {
  char buf[kGeneral15Size];
  return std::string(buf, General15(buf, v));
}

TEST(General15Test, EdgesOfTheLayout) {
  // Fixed notation holds up to 15 digits before the point: 1e14 is written out, 1e15 becomes
  // 1e+15. Below one it holds down to 0.0001, while 0.00001 becomes 1e-05. Negative zero keeps its
  // sign.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          0.25,
                          100.0,
                          1e14,
                          1e15,
                          999999999999999.0,
                          123456789012345.0,
                          1234567890123456.0,
                          0.0001,
                          0.00012345,
                          0.00001,
                          -0.000099999,
                          1.5e-300,
                          1e300,
                          0.1,
                          0.2 + 0.1,
                          1.0 / 3.0,
                          2.0 / 3.0,
                          DBL_MAX,
                          DBL_MIN,
                          -DBL_MIN,
                          5e-324,
                          2.2250738585072e-310,
                          DBL_EPSILON,
                          9007199254740993.0,
                          12345.678900000001,
                          0.30000000000000004,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (double v : cases) EXPECT_EQ(Made(v), Expected(v)) << v;
}

TEST(General15Test, AgreesOnRandomNumbers) {
  std::mt19937_64 random(20261228);
  std::uniform_int_distribution<int> digits(1, 17), exponent(-20, 20);
  for (int i = 0; i < 200000; ++i) {
    double v;
    switch (i % 4) {
      case 0:
        v = std::bit_cast<double>(random());
        break;  // any bits
      case 1:
        // Quarters from -250000 to 250000 are exact in binary.
        v = static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) / 4;
        break;
      case 2: {  // a short decimal at some scale
        // Up to 17 digits, two more than the text can hold, so rounding is covered too.
        const int n = digits(random);
        v = static_cast<double>(random() % static_cast<uint64_t>(std::pow(10.0, n))) *
            std::pow(10.0, exponent(random));
        break;
      }
      default:
        // A 53-bit integer scaled to lie below a power of two between 2^-60 and 2^60.
        v = std::ldexp(static_cast<double>(random() >> 11), exponent(random) * 3 - 53);
        break;
    }
    if (std::isnan(v)) continue;
    // Hexadecimal output shows the exact value, which a rounded decimal would not.
    ASSERT_EQ(Made(v), Expected(v)) << std::hexfloat << v;
  }
}

}  // namespace
}  // namespace gridwork::testing
