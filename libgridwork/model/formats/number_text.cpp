// The plain decimal form of a number: the formatter's own rounding by
// addend and truncation for values that fit 32 bits, the standard fixed
// conversion (std::to_chars, the texts of "%.*f") beyond, and the
// 15-significant-digit limit applied to both. Nothing here goes through
// stdio: a sheet prints every number through this file.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "model/formats/number_format.h"
#include "model/formats/number_format_internal.h"

namespace gridwork {

const double prec_table[16] = {
    0.500000000100001, 0.050000000100001, 0.005000000100001, 0.000500000100001,
    0.000050000100001, 0.000005000100001, 0.000000500100001, 0.000000050100001,
    0.000000005100001, 0.000000000510001, 0.000000000051001, 0.000000000005101,
    0.000000000000511, 0.000000000000051, 0.000000000000005, 0.0000000000000005,
};

const double powersOf10Table[10] = {0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

namespace {

constexpr int kFloatTextSize = 32;
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
constexpr double kInt32Max = 2147483647.0;

// The longest fixed text: 309 integer digits, a sign, a point and 15 decimals.
static_assert(kNumTextSize > 1 + 309 + 1 + 15);

// The first form of the plain decimal text; its length.
int FirstForm(char* buf, double x, int p) {
  // A NaN fails the comparison and takes the standard conversion too.
  if (p >= 10 || !(std::fabs(x) <= kInt32Max)) {
    const auto r = std::to_chars(buf, buf + kNumTextSize - 1, x, std::chars_format::fixed, p);
    *r.ptr = '\0';
    return static_cast<int>(r.ptr - buf);
  }
  return numfmt::FloatText(buf, x >= 0 ? x + prec_table[p] : x - prec_table[p], p);
}

// Start of the significant digits: past one "-" and one leading "0".
char* Significant(char* s) {
  if (*s == '-') ++s;
  if (*s == '0') ++s;
  return s;
}

}  // namespace

namespace numfmt {

int FloatText(char* out, double value, int decimals) {
  decimals = std::clamp(decimals, 0, 9);
  const auto i = static_cast<int32_t>(value);
  char* p = out;
  if (i == 0 && value < 0) *p++ = '-';
  p = std::to_chars(p, out + kFloatTextSize, i).ptr;
  if (decimals > 0) {
    // The decimals as one integer, zero-padded on the left to their count.
    const double f = (value - i) * powersOf10Table[decimals];
    auto digits = static_cast<uint32_t>(static_cast<int>(std::fabs(f)));
    *p++ = '.';
    if (digits < static_cast<uint32_t>(powersOf10Table[decimals])) {
      // Two digits at a time from the right, the last odd one alone.
      int k = decimals;
      for (; k >= 2; k -= 2, digits /= 100)
        std::memcpy(p + k - 2, kDigitPairs + 2 * (digits % 100), 2);
      if (k == 1) *p = static_cast<char>('0' + digits);
      p += decimals;
    } else {  // rounded up to a digit more than asked for
      p = std::to_chars(p, out + kFloatTextSize, digits).ptr;
    }
  }
  *p = '\0';
  return static_cast<int>(p - out);
}

}  // namespace numfmt

void ssFloatFormat(char* out, double value, int decimals) {
  numfmt::FloatText(out, value, decimals);
}

void do_basic(const SSNumFormat* numFormat, double value, int precision, char* out,
              int16_t* length) {
  const int p = std::clamp(precision, 0, 15);
  char buf[kNumTextSize];
  int len = FirstForm(buf, value, p);

  int count = 0;
  bool dot = false;
  for (const char* s = Significant(buf); *s != '\0'; ++s) {
    if (*s == '.')
      dot = true;
    else
      ++count;
  }

  int q = p;
  if (count >= 16 && p >= 1) {
    q = std::max(0, p - count + 16);
    len = FirstForm(buf, value, q);
  }
  if (count >= 16) {
    int seen = 0;
    for (char* s = Significant(buf); *s != '\0'; ++s) {
      if (*s != '.' && ++seen >= 16) *s = '0';
    }
  }
  auto append = [&](char c) {
    if (len < kNumTextSize - 1) buf[len++] = c;
    buf[len] = '\0';
  };
  if (q == 0 && p >= 1 && p <= 14) append('.');
  if (dot && p > q && p != 15) {
    for (int k = 0; k < p - q; ++k) append('0');
  }
  if (p == 15 && q >= 1 && len > 0 && std::strchr(buf, '.') != nullptr) {
    while (len > 0 && buf[len - 1] == '0') buf[--len] = '\0';
    if (len > 0 && buf[len - 1] == '.') buf[--len] = '\0';
  }

  if (length != nullptr) *length = static_cast<int16_t>(len);
  if (char* point = std::strchr(buf, '.'))
    *point = numFormat != nullptr && numFormat->decimal != '\0' ? numFormat->decimal : '.';
  std::memcpy(out, buf, static_cast<size_t>(len) + 1);
}

namespace numfmt {

void StripZeros(NumText& t, char decimal, int end) {
  end = std::clamp(end, 0, t.n);
  if (std::memchr(t.s, decimal, static_cast<size_t>(end)) == nullptr) return;
  int cut = end;
  while (cut > 0 && t.s[cut - 1] == '0') --cut;
  if (cut > 0 && t.s[cut - 1] == decimal) --cut;
  std::memmove(t.s + cut, t.s + end, static_cast<size_t>(t.n - end) + 1);
  t.n -= end - cut;
}

}  // namespace numfmt
}  // namespace gridwork
