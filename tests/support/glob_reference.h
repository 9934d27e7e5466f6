// The glob matcher's reading by recursion: a star tries the rest of the
// pattern at every position from the current one on and the first success
// wins. Exponential in the stars, so only for short inputs: the oracle of
// the matcher's tests and fuzz target.
#pragma once

#include <cctype>
#include <cstring>
#include <utility>

namespace gwtest {

struct GlobReference {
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

}  // namespace gwtest
