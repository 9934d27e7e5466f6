// FmtNumber and the comma and currency forms built on the plain decimal
// form. Every form is made in a bounded text of its own and copied out once,
// so the caller's buffer is never written past outSize.
//
// Output rule: a text longer than outSize - 1 keeps outSize - 2 characters
// and ends with the overflow mark; with outSize 2 only the first character
// is kept.
#include "model/formats/number_format.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/prefs.h"
#include "model/formats/number_format_internal.h"

namespace gridwork {
namespace numfmt {
namespace {

// -1 until the profile was read; process-wide, as the profile is.
std::atomic<int> gNoNegParens{-1};

// The currency symbol with every "_" printed as a blank (at most 15 characters).
void PutSymbol(const Punct& p, NumText& t) {
  for (int i = 0; i < 15 && p.currency[i] != '\0'; ++i)
    t.put(p.currency[i] == '_' ? ' ' : p.currency[i]);
}

// A currency text from a comma text: the symbol before or after the number,
// inside the negative marks.
void MoneyText(const Punct& p, const NumText& comma, bool after, NumText& t) {
  const bool marked = comma.n > 0 && comma.s[0] == p.open;
  if (!after) {
    if (marked) {
      t.put(p.open);
      PutSymbol(p, t);
      t.put(comma.s + 1);
    } else {
      PutSymbol(p, t);
      t.put(comma.s);
    }
    return;
  }
  if (marked) {
    t.put(comma.s, comma.n - 1);
    PutSymbol(p, t);
    t.put(comma.s[comma.n - 1]);
  } else {
    t.put(comma.s);
    PutSymbol(p, t);
  }
}

// Where the number of a comma or currency text ends: before a final closing mark.
int NumberEnd(const Punct& p, const NumText& t) {
  return (t.n > 0 && t.s[t.n - 1] == p.close) ? t.n - 1 : t.n;
}

// The texts of "%.*e" (std::to_chars gives them, without stdio); the length.
int ExponentText(char* buf, double value, int decimals) {
  const auto r =
      std::to_chars(buf, buf + kNumTextSize - 1, value, std::chars_format::scientific, decimals);
  *r.ptr = '\0';
  return static_cast<int>(r.ptr - buf);
}

// "%.*e" with the point as the decimal character.
void Exponent(char decimal, double value, int decimals, NumText& t) {
  char buf[kNumTextSize];
  ExponentText(buf, value, decimals);
  if (char* point = std::strchr(buf, '.')) *point = decimal;
  t.put(buf);
}

// Trailing zeros of an exponent form's mantissa, before its "e".
void StripMantissa(char decimal, NumText& t) {
  const char* e = std::strpbrk(t.s, "eE");
  StripZeros(t, decimal, e != nullptr ? static_cast<int>(e - t.s) : t.n);
}

// A whole number of at most 32 bits in the general format at 0 to 9
// decimals: its digits, which is what the plain decimal form and the
// removal of trailing zeros make of it (-0 shows as 0). False for any other
// value, which takes the full road.
bool IntegralText(double value, NumText& t) {
  if (!(std::fabs(value) <= 2147483647.0)) return false;
  const auto i = static_cast<int32_t>(value);
  if (static_cast<double>(i) != value) return false;
  t.n = static_cast<int>(std::to_chars(t.s, t.s + kNumTextSize - 1, i).ptr - t.s);
  t.s[t.n] = '\0';
  return true;
}

void Basic(const SSNumFormat* nf, double value, int precision, NumText& t) {
  int16_t length = 0;
  do_basic(nf, value, precision, t.s, &length);
  t.n = length;
}

// The general text of a number inside 32 bits at 1 to 9 decimals whose plain
// decimal form has at most 15 significant digits: that form is the first
// form do_basic makes, which it leaves as it is at that length, without its
// trailing zeros. False for anything else, which takes the full road.
bool ShortGeneralText(char decimal, double value, int decimals, NumText& t) {
  if (decimals < 1 || decimals > 9 || !(std::fabs(value) <= 2147483647.0)) return false;
  const double rounded = value >= 0 ? value + prec_table[decimals] : value - prec_table[decimals];
  const int n = FloatText(t.s, rounded, decimals);
  // Significant digits: past one "-" and one leading "0", the point not counted.
  int start = t.s[0] == '-' ? 1 : 0;
  if (t.s[start] == '0') ++start;
  if (n - start - 1 >= 16) return false;
  t.n = n;
  char* point = static_cast<char*>(std::memchr(t.s, '.', static_cast<size_t>(n)));
  *point = decimal;
  if ((decimal >= '0' && decimal <= '9') || decimal == '-') {
    StripZeros(t, decimal, n);  // the decimal character may come earlier
    return true;
  }
  int cut = n;
  if constexpr (std::endian::native == std::endian::little) {
    // The last eight decimals at once: the zeros among them that end the text
    // are the word's high bytes equal to '0'.
    if (decimals >= 8) {
      uint64_t word;
      std::memcpy(&word, t.s + n - 8, 8);
      const uint64_t diff = word ^ 0x3030303030303030ULL;
      cut -= diff != 0 ? std::countl_zero(diff) / 8 : 8;
    }
  }
  while (t.s[cut - 1] == '0') --cut;
  if (t.s + cut - 1 == point) --cut;
  t.s[cut] = '\0';
  t.n = cut;
  return true;
}

void Scientific(const SSNumFormat* nf, char decimal, double value, int P, int R, NumText& t) {
  if (P == 15) {
    Exponent(decimal, value, 9, t);
    StripMantissa(decimal, t);
    return;
  }
  char buf[kNumTextSize];
  ExponentText(buf, value, P);
  char* e = std::strpbrk(buf, "eE");
  char exponent[kNumTextSize] = "";
  if (e != nullptr) {
    std::memcpy(exponent, e, std::strlen(e) + 1);
    *e = '\0';
  }
  Basic(nf, std::strtod(buf, nullptr), P, t);
  t.put(exponent);
  if (P == 9 && R == 15) StripMantissa(decimal, t);
}

}  // namespace

int NoNegativeParens() {
  int v = gNoNegParens.load(std::memory_order_relaxed);
  if (v == -1) {
    const char* text = GetProfileByStr("ssNoNegativeParens");
    v = text != nullptr ? std::atoi(text) : 0;
    if (v == -1) v = 1;  // any non-zero value means the minus sign
    gNoNegParens.store(v, std::memory_order_relaxed);
  }
  return v;
}

void ForgetNegativeParens() { gNoNegParens.store(-1, std::memory_order_relaxed); }

void CommaText(const SSNumFormat* nf, const Punct& p, double value, int precision, NumText& t) {
  const int minus = NoNegativeParens();
  char basic[kNumTextSize];
  do_basic(nf, value, precision, basic, nullptr);
  const char* s = basic;
  const bool negative = *s == '-';
  if (negative) {
    ++s;
    t.put(minus == 0 ? p.open : '-');
  }
  const char* point = std::strchr(s, p.decimal);
  const int digits =
      point != nullptr ? static_cast<int>(point - s) : static_cast<int>(std::strlen(s));
  const int first = digits % 3 == 0 ? 3 : digits % 3;
  for (int i = 0; i < digits; ++i) {
    if (i >= first && (i - first) % 3 == 0 && p.thousands != '\0') t.put(p.thousands);
    t.put(s[i]);
  }
  t.put(s + digits);
  if (negative && minus == 0) t.put(p.close);
}

}  // namespace numfmt

using numfmt::NumText;
using numfmt::Punct;

void FmtComma(const SSNumFormat* numFormat, double value, int precision, char* out) {
  NumText t;
  numfmt::CommaText(numFormat, numfmt::Resolve(numFormat), value, precision, t);
  std::memcpy(out, t.s, static_cast<size_t>(t.n) + 1);
}

void FmtMoney(const SSNumFormat* numFormat, double value, int precision, char* out) {
  const Punct p = numfmt::Resolve(numFormat);
  NumText comma, t;
  numfmt::CommaText(numFormat, p, value, precision, comma);
  numfmt::MoneyText(p, comma, false, t);
  std::memcpy(out, t.s, static_cast<size_t>(t.n) + 1);
}

void FmtMoneyT(const SSNumFormat* numFormat, double value, int precision, char* out) {
  const Punct p = numfmt::Resolve(numFormat);
  NumText comma, t;
  numfmt::CommaText(numFormat, p, value, precision, comma);
  numfmt::MoneyText(p, comma, true, t);
  std::memcpy(out, t.s, static_cast<size_t>(t.n) + 1);
}

void FmtNumber(const SSNumFormat* numFormat, double value, int16_t type, int precision, char* out,
               int outSize, int full) {
  using namespace numfmt;
  if (out == nullptr || outSize <= 0) return;
  if (type == numstyle::kEntry) {
    type = numstyle::kGeneral;
    precision = numstyle::kAsNeeded;
  }
  const int R = precision;
  const int P = std::clamp(full == 0 && precision > 9 ? 9 : precision, 0, 15);
  // Only the comma and currency forms use more than the decimal character.
  const char decimal = DecimalOf(numFormat);
  const bool stripAsNeeded = R == 15 && P == 9;
  NumText t;
  switch (type) {
    case numstyle::kGeneral:
    case numstyle::kDefaultNumber: {
      const double a = std::fabs(value);
      if (P <= 9 && IntegralText(value, t)) break;
      if (full == 0 && R == 15 && (a > 1e11 || (a > 1e-305 && a <= 1e-8))) {
        Exponent(decimal, value, P, t);
        StripMantissa(decimal, t);
      } else if (!ShortGeneralText(decimal, value, P, t)) {
        Basic(numFormat, value, P, t);
        if (P != 0 && P != 15 && value < 1e11) StripZeros(t, decimal, t.n);
      }
      break;
    }
    case numstyle::kFixed:
      Basic(numFormat, value, P, t);
      if (stripAsNeeded) StripZeros(t, decimal, t.n);
      break;
    case numstyle::kScientific:
      Scientific(numFormat, decimal, value, P, R, t);
      break;
    case numstyle::kCurrency: {
      const Punct p = Resolve(numFormat);
      NumText comma;
      CommaText(numFormat, p, value, P, comma);
      if (stripAsNeeded) StripZeros(comma, p.decimal, NumberEnd(p, comma));
      MoneyText(p, comma, p.currencyAfter, t);
      break;
    }
    case numstyle::kComma: {
      const Punct p = Resolve(numFormat);
      CommaText(numFormat, p, value, P, t);
      if (stripAsNeeded) StripZeros(t, p.decimal, NumberEnd(p, t));
      break;
    }
    case numstyle::kPercent:
      Basic(numFormat, value * 100, P, t);
      if (stripAsNeeded) StripZeros(t, decimal, t.n);
      t.put('%');
      break;
    default:
      break;
  }
  if (t.n <= outSize - 1) {
    std::memcpy(out, t.s, static_cast<size_t>(t.n) + 1);
  } else if (outSize >= 3) {
    std::memcpy(out, t.s, static_cast<size_t>(outSize - 2));
    out[outSize - 2] = FillOf(numFormat);
    out[outSize - 1] = '\0';
  } else {
    if (outSize == 2) out[0] = t.s[0];
    out[outSize - 1] = '\0';
  }
}

}  // namespace gridwork
