// The frames between the mail modules' channel and the gateway stand-in
// (docs/formats/mail-gateway.md): a 32-bit little-endian byte count and one
// value, a tree of nulls, integers, texts and arrays. The codec is shared by
// the host and tools/omgateway and knows nothing of either side; decoding
// outside bytes is bounded (sizes, depth) and never reads past its input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mailwire {

inline constexpr uint32_t kMaxFrame = 16u << 20;  // bytes of one frame's value
inline constexpr int kMaxDepth = 16;              // arrays inside arrays

struct Value {
  enum class Kind : uint8_t { kNull = 0, kInt = 1, kText = 2, kArray = 3 };
  Kind kind = Kind::kNull;
  int32_t number = 0;
  std::string text;
  std::vector<Value> items;

  static Value Int(int32_t n) {
    Value v;
    v.kind = Kind::kInt;
    v.number = n;
    return v;
  }
  static Value Text(std::string s) {
    Value v;
    v.kind = Kind::kText;
    v.text = std::move(s);
    return v;
  }
  static Value Array(std::vector<Value> items = {}) {
    Value v;
    v.kind = Kind::kArray;
    v.items = std::move(items);
    return v;
  }
  bool IsNull() const { return kind == Kind::kNull; }
  // The element at i, null past the end or for a value that is no array.
  const Value& At(size_t i) const;
  // The text of a text, the digits of an integer, "" otherwise.
  std::string AsText() const;
  int32_t AsInt() const;
};

// The value's bytes, without the frame's count.
std::string Encode(const Value& value);
// The frame: the count, then the value's bytes.
std::string EncodeFrame(const Value& value);
// The value of exactly these bytes; false with the reason for bytes that are
// cut short, too deep, too large or followed by more.
[[nodiscard]] bool Decode(std::string_view bytes, Value* out, std::string* reason);
// The count at the head of a frame.
uint32_t FrameLength(const unsigned char header[4]);

}  // namespace mailwire
