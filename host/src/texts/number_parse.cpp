// ParseNum: typed numbers in the locale's conventions. The grammar, blanks
// allowed between the parts:
//   number  := ['('] [sign] [currency] [sign] mantissa [exponent] [currency] ['%'] [')']
//   mantissa:= digits {[thousands] digits} [decimal digits] | decimal digits
//   exponent:= ('e' | 'E') [sign] digits
// A thousands separator counts only between two digits of the integer part.
// The digits are gathered into a plain "C" form and converted with
// from_chars, so the process locale never changes the result.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/texts.h"
#include "locale_symbols.h"

namespace host::texts {
namespace {

enum : int16_t {
  kStyleNone = 0,
  kStyleGeneral = 2,
  kStyleScientific = 4,
  kStyleCurrency = 5,
  kStyleComma = 6,
  kStylePercent = 7,
};
constexpr int16_t kKindMalformed = 4;
constexpr int16_t kMaxPrecision = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct NumberScan {
  const char* p;
  const UTsymRec& sym;
  size_t currencyLength;

  void SkipBlanks() {
    while (IsBlank(*p)) ++p;
  }
  bool Take(char c) {
    if (c == 0 || *p != c) return false;
    ++p;
    return true;
  }
  bool TakeCurrency() {
    if (currencyLength == 0 || std::strncmp(p, sym.currency, currencyLength) != 0) return false;
    p += currencyLength;
    return true;
  }
  bool TakeSign(bool& negative) {
    if (*p == '-' || *p == '+') {
      negative = *p == '-';
      ++p;
      return true;
    }
    return false;
  }
};

// A plain decimal of at most 15 digits without an exponent: its digits as
// an integer are exact, and so is a power of ten up to 10^15, so one
// division rounds as from_chars does, at a fraction of its cost.
constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool PlainDecimal(std::string_view digits, double& value) {
  int64_t whole = 0;
  int count = 0, fraction = -1;
  for (const char c : digits) {
    if (c == '.') {
      fraction = 0;
      continue;
    }
    if (!IsDigit(c) || ++count > 15) return false;
    whole = whole * 10 + (c - '0');
    if (fraction >= 0) ++fraction;
  }
  value = fraction > 0 ? static_cast<double>(whole) / kTens[fraction] : static_cast<double>(whole);
  return true;
}

struct ParseResult {
  int16_t style = kStyleNone;  // the kind on failure
  int16_t precision = 0;
  double value = 0.0;
  bool ok = false;
};

// Digits with at most one '.' where '.' is the decimal: the commonest typed
// number, read without the scan for signs, symbols and groups (none of which
// can match such a text). False when the text is not of that shape.
bool PlainNumber(const char* text, const UTsymRec& sym, ParseResult& r) {
  if (sym.decimalChar != '.' || IsDigit(sym.thousandsChar)) return false;
  int64_t whole = 0;
  int digits = 0, fraction = -1;
  for (const char* p = text; *p != 0; ++p) {
    if (IsDigit(*p)) {
      if (++digits > 15) return false;  // past an exact integer: the general road
      whole = whole * 10 + (*p - '0');
      if (fraction >= 0) ++fraction;
    } else if (*p == '.' && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  // As PlainDecimal: exact digits, an exact power of ten, one rounding.
  r.value =
      fraction > 0 ? static_cast<double>(whole) / kTens[fraction] : static_cast<double>(whole);
  r.ok = true;
  r.style = kStyleGeneral;
  r.precision = static_cast<int16_t>(fraction > 0 ? std::min<int>(fraction, kMaxPrecision) : 0);
  return true;
}

ParseResult Parse(const char* text, const UTsymRec& sym) {
  ParseResult fail;
  if (!text) return fail;
  if (ParseResult plain; PlainNumber(text, sym, plain)) return plain;
  // A currency text of digits or number punctuation cannot be told apart
  // from the number; such a symbol is not looked for.
  size_t currencyLength = strnlen(sym.currency, sizeof sym.currency);
  for (size_t i = 0; i < currencyLength; ++i) {
    const char c = sym.currency[i];
    if (IsDigit(c) || c == sym.decimalChar || c == '-' || c == '+' || c == '(' || c == ')' ||
        c == '%') {
      currencyLength = 0;
    }
  }
  const char thousands = sym.thousandsChar != sym.decimalChar ? sym.thousandsChar : 0;
  NumberScan s{text, sym, currencyLength};

  bool negative = false, paren = false, currency = false, percent = false, grouped = false;
  s.SkipBlanks();
  if (s.Take('(')) {
    paren = true;
    s.SkipBlanks();
  }
  bool signSeen = s.TakeSign(negative);
  s.SkipBlanks();
  if (s.TakeCurrency()) {
    currency = true;
    s.SkipBlanks();
    if (!signSeen) signSeen = s.TakeSign(negative);
  }
  if (paren && signSeen) return fail;

  // The mantissa and exponent as they stand in the text; a "C" copy is made
  // only when separators are to be taken out or the decimal is not '.'.
  const char* const numberStart = s.p;
  int intDigits = 0, fracDigits = 0;
  while (IsDigit(*s.p) || (intDigits > 0 && thousands && *s.p == thousands && IsDigit(s.p[1]))) {
    if (*s.p == thousands)
      grouped = true;
    else
      ++intDigits;
    ++s.p;
  }
  const bool decimal = s.Take(sym.decimalChar);
  if (decimal) {
    while (IsDigit(*s.p)) {
      ++s.p;
      ++fracDigits;
    }
  }
  if (intDigits + fracDigits == 0) return fail;

  bool exponent = false;
  if (*s.p == 'e' || *s.p == 'E') {
    exponent = true;
    ++s.p;
    if (*s.p == '-' || *s.p == '+') ++s.p;
    int expDigits = 0;
    while (IsDigit(*s.p)) {
      ++s.p;
      ++expDigits;
    }
    if (expDigits == 0) {
      fail.style = kKindMalformed;
      return fail;
    }
  }
  const char* const numberEnd = s.p;
  std::string copy;
  std::string_view digits(numberStart, static_cast<size_t>(numberEnd - numberStart));
  if (grouped || (decimal && sym.decimalChar != '.')) {
    copy.reserve(digits.size());
    for (const char c : digits) {
      if (grouped && c == thousands) continue;
      copy += c == sym.decimalChar ? '.' : c;
    }
    digits = copy;
  }

  s.SkipBlanks();
  if (!currency && s.TakeCurrency()) {
    currency = true;
    s.SkipBlanks();
  }
  if (s.Take('%')) {
    percent = true;
    s.SkipBlanks();
  }
  if (paren) {
    if (!s.Take(')')) return fail;
    s.SkipBlanks();
  }
  if (*s.p != 0 || (percent && currency)) return fail;

  double value = 0.0;
  if (exponent || !PlainDecimal(digits, value)) {
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
      fail.style = kKindMalformed;
      return fail;
    }
  }
  if (percent) value /= 100.0;
  if (negative || paren) value = -value;

  ParseResult r;
  r.ok = true;
  r.value = value;
  r.precision = static_cast<int16_t>(fracDigits < kMaxPrecision ? fracDigits : kMaxPrecision);
  if (currency) {
    r.style = kStyleCurrency;
  } else if (percent) {
    r.style = kStylePercent;
  } else if (exponent) {
    r.style = kStyleScientific;
  } else if (grouped || paren) {
    r.style = kStyleComma;
  } else {
    r.style = kStyleGeneral;
  }
  return r;
}

}  // namespace
}  // namespace host::texts

extern "C" HOST_API int ParseNum(int16_t mode, const char* text, int16_t* style, int16_t* precision,
                                 double* value) {
  const host::texts::ParseResult r = host::texts::Parse(text, host::texts::CurrentSymbols());
  if (style) *style = r.style;
  if (precision) *precision = r.precision;
  if (value) *value = r.value;
  return r.ok ? 1 : 0;
}
