// The alphabet of the 7-bit text escapes, shared by the escaper and unescaper.
//   current:  '^' <letter of high nibble> <letter of low nibble>, letters 'a'..'p'
//   caret:    "^^"
//   older:    '^' c1 c2 c3, each 32..96 ('`' stands for '"'),
//             value (c1 - 32) << 10 | (c2 - 32) << 5 | (c3 - 32)
#pragma once

#include <cstdint>

#include "runtime/file_header.h"

namespace wqrt::escape {

constexpr unsigned char kCaret = '^';
constexpr unsigned char kFirstLetter = 'a';
constexpr unsigned char kLastLetter = 'p';
constexpr unsigned char kOldLow = 32;
constexpr unsigned char kOldHigh = 96;
constexpr unsigned char kOldQuoteStandIn = '`';

inline bool IsNibbleLetter(unsigned char c) { return c >= kFirstLetter && c <= kLastLetter; }
inline bool IsOldChar(unsigned char c) { return c >= kOldLow && c <= kOldHigh; }
inline unsigned OldValue(unsigned char c) { return (c == kOldQuoteStandIn ? '"' : c) - kOldLow; }

// A null record means escaped for the 8-bit functions.
inline bool Escaped(const AFileInfo* info) { return info == nullptr || info->encoding7bit != 0; }

}  // namespace wqrt::escape
