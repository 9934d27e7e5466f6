// The fixed words of compiled macro code and the tables shared by the
// compiler (tools/moxc), the interpreter and the image checker of the tests:
// the operations (mox_opcodes.def), the numbered builtins (mox_builtins.def),
// the function kinds, the boxed constants and the name id.
// docs/formats/macro-module-image.md describes the image as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mox {

// Words of the code array that are no operation.
constexpr uint16_t kFirstWord = 0x0019;     // first word of every code array
constexpr uint16_t kEmptyEndWord = 0x0000;  // second word of an empty module's
constexpr uint16_t kEndWord = 0x0068;       // the last operation of a function
constexpr uint16_t kPadWord = 0x0069;       // from a function's end to the next entry
constexpr uint16_t kPrologueMark = 0x0074;  // second word of a prologue

// Function entries lie at multiples of this many bytes of the code array.
constexpr uint32_t kEntryAlign = 8;
// The six prologue words: kind, mark, parameters, 1000 + locals, the most
// operand stack entries the function needs, offset of its names in the
// local-name pool.
constexpr uint32_t kPrologueWords = 6;
constexpr uint16_t kLocalBase = 1000;

// Function kinds, by the last character of the name.
constexpr uint16_t kKindAt = 13;      // "@"
constexpr uint16_t kKindDollar = 14;  // "$"
constexpr uint16_t kKindUnder = 15;   // "_"
constexpr uint16_t kKindPlain = 17;   // any other

constexpr uint16_t KindOfName(std::string_view name) {
  if (name.empty()) return kKindPlain;
  switch (name.back()) {
    case '@':
      return kKindAt;
    case '$':
      return kKindDollar;
    case '_':
      return kKindUnder;
    default:
      return kKindPlain;
  }
}

constexpr bool IsFunctionKind(uint16_t kind) {
  return kind == kKindAt || kind == kKindDollar || kind == kKindUnder || kind == kKindPlain;
}

// Boxed values: a type byte and a zero byte, then the value.
constexpr uint8_t kBoxDouble = 0x01;   // 8 bytes at the next 4-byte boundary
constexpr uint8_t kBoxString = 0x02;   // the NUL-ended bytes at once, padded to 4
constexpr uint8_t kBoxList = 0x08;     // 32-bit count at byte 4, then pointers
constexpr uint8_t kBoxInteger = 0x13;  // (n << 2) | 3 at byte 4
// Integers a box holds: 30 bits, signed. Others are stored as doubles.
constexpr int32_t kBoxIntMin = -(1 << 29);
constexpr int32_t kBoxIntMax = (1 << 29) - 1;
constexpr uint32_t BoxIntWord(int32_t n) { return (static_cast<uint32_t>(n) << 2) | 3u; }
constexpr int32_t BoxIntValue(uint32_t word) { return static_cast<int32_t>(word) >> 2; }

// Inline integers of PUSHI: the operand is the value + 1.
constexpr int32_t kInlineMin = -1;
constexpr int32_t kInlineMax = 100;

// Tag word of the record-type list.
constexpr uint32_t kRecordTypesTag = 8;

// The result slot that drops a call's result.
constexpr uint16_t kDropResult = 0;

// The name id of a function or variable: FNV-1a over the upper-case name,
// folded to 10 bits. Equal names (in any letter case) have equal ids.
constexpr uint32_t NameId(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return (h ^ (h >> 10) ^ (h >> 20)) & 1023u;
}

enum class Op : uint16_t {
#define MOX_OP(code, name, operands, mnemonic) name = code,
#include "host/mox_opcodes.def"
#undef MOX_OP
};

struct OpInfo {
  uint16_t code;
  const char* name;
  const char* operands;  // one letter per operand word (mox_opcodes.def)
  const char* mnemonic;
};

constexpr OpInfo kOps[] = {
#define MOX_OP(code, name, operands, mnemonic) {code, #name, operands, mnemonic},
#include "host/mox_opcodes.def"
#undef MOX_OP
};

// The operation of a code word, or null.
constexpr const OpInfo* FindOp(uint16_t code) {
  for (const OpInfo& op : kOps)
    if (op.code == code) return &op;
  return nullptr;
}

constexpr size_t OperandCount(const OpInfo& op) {
  size_t n = 0;
  while (op.operands[n] != '\0') ++n;
  return n;
}

struct BuiltinInfo {
  int32_t number;
  const char* name;
  int32_t leastArgs;
  int32_t mostArgs;  // -1: any number
};

constexpr BuiltinInfo kBuiltins[] = {
#define MOX_BUILTIN(number, body, name, least, most, reach) {number, name, least, most},
#include "host/mox_builtins.def"
#undef MOX_BUILTIN
};

// Builtin numbers lie below this.
constexpr int32_t kBuiltinLimit = 1024;

}  // namespace mox
