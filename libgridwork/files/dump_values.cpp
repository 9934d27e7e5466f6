// Number text and quoting of the native file. BestDspStr lays out the 15
// digits of "%.14e" itself so that the text does not depend on the C
// library's choice between fixed and exponent forms.
#include "files/dump_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/ss_context.h"

namespace gridwork {

namespace {

void TrimZeros(std::string* s) {
  while (!s->empty() && s->back() == '0') s->pop_back();
  if (!s->empty() && s->back() == '.') s->pop_back();
}

}  // namespace

std::string BestDspStr(SSContext* ctx, double value, int, int decimalFlag) {
  char buf[64];
  const double a = value == 0.0 ? 1.0 : std::fabs(value);
  std::string out;
  if (!std::isfinite(value)) {
    snprintf(buf, sizeof buf, "%.14e", value);
    out = buf;
  } else if (a >= 1e15 || a < 1e-9) {
    snprintf(buf, sizeof buf, "%.14e", value);
    char* e = std::strchr(buf, 'e');
    std::string mant(buf, e ? static_cast<size_t>(e - buf) : std::strlen(buf));
    TrimZeros(&mant);
    out = mant + (e ? e : "");
  } else {
    snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const char* e = std::strchr(buf, 'e');
    const int exp = e ? std::atoi(e + 1) : 0;
    std::string digits;
    for (const char* p = buf; p != e && *p; ++p)
      if (*p >= '0' && *p <= '9') digits.push_back(*p);
    if (value < 0) out.push_back('-');
    if (exp < 0) {
      out += "0.";
      out.append(static_cast<size_t>(-exp - 1), '0');
      out += digits;
    } else {
      const size_t whole = static_cast<size_t>(exp) + 1;
      if (whole >= digits.size()) {
        out += digits;
        out.append(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
      }
    }
    if (out.find('.') != std::string::npos) TrimZeros(&out);
    if (value == 0.0) out = "0";
  }
  if (decimalFlag && ctx) {
    const size_t e = out.find_first_of("eE");
    for (size_t i = 0; i < out.size() && i < e; ++i)
      if (out[i] == '.') out[i] = ctx->numFormat.decimal;
  }
  return out;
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
  std::string out;
  out.reserve(text->size());
  for (char c : *text)
    if (c != '\n' && c != '\r') out.push_back(c);
  text->swap(out);
}

std::string ssSheetLetters(int sheet) {
  std::string s;
  if (sheet < 26) {
    s.push_back(static_cast<char>('A' + sheet));
  } else {
    s.push_back(static_cast<char>(64 + sheet / 26));
    s.push_back(static_cast<char>('A' + sheet % 26));
  }
  return s;
}

}  // namespace gridwork
