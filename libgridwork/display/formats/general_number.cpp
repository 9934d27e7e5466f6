// "%.15g" by way of a text that reads back: when that has at most
// 15 significant digits, rounding to 15 gives the same digits (two 15-digit
// decimals never read as one normal double), so only the layout is left to
// make. A short decimal is found by scaling, others by the shortest text;
// longer ones, and numbers below the normal range, take the rounding
// conversion.
#include "display/formats/general_number.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace gridwork {

namespace {

constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// A number that is n / 10^k exactly as a double reads it (n below 10^15, k at
// most 9): its digits are n's. Null when it is not such a number or its text
// would be in scientific notation.
char* ShortDecimal(char* out, double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e15) || magnitude < 1e-4) return nullptr;
  for (int k = 0; k < static_cast<int>(std::size(kPowers)); ++k) {
    const double scaled = std::nearbyint(magnitude * kPowers[k]);
    if (scaled >= 1e15) return nullptr;
    // Division by an exact power of ten is correctly rounded: equality says
    // the decimal reads back as the number.
    if (scaled / kPowers[k] != magnitude) continue;
    auto n = static_cast<uint64_t>(scaled);
    for (; k > 0 && n % 10 == 0; --k) n /= 10;
    if (std::signbit(value)) *out++ = '-';
    const auto unit = static_cast<uint64_t>(kPowers[k]);
    out = std::to_chars(out, out + 16, n / unit).ptr;
    if (k > 0) {
      *out++ = '.';
      uint64_t fraction = n % unit;
      for (int d = k - 1; d >= 0; --d) {
        out[d] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
      }
      out += k;
    }
    return out;
  }
  return nullptr;
}

}  // namespace

char* General15(char* first, double value) {
  char* const last = first + kGeneral15Size;
  if (value == 0) {
    char* out = first;
    if (std::signbit(value)) *out++ = '-';
    *out++ = '0';
    return out;
  }
  if (char* end = ShortDecimal(first, value)) return end;
  // Below the normal range a double holds fewer than 15 digits.
  if (!std::isfinite(value) || (value != 0 && std::fabs(value) < DBL_MIN))
    return std::to_chars(first, last, value, std::chars_format::general, 15).ptr;
  // d[.ddd]e±XX, shortest.
  char sci[kGeneral15Size];
  const char* end = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
  const char* s = sci;
  const bool negative = *s == '-';
  if (negative) ++s;
  const char* e = static_cast<const char*>(std::memchr(s, 'e', static_cast<size_t>(end - s)));
  char digits[20];
  int count = 0;
  for (const char* p = s; p != e; ++p)
    if (*p != '.') digits[count++] = *p;
  if (count > 15) return std::to_chars(first, last, value, std::chars_format::general, 15).ptr;
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  if (exponent < -4 || exponent >= 15) {  // the scientific text is the same
    const size_t n = static_cast<size_t>(end - sci);
    std::memcpy(first, sci, n);
    return first + n;
  }
  char* out = first;
  if (negative) *out++ = '-';
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int k = -1; k > exponent; --k) *out++ = '0';
    std::memcpy(out, digits, static_cast<size_t>(count));
    return out + count;
  }
  const int whole = exponent + 1;
  for (int k = 0; k < whole; ++k) *out++ = k < count ? digits[k] : '0';
  if (count > whole) {
    *out++ = '.';
    std::memcpy(out, digits + whole, static_cast<size_t>(count - whole));
    out += count - whole;
  }
  return out;
}

}  // namespace gridwork
