// Glob matching. The pattern is read one token at a time (a star, "?", a
// class, an escaped or plain character); a token other than a star matches
// exactly one subject character, so after a mismatch only the last star
// needs to take one more character: earlier stars taking more could only
// put the last one further on, where it has already failed.
#include "functions/glob_match.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace gridwork {
namespace {

enum class Step { kMatch, kMismatch, kMalformed };

bool SameChar(char a, char b, bool ignoreCase) {
  if (a == b) return true;
  return ignoreCase &&
         std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// The class at p (just after its "["), tested against c; *next is set past
// the closing "]".
Step MatchClass(const char* p, char c, const char** next) {
  bool negate = false;
  if (*p == '^' || *p == '!') {
    negate = true;
    ++p;
  }
  bool found = false;
  const auto value = static_cast<signed char>(c);
  while (*p != ']') {
    if (*p == '\0') return Step::kMalformed;
    char low = *p++;
    if (low == '\\' && *p != '\0') low = *p++;
    char high = low;
    // "x-y" is a range; a "-" before "[" or "]" stands for itself.
    if (p[0] == '-' && p[1] != '\0' && p[1] != ']' && p[1] != '[') {
      ++p;
      high = *p++;
      if (high == '\\' && *p != '\0') high = *p++;
    }
    auto lo = static_cast<signed char>(low);
    auto hi = static_cast<signed char>(high);
    if (lo > hi) std::swap(lo, hi);
    if (value >= lo && value <= hi) found = true;
  }
  *next = p + 1;
  return found != negate ? Step::kMatch : Step::kMismatch;
}

// One pattern token other than a star against the subject character c.
Step MatchToken(const char* p, char c, bool ignoreCase, const char** next) {
  switch (*p) {
    case '?':
      *next = p + 1;
      return Step::kMatch;
    case '[':
      return MatchClass(p + 1, c, next);
    case '\\':
      if (p[1] != '\0') {
        *next = p + 2;
        return SameChar(p[1], c, ignoreCase) ? Step::kMatch : Step::kMismatch;
      }
      break;  // a lone backslash at the end stands for itself
    default:
      break;
  }
  *next = p + 1;
  return SameChar(*p, c, ignoreCase) ? Step::kMatch : Step::kMismatch;
}

}  // namespace

int SSGlobStrCmp(SSContext*, SSGlobRecord* record) {
  const char* subject = record->subject ? record->subject : "";
  const char* p = record->pattern ? record->pattern : "";
  const bool ignoreCase = record->ignoreCase != 0;
  const bool prefix = record->prefix != 0;
  const char* s = subject;
  const char* starPattern = nullptr;  // the pattern after the last star
  const char* starSubject = nullptr;  // where that star's run ends now
  record->matchLength = 0;
  for (;;) {
    if (*p == '*') {
      while (*p == '*') ++p;
      if (*p == '\0') {  // a trailing star takes the rest
        record->matchLength = static_cast<int32_t>(std::strlen(subject));
        return 1;
      }
      starPattern = p;
      starSubject = s;
      continue;
    }
    if (*p == '\0') {
      if (prefix || *s == '\0') {
        record->matchLength = static_cast<int32_t>(s - subject);
        return 1;
      }
    } else if (*s != '\0') {
      const char* next = nullptr;
      const Step step = MatchToken(p, *s, ignoreCase, &next);
      if (step == Step::kMalformed) return 0;
      if (step == Step::kMatch) {
        p = next;
        ++s;
        continue;
      }
    }
    if (starPattern == nullptr || *starSubject == '\0') return 0;
    s = ++starSubject;
    p = starPattern;
  }
}

int hasGlobChars(SSContext*, const char* text) {
  if (text == nullptr) return 0;
  bool open = false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '*' || *p == '?') return 1;
    if (*p == '\\' && p[1] != '\0') return 1;
    if (*p == '[') open = true;
    if (*p == ']' && open) return 1;
  }
  return 0;
}

}  // namespace gridwork
