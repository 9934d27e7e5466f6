// Reader of a time of day. Hours run 0-23, or 1-12 with a morning or
// afternoon text (12 AM is midnight); minutes and seconds take two digits.
#include "time_parse.h"

#include <strings.h>

#include <cctype>

namespace host::texts {
namespace {

// Takes one to maxDigits digits and fails on a longer run instead of splitting it: with maxDigits
// 2, "123" stops at the 3 and returns false. The pointer moves even on failure, so ReadTime passes
// its own copy.
bool Digits(const char*& p, int maxDigits, int& value, int& count) {
  value = 0;
  count = 0;
  while (std::isdigit(static_cast<unsigned char>(*p)) && count < maxDigits) {
    value = value * 10 + (*p++ - '0');
    ++count;
  }
  return count > 0 && !std::isdigit(static_cast<unsigned char>(*p));
}

// The letter check keeps "AM" from matching the start of "AMX"; the pointer moves only on a match.
bool Suffix(const char*& p, const std::string& text) {
  if (text.empty() || strncasecmp(p, text.c_str(), text.size()) != 0) return false;
  if (std::isalpha(static_cast<unsigned char>(p[text.size()]))) return false;
  p += text.size();
  return true;
}

}  // namespace

bool ReadTime(const char*& p, const TimeSymbols& symbols, TimeOfDay& time) {
  const char* s = p;
  int hour, minute = 0, second = 0, n;
  if (!Digits(s, 2, hour, n)) return false;
  bool hasMinutes = false, hasSeconds = false;
  if (*s == symbols.separator) {
    ++s;
    if (!Digits(s, 2, minute, n) || n != 2) return false;
    hasMinutes = true;
    if (*s == symbols.separator) {
      ++s;
      if (!Digits(s, 2, second, n) || n != 2) return false;
      hasSeconds = true;
      // Decimal digits are skipped and do not reach the result.
      if (*s == symbols.decimal && std::isdigit(static_cast<unsigned char>(s[1]))) {
        ++s;
        while (std::isdigit(static_cast<unsigned char>(*s))) ++s;
      }
    }
  }
  // Blanks count as read only when a suffix follows; otherwise the pointer returns here.
  const char* afterDigits = s;
  while (*s == ' ' || *s == '\t') ++s;
  const bool am = Suffix(s, symbols.am);
  const bool pm = !am && Suffix(s, symbols.pm);
  if (am || pm) {
    if (hour < 1 || hour > 12) return false;
    // The remainder turns 12 into 0, so 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
    hour = hour % 12 + (pm ? 12 : 0);
  } else {
    if (!hasMinutes || hour > 23) return false;
    s = afterDigits;
  }
  if (minute > 59 || second > 59) return false;
  time = {hour, minute, second, (am || pm) ? (hasSeconds ? 3 : 1) : (hasSeconds ? 4 : 2)};
  p = s;
  return true;
}

}  // namespace host::texts
