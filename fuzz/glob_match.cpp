// Fuzz target over the glob matcher. The input is a pattern, a NUL and a
// subject (each at most 24 bytes, so the reference stays quick); the first
// byte's low bits pick the case and prefix modes. The matcher must agree
// with the recursive reading of the pattern (a star tries the rest at every
// position, the first success wins), in the result and in the matched
// length, and never report a length beyond the subject.
#include "restructure/glob_match.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Reference {
  const char* subject;
  bool ignoreCase;
  bool prefix;
  int length = 0;

  // The class at p (after "["): 1 match, 0 no match, -1 malformed.
  static int Class(const char*& p, char c) {
    bool negate = false;
    if (*p == '^' || *p == '!') negate = true, ++p;
    bool found = false;
    while (*p != ']') {
      if (*p == '\0') return -1;
      char lo = *p++;
      if (lo == '\\' && *p) lo = *p++;
      char hi = lo;
      if (p[0] == '-' && p[1] && p[1] != ']' && p[1] != '[') {
        ++p;
        hi = *p++;
        if (hi == '\\' && *p) hi = *p++;
      }
      signed char a = static_cast<signed char>(lo), b = static_cast<signed char>(hi);
      if (a > b) std::swap(a, b);
      const auto v = static_cast<signed char>(c);
      if (v >= a && v <= b) found = true;
    }
    ++p;
    return found != negate ? 1 : 0;
  }

  bool Match(const char* p, const char* s) {
    if (*p == '*') {
      while (*p == '*') ++p;
      if (*p == '\0') {
        length = static_cast<int>(std::strlen(subject));
        return true;
      }
      for (const char* at = s;; ++at) {
        if (Match(p, at)) return true;
        if (*at == '\0') return false;
      }
    }
    if (*p == '\0') {
      if (!prefix && *s != '\0') return false;
      length = static_cast<int>(s - subject);
      return true;
    }
    if (*s == '\0') return false;
    if (*p == '?') return Match(p + 1, s + 1);
    if (*p == '[') {
      const char* q = p + 1;
      const int r = Class(q, *s);
      return r == 1 && Match(q, s + 1);
    }
    char want = *p++;
    if (want == '\\' && *p) want = *p++;
    const bool same =
        want == *s || (ignoreCase && std::toupper(static_cast<unsigned char>(want)) ==
                                         std::toupper(static_cast<unsigned char>(*s)));
    return same && Match(p, s + 1);
  }
};

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = rest.find('\0');
  std::string pattern = rest.substr(0, cut);
  std::string subject = cut == std::string::npos ? "" : rest.substr(cut + 1);
  subject = subject.substr(0, std::min<size_t>(std::strlen(subject.c_str()), 24));
  pattern = pattern.substr(0, 24);
  const bool ignoreCase = data[0] & 1;
  const bool prefix = data[0] & 2;
  gridwork::SSGlobRecord g{subject.c_str(), pattern.c_str(), ignoreCase, prefix, -1};
  const int got = gridwork::SSGlobStrCmp(nullptr, &g);
  Reference ref{subject.c_str(), ignoreCase, prefix};
  const bool want = ref.Match(pattern.c_str(), subject.c_str());
  Check(got == (want ? 1 : 0));
  if (got) Check(g.matchLength == ref.length && g.matchLength <= static_cast<int>(subject.size()));
  gridwork::hasGlobChars(nullptr, pattern.c_str());
  return 0;
}
