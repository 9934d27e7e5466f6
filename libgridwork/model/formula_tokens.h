// Token types of a compiled formula, their stored sizes and precedences, and
// the payload layouts. Every token starts with an i16 type and an i16
// ordinal (its sequence number in the typed text, -1 for tokens the compiler
// adds); tokens are stored in 4-byte steps, so the end and marker tokens
// (2 bytes) take 4. Tokens sit at 4-byte offsets, so payloads with a double
// are read and written through TokLoad/TokStore, never by cast.
#pragma once

#include <cstdint>
#include <cstring>

namespace gridwork {

enum class SSTokenType : int16_t {
  kEnd = 0,
  kMarker = 1,  // end of the evaluated part
  kPlus = 2,
  kMinus = 3,
  kTimes = 4,
  kDivide = 5,
  kOpen = 6,
  kClose = 7,
  kNegate = 8,
  kNumber = 9,
  kCellRef = 10,
  kBlank = 11,
  kFunction = 12,
  kFrame = 13,  // call frame, arguments by value (synthetic)
  kSeparator = 14,
  kRange = 15,
  kEqual = 16,
  kGreater = 17,
  kGreaterEqual = 18,
  kLess = 19,
  kLessEqual = 20,
  kNotEqual = 21,
  kAnd = 22,
  kOr = 23,
  kNot = 24,
  kPower = 25,
  kComment = 26,  // i32 shared-string id
  kRangeName = 27,
  kTextAsWritten = 28,
  kXor = 29,
  kBadCell = 30,
  kBadRange = 31,
  kOmitted = 32,        // omitted argument (synthetic)
  kStringLiteral = 33,  // i32 shared-string id
  kConcat = 34,
  kRef = 35,
  kIfFrame = 36,   // call frame of IF (synthetic)
  kRefFrame = 37,  // call frame, arguments by reference (synthetic)
};

inline constexpr int kTokenTypes = 38;

inline constexpr int16_t ZtkSizes[kTokenTypes] = {
    2,  2,  4,  4, 4, 4,  4, 4,  4, 16,  // 0-9
    20, 4,  16, 4, 4, 28, 4, 4,  4, 4,   // 10-19
    4,  4,  4,  4, 4, 4,  8, 12, 8, 4,   // 20-29
    20, 28, 4,  8, 4, 20, 4, 4,          // 30-37
};

// Operator precedences by type; -1 for operands (and the synthetic tokens
// that stand in the operand stream).
inline constexpr int16_t ZtkPrecs[kTokenTypes] = {
    -1, -1, 8,  8,  9,  10, 2,  3,  12, -1,  // 0-9
    -1, -1, 13, -1, 4,  -1, 7,  7,  7,  7,   // 10-19
    7,  7,  5,  5,  11, 12, -1, -1, -1, 5,   // 20-29
    -1, -1, -1, -1, 8,  -1, -1, -1,          // 30-37
};

// Bytes a stored token of the type takes; 0 for an unknown type.
inline int TokenStep(int type) {
  if (type < 0 || type >= kTokenTypes) return 0;
  return (ZtkSizes[type] + 3) & ~3;
}

struct SSToken {
  int16_t type;
  int16_t ordinal;
};

struct SSNumberTok {
  SSToken head;
  int16_t precision;  // > 0 characters as written; <= 0 exponent form, -decimals
  int16_t reserved;
  double value;
};
static_assert(sizeof(SSNumberTok) == 16);

struct SSCellRefTok {
  SSToken head;
  int16_t column, row, sheet;  // offsets from the origin when relative
  int16_t columnAbs, rowAbs, sheetAbs;
  int16_t byRef;  // 1 or 2 where a function takes the cell itself
  int16_t reserved;
};
static_assert(sizeof(SSCellRefTok) == 20);

struct SSFunctionTok {
  SSToken head;
  int16_t row;       // Zbuiltins row (163 for a macro-language function)
  int16_t noParen;   // written without parentheses
  int16_t position;  // of the name in its function-table chain
  int16_t bucket;
  int32_t reserved;
};
static_assert(sizeof(SSFunctionTok) == 16);

struct SSRangeRefTok {
  SSToken head;
  int16_t words[12];  // two corners: column, row, sheet, their three absolute flags
};
static_assert(sizeof(SSRangeRefTok) == 28);

struct SSStringTok {  // comment, text as written, string literal
  SSToken head;
  int32_t stringId;
};
static_assert(sizeof(SSStringTok) == 8);

struct SSNameTok {
  SSToken head;
  int16_t byRef;
  int16_t reserved;
  int32_t nameId;
};
static_assert(sizeof(SSNameTok) == 12);

inline SSTokenType TokType(const SSToken* t) { return static_cast<SSTokenType>(t->type); }

template <class T>
T TokLoad(const void* at) {
  T out;
  std::memcpy(&out, at, sizeof(T));
  return out;
}

template <class T>
void TokStore(void* at, const T& value) {
  std::memcpy(at, &value, sizeof(T));
}

}  // namespace gridwork
