// The text scanners of the date library: digits, English month
// abbreviations and the morning and afternoon marks.
#include <cstdint>

#include "formula/addin_dates.h"
#include "runtime/string_compare.h"

namespace {

// Turns short texts into numbers by matching them whole, with a result of its own for text that
// does not match.
constexpr const char* kMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                     "jul", "aug", "sep", "oct", "nov", "dec"};

}  // namespace

int32_t nscan(const char* text) {
  int64_t value = 0;
  for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return -1;
    value = value * 10 + (*c - '0');
    // Checking after each digit keeps the 64-bit value from overflowing, however long the text is.
    if (value > INT32_MAX) return -1;
  }
  return static_cast<int32_t>(value);
}

int32_t mscan(const char* text) {
  // The full text must match, so "january" gives 0 while "jan" gives 1.
  for (int m = 0; text != nullptr && m < 12; ++m)
    if (Astrcmp(text, kMonths[m]) == 0) return m + 1;
  return 0;
}

int32_t pscan(const char* text) {
  if (text == nullptr) return 0;
  if (Astrcmp(text, "am") == 0 || Astrcmp(text, "a") == 0) return 1;
  if (Astrcmp(text, "pm") == 0 || Astrcmp(text, "p") == 0) return 2;
  return 0;
}
