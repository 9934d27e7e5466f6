// Token types of a compiled formula and their stored sizes. Every token
// starts with an i16 type and an i16 ordinal; tokens are stored in 4-byte
// steps, so the end and marker tokens (2 bytes) take 4.
#pragma once

#include <cstdint>

namespace gridwork {

enum class SSTokenType : int16_t {
  kEnd = 0,
  kMarker = 1,  // end of the evaluated part
  kNumber = 9,
  kCellRef = 10,
  kFunction = 12,
  kRange = 15,
  kComment = 26,  // i32 shared-string id
  kRangeName = 27,
  kTextAsWritten = 28,
  kStringLiteral = 33,  // i32 shared-string id
};

inline constexpr int kTokenTypes = 38;

inline constexpr int16_t ZtkSizes[kTokenTypes] = {
    2, 2, 4, 4, 4, 4, 4, 4, 4, 16,   // 0-9
    20, 4, 16, 4, 4, 28, 4, 4, 4, 4,  // 10-19
    4, 4, 4, 4, 4, 4, 8, 12, 8, 4,    // 20-29
    20, 28, 4, 8, 4, 20, 4, 4,        // 30-37
};

// Bytes a stored token of the type takes; 0 for an unknown type.
inline int TokenStep(int type) {
  if (type < 0 || type >= kTokenTypes) return 0;
  return (ZtkSizes[type] + 3) & ~3;
}

}  // namespace gridwork
