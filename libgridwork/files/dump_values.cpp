// Number text and quoting of the native file. BestDspStr lays out the 15
// digits of "%.14e" itself so that the text does not depend on the C
// library's choice between fixed and exponent forms; the digits come from
// std::to_chars, which gives the texts of "%.14e", and a whole number below
// 1e15 is its own digits.
#include "files/dump_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/ss_context.h"

namespace gridwork {

namespace {

// Drops trailing zeros, then a bare point.
size_t TrimZeros(const char* s, size_t n) {
  while (n > 0 && s[n - 1] == '0') --n;
  if (n > 0 && s[n - 1] == '.') --n;
  return n;
}

// "%.14e" of the value into buf (at least 32 bytes); its length.
size_t Exponent14(char* buf, double value) {
  return static_cast<size_t>(
      std::to_chars(buf, buf + 31, value, std::chars_format::scientific, 14).ptr - buf);
}

// The 15 digits of "%.14e" of a (positive, below 1e15) and its decimal
// exponent, when a is a short decimal n / 10^k (n below 10^15, k from 1 to
// 9) as a double reads it: the rounding to 15 digits gives n's digits then,
// since two decimals of 15 digits never read as one normal double. False for
// any other number.
bool ShortDigits(double a, char* digits, int* exp) {
  static constexpr double kPowers[] = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  for (int k = 1; k <= 9; ++k) {
    const double scaled = std::nearbyint(a * kPowers[k - 1]);
    if (scaled >= 1e15) return false;
    // Division by an exact power of ten is correctly rounded: equality says
    // the decimal reads back as the number.
    if (scaled == 0 || scaled / kPowers[k - 1] != a) continue;
    char* end = std::to_chars(digits, digits + 15, static_cast<uint64_t>(scaled)).ptr;
    const int count = static_cast<int>(end - digits);
    std::fill(end, digits + 15, '0');
    *exp = count - 1 - k;
    return true;
  }
  return false;
}

}  // namespace

std::string BestDspStr(SSContext* ctx, double value, int style, int decimalFlag) {
  std::string out;
  AppendBestDspStr(ctx, value, style, decimalFlag, &out);
  return out;
}

void AppendBestDspStr(SSContext* ctx, double value, int, int decimalFlag, std::string* to) {
  char buf[64];
  const double a = value == 0.0 ? 1.0 : std::fabs(value);
  const size_t start = to->size();
  std::string& out = *to;
  if (!std::isfinite(value)) {
    out.append(buf, Exponent14(buf, value));
  } else if (a >= 1e15 || a < 1e-9) {
    const size_t n = Exponent14(buf, value);
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', n));
    const size_t mantissa = e ? static_cast<size_t>(e - buf) : n;
    out.append(buf, TrimZeros(buf, mantissa));
    out.append(buf + mantissa, n - mantissa);
  } else if (value == std::trunc(value)) {
    // Fifteen digits hold a whole number below 1e15 exactly (0 for -0).
    out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(value)).ptr);
  } else {
    int exp = 0;
    char digits[20];
    size_t count = 15;
    if (!ShortDigits(a, digits, &exp)) {
      const size_t n = Exponent14(buf, a);
      const char* e = static_cast<const char*>(std::memchr(buf, 'e', n));
      if (e) std::from_chars(e + (e[1] == '+' ? 2 : 1), buf + n, exp);
      count = 0;
      for (const char* p = buf; p != e && p < buf + n; ++p)
        if (*p >= '0' && *p <= '9') digits[count++] = *p;
    }
    char text[48];
    size_t len = 0;
    if (value < 0) text[len++] = '-';
    if (exp < 0) {
      text[len++] = '0';
      text[len++] = '.';
      for (int k = 0; k < -exp - 1; ++k) text[len++] = '0';
      std::memcpy(text + len, digits, count);
      len += count;
    } else {
      const size_t whole = static_cast<size_t>(exp) + 1;
      if (whole >= count) {
        std::memcpy(text + len, digits, count);
        len += count;
        for (size_t k = count; k < whole; ++k) text[len++] = '0';
      } else {
        std::memcpy(text + len, digits, whole);
        len += whole;
        text[len++] = '.';
        std::memcpy(text + len, digits + whole, count - whole);
        len += count - whole;
      }
    }
    if (std::memchr(text, '.', len)) len = TrimZeros(text, len);
    out.append(text, len);
  }
  if (decimalFlag && ctx) {
    const size_t e = out.find_first_of("eE", start);
    for (size_t i = start; i < out.size() && i < e; ++i)
      if (out[i] == '.') out[i] = ctx->numFormat.decimal;
  }
}

std::string EscapeAllQuotes(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string getEscapedStr(std::string_view text, size_t* end, bool* closed) {
  std::string out;
  size_t i = 0;
  *closed = false;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      out.push_back(text[i + 1]);
      i += 2;
      continue;
    }
    if (c == '"') {
      *closed = true;
      *end = i + 1;
      return out;
    }
    out.push_back(c);
    ++i;
  }
  *end = text.size();
  return out;
}

void StripLinefeeds(std::string* text) {
  text->erase(
      std::remove_if(text->begin(), text->end(), [](char c) { return c == '\n' || c == '\r'; }),
      text->end());
}

char* PutSheetLetters(char* out, int sheet) {
  if (sheet < 26) {
    *out++ = static_cast<char>('A' + sheet);
  } else {
    *out++ = static_cast<char>(64 + sheet / 26);
    *out++ = static_cast<char>('A' + sheet % 26);
  }
  return out;
}

std::string ssSheetLetters(int sheet) {
  char letters[2];
  return std::string(letters, PutSheetLetters(letters, sheet));
}

}  // namespace gridwork
