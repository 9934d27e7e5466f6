// The mail frame codec. Grammar (docs/formats/mail-gateway.md):
//   frame = count:u32le value
//   value = 0x00 | 0x01 i32le | 0x02 n:u32le byte{n} | 0x03 n:u32le value{n}
#include "mail_wire.h"

#include <charconv>

namespace mailwire {
namespace {

// Turns values into bytes and back. Put writes a kind byte and then the content, recursing into
// arrays; Reader takes the same form apart, checking lengths against the bytes left. EncodeFrame
// puts the body's length in front, which the receiver reads with FrameLength before handing the
// body alone to Decode. The numbers of Value::Kind are the kind bytes themselves, so they must
// agree with the cases in Reader::Take.
void PutU32(std::string* out, uint32_t n) {
  for (int k = 0; k < 4; ++k) out->push_back(static_cast<char>((n >> (8 * k)) & 0xFF));
}

void Put(std::string* out, const Value& v) {
  out->push_back(static_cast<char>(v.kind));
  switch (v.kind) {
    case Value::Kind::kNull:
      break;
    case Value::Kind::kInt:
      // Negative numbers travel as two's complement: -2 becomes FE FF FF FF.
      PutU32(out, static_cast<uint32_t>(v.number));
      break;
    case Value::Kind::kText:
      PutU32(out, static_cast<uint32_t>(v.text.size()));
      out->append(v.text);
      break;
    case Value::Kind::kArray:
      PutU32(out, static_cast<uint32_t>(v.items.size()));
      for (const Value& item : v.items) Put(out, item);
      break;
  }
}

// Reads from a view it does not own, so the bytes must outlive it. at_ never passes the end, which
// keeps size() - at_ from wrapping below zero.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Sets *out only on success. The depth limit bounds the recursion, however the bytes are nested.
  bool Take(Value* out, int depth, std::string* reason) {
    if (depth > kMaxDepth) return Fail(reason, "arrays nested too deeply");
    uint8_t kind = 0;
    if (!Byte(&kind)) return Fail(reason, "value cut short");
    uint32_t n = 0;
    switch (kind) {
      case 0:
        *out = Value();
        return true;
      case 1:
        if (!U32(&n)) return Fail(reason, "integer cut short");
        *out = Value::Int(static_cast<int32_t>(n));
        return true;
      case 2:
        // U32 has already moved at_ past the count, so n is held against the content alone: a
        // count of 5 with 2 bytes left is refused.
        if (!U32(&n) || n > bytes_.size() - at_) return Fail(reason, "text cut short");
        *out = Value::Text(std::string(bytes_.substr(at_, n)));
        at_ += n;
        return true;
      case 3: {
        // Every element takes at least one byte, so a count past what is left is damage.
        if (!U32(&n) || n > bytes_.size() - at_) return Fail(reason, "array cut short");
        Value array = Value::Array();
        array.items.reserve(n);
        for (uint32_t k = 0; k < n; ++k) {
          Value item;
          if (!Take(&item, depth + 1, reason)) return false;
          array.items.push_back(std::move(item));
        }
        *out = std::move(array);
        return true;
      }
      default:
        return Fail(reason, "unknown value kind " + std::to_string(kind));
    }
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  static bool Fail(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
    return false;
  }
  bool Byte(uint8_t* b) {
    if (at_ >= bytes_.size()) return false;
    *b = static_cast<uint8_t>(bytes_[at_++]);
    return true;
  }
  bool U32(uint32_t* n) {
    if (bytes_.size() - at_ < 4) return false;
    *n = FrameLength(reinterpret_cast<const unsigned char*>(bytes_.data() + at_));
    at_ += 4;
    return true;
  }

  std::string_view bytes_;
  size_t at_ = 0;
};

const Value kNullValue;

}  // namespace

// A missing element reads as null instead of failing, so lookups can be chained. The reference to
// a found element lasts only while the array is unchanged.
const Value& Value::At(size_t i) const {
  return kind == Kind::kArray && i < items.size() ? items[i] : kNullValue;
}

std::string Value::AsText() const {
  if (kind == Kind::kText) return text;
  if (kind == Kind::kInt) return std::to_string(number);
  return "";
}

// from_chars takes the leading digits: "12abc" gives 12, while " 5", "+5" and a number too large
// for 32 bits give 0.
int32_t Value::AsInt() const {
  if (kind == Kind::kInt) return number;
  int32_t n = 0;  // a text that is no number reads 0, as a missing argument
  if (kind == Kind::kText) std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

std::string Encode(const Value& value) {
  std::string out;
  Put(&out, value);
  return out;
}

// The count leaves out its own four bytes: the integer 7 has a body of 5 bytes and a frame of 9.
std::string EncodeFrame(const Value& value) {
  const std::string body = Encode(value);
  std::string out;
  PutU32(&out, static_cast<uint32_t>(body.size()));
  return out + body;
}

// The bytes must hold exactly one value. It is built aside, so *out is untouched on failure.
bool Decode(std::string_view bytes, Value* out, std::string* reason) {
  if (bytes.size() > kMaxFrame) {
    if (reason) *reason = "frame too large";
    return false;
  }
  Reader r(bytes);
  Value v;
  if (!r.Take(&v, 0, reason)) return false;
  if (!r.AtEnd()) {
    if (reason) *reason = "bytes after the value";
    return false;
  }
  *out = std::move(v);
  return true;
}

// Lowest byte first: 2C 01 00 00 gives 300. Each byte is widened before its shift, so a high top
// byte does not overflow a signed int.
uint32_t FrameLength(const unsigned char header[4]) {
  return static_cast<uint32_t>(header[0]) | static_cast<uint32_t>(header[1]) << 8 |
         static_cast<uint32_t>(header[2]) << 16 | static_cast<uint32_t>(header[3]) << 24;
}

}  // namespace mailwire
