// Scanning helpers shared by the reference parsers: letters, capped row
// digits, blanks and the ".." split. Internal to the parsers.
#pragma once

#include <cctype>
#include <cstdint>

#include "formula/compiler/ref_parse.h"
#include "formula/compiler/ref_types.h"
#include "formula/formula_links.h"

namespace gridwork::refscan {

// ASCII letters are letters in every locale and are told without a call.
inline bool IsAsciiLetter(char c) { return static_cast<unsigned>((c | 0x20) - 'a') < 26; }
inline bool IsLetter(char c) {
  return IsAsciiLetter(c) ||
         (static_cast<unsigned char>(c) >= 128 && std::isalpha(static_cast<unsigned char>(c)) != 0);
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline int LetterValue(char c) {
  return IsAsciiLetter(c) ? (c & ~0x20) - 'A' : std::toupper(static_cast<unsigned char>(c)) - 'A';
}

// One or two letters at p: the column (or sheet) number, or -1.
inline int ReadLetters(const char*& p) {
  if (!IsLetter(*p)) return -1;
  int value = LetterValue(*p++);
  if (IsLetter(*p)) value = (value + 1) * 26 + LetterValue(*p++);
  return value;
}

// Decimal digits at p (at most maxDigits when positive); the value, capped
// above 32,767 so that it stays out of range. Digits counts what was read.
inline int32_t ReadDigits(const char*& p, int* digits) {
  int32_t value = 0;
  *digits = 0;
  while (IsDigit(*p)) {
    if (value <= kRowWrap) value = value * 10 + (*p - '0');
    ++*digits;
    ++p;
  }
  return value;
}

inline void SkipBlanks(const char*& p) {
  while (*p == ' ') ++p;
}

// Where ".." starts within the first kMaxRangeSplit characters, or -1.
inline int FindDots(const char* text) {
  for (int i = 0; i < kMaxRangeSplit && text[i] && text[i + 1]; ++i) {
    if (text[i] == '.' && text[i + 1] == '.') return i;
  }
  return -1;
}

inline int16_t DefaultSheet(SSContext* ctx) { return ssCurrentCell(ctx).sheet; }

}  // namespace gridwork::refscan
