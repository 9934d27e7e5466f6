// The text builtins (mox_builtins.def, 100-109). Texts are bytes; positions
// count from 0. A number given where a text is read stands for its text.
// FORMAT@ understands %d %i %x %X %f %e %g %s %c and %%, with the flags
// "-+ 0#", a width and a precision of up to three digits each; the format is
// never handed to printf as it is written, so no directive can read past the
// arguments given (a missing argument reads as null).
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../internal/builtin_args.h"
#include "builtin_table.h"
#include "value_ops.h"

namespace host::interp::builtins {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A number as a 64-bit integer, cut toward zero and held in range (NaN is 0).
long long Whole(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return 9200000000000000000LL;
  if (v <= -9.2e18) return -9200000000000000000LL;
  return static_cast<long long>(v);
}

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && Blank(s[b])) ++b;
  while (e > b && Blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

MoxData TextArray(const std::vector<std::string>& parts) {
  MoxData out = WqMakeArray(0);
  for (size_t k = 0; k < parts.size(); ++k)
    out = WqWriteArray(out, static_cast<int32_t>(k), Text(parts[k]));
  return out;
}

std::vector<std::string> Split(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  if (sep.empty()) return {s};
  size_t from = 0;
  for (;;) {
    const size_t at = s.find(sep, from);
    if (at == std::string::npos) break;
    parts.push_back(s.substr(from, at - from));
    from = at + sep.size();
  }
  parts.push_back(s.substr(from));
  return parts;
}

// One directive of FORMAT@ written with its argument.
void Directive(std::string* out, const std::string& spec, char conversion, MoxData value) {
  char buf[4096];
  const std::string f = "%" + spec;
  switch (conversion) {
    case 'd':
    case 'i':
      std::snprintf(buf, sizeof buf, (f + "lld").c_str(), Whole(WqFloatFromDataPtr(value)));
      break;
    case 'x':
    case 'X':
      std::snprintf(buf, sizeof buf, (f + "ll" + conversion).c_str(),
                    static_cast<unsigned long long>(Whole(WqFloatFromDataPtr(value))));
      break;
    case 'f':
    case 'e':
    case 'g':
      std::snprintf(buf, sizeof buf, (f + conversion).c_str(), WqFloatFromDataPtr(value));
      break;
    case 'c':
      std::snprintf(buf, sizeof buf, (f + "c").c_str(),
                    static_cast<int>(static_cast<unsigned char>(WqIntFromDataPtr(value))));
      break;
    default: {  // 's'
      const std::string text = WqIsArray(value) ? std::string() : WqStrPtrFromDataPtr(value);
      std::snprintf(buf, sizeof buf, (f + "s").c_str(), text.c_str());
      // A text longer than the buffer is written whole, without its padding.
      if (text.size() >= sizeof buf - 1) {
        *out += text;
        return;
      }
      break;
    }
  }
  *out += buf;
}

}  // namespace

MoxData Len(int32_t n, const MoxData* a) {
  return WqMakeIntData(static_cast<int32_t>(TextArg(n, a, 0).size()));
}

MoxData Substring(int32_t n, const MoxData* a) {
  const std::string s = TextArg(n, a, 0);
  const int64_t size = static_cast<int64_t>(s.size());
  const int64_t from = std::min<int64_t>(std::max<int64_t>(IntArg(n, a, 1), 0), size);
  const int64_t count = std::min<int64_t>(
      std::max<int64_t>(IntArg(n, a, 2, static_cast<int32_t>(size)), 0), size - from);
  return Text(s.substr(static_cast<size_t>(from), static_cast<size_t>(count)));
}

MoxData StringIndex(int32_t n, const MoxData* a) {
  const std::string s = TextArg(n, a, 0), find = TextArg(n, a, 1);
  const int32_t from = IntArg(n, a, 2);
  if (from < 0 || static_cast<size_t>(from) > s.size()) return WqMakeIntData(-1);
  const size_t at = s.find(find, static_cast<size_t>(from));
  return WqMakeIntData(at == std::string::npos ? -1 : static_cast<int32_t>(at));
}

MoxData Trim(int32_t n, const MoxData* a) { return Text(Trimmed(TextArg(n, a, 0))); }

MoxData Format(int32_t n, const MoxData* a) {
  const std::string f = TextArg(n, a, 0);
  std::string out;
  int32_t next = 1;
  for (size_t p = 0; p < f.size(); ++p) {
    if (f[p] != '%') {
      out += f[p];
      continue;
    }
    size_t q = p + 1;
    if (q < f.size() && f[q] == '%') {
      out += '%';
      p = q;
      continue;
    }
    std::string spec;
    while (q < f.size() && std::string("-+ 0#").find(f[q]) != std::string::npos && spec.size() < 5)
      spec += f[q++];
    for (int digits = 0;
         q < f.size() && std::isdigit(static_cast<unsigned char>(f[q])) && digits < 3; ++digits)
      spec += f[q++];
    if (q < f.size() && f[q] == '.') {
      spec += f[q++];
      for (int digits = 0;
           q < f.size() && std::isdigit(static_cast<unsigned char>(f[q])) && digits < 3; ++digits)
        spec += f[q++];
    }
    if (q < f.size() && std::string("dixXfegsc").find(f[q]) != std::string::npos) {
      Directive(&out, spec, f[q], Arg(n, a, next++));
      p = q;
    } else {
      out += '%';  // not a directive: written as it stands
    }
  }
  return Text(out);
}

MoxData CommaSplit(int32_t n, const MoxData* a) {
  const std::string s = TextArg(n, a, 0);
  if (Trimmed(s).empty()) return WqMakeArray(0);
  std::vector<std::string> parts = Split(s, ",");
  for (std::string& part : parts) part = Trimmed(part);
  return TextArray(parts);
}

MoxData UpperCase(int32_t n, const MoxData* a) {
  std::string s = TextArg(n, a, 0);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text(s);
}

MoxData LowerCase(int32_t n, const MoxData* a) {
  std::string s = TextArg(n, a, 0);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return Text(s);
}

MoxData SplitString(int32_t n, const MoxData* a) {
  return TextArray(Split(TextArg(n, a, 0), TextArg(n, a, 1)));
}

MoxData JoinStrings(int32_t n, const MoxData* a) {
  const MoxData parts = Arg(n, a, 0);
  const std::string sep = TextArg(n, a, 1);
  std::string out;
  const int32_t size = WqIsArray(parts) ? WqArraySize(parts) : 0;
  for (int32_t k = 0; k < size; ++k) {
    if (k) out += sep;
    const MoxData e = WqArrayElement(parts, k);
    if (!WqIsArray(e)) out += WqStrPtrFromDataPtr(e);
  }
  return Text(out);
}

}  // namespace host::interp::builtins
