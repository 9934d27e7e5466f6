// The inset text of a macro value: a one-line text form that an embedded
// object keeps its description in (docs/formats/macro-inset-text.md).
//   value := "-"                          the null value
//          | "i" integer | "f" real       ("%.17g", so the double comes back)
//          | "s" count ":" bytes          a string of count bytes
//          | "b" count ":" hex-digits     a binary value (two digits a byte)
//          | "e" | "n"                    the sheet's error and not-available
//          | "a" count "(" value* ")"     an array of count elements
// Texts carry their length, so no byte needs escaping; the file writer's
// 7-bit escaping takes care of bytes a line cannot hold. A malformed or
// truncated text reads as no value.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "host/macro_values.h"
#include "host/memory.h"

namespace {

constexpr int kMaxDepth = 64;

void Append(MoxData value, std::string* out, int depth) {
  if (value == 0 || depth > kMaxDepth) {
    *out += '-';
  } else if (WqIsArray(value)) {
    const int32_t n = WqArraySize(value);
    *out += "a" + std::to_string(n) + "(";
    for (int32_t i = 0; i < n; ++i) Append(WqArrayElement(value, i), out, depth + 1);
    *out += ')';
  } else if (WqIsInt(value)) {
    *out += "i" + std::to_string(WqIntFromDataPtr(value));
  } else if (WqIsFloat(value)) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "f%.17g", WqFloatFromDataPtr(value));
    *out += buf;
  } else if (WqSSIsError(value)) {
    *out += 'e';
  } else if (WqSSIsNa(value)) {
    *out += 'n';
  } else if (WqIsString(value) || WqIsBinary(value)) {
    const int32_t n = WqDataLength(value);
    const char* bytes = WqStrPtrFromDataPtr(value);
    const bool binary = !WqIsString(value);
    *out += (binary ? "b" : "s") + std::to_string(n) + ":";
    static const char kDigits[] = "0123456789ABCDEF";
    for (int32_t i = 0; i < n; ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (binary) {
        *out += kDigits[c >> 4];
        *out += kDigits[c & 15];
      } else {
        *out += static_cast<char>(c);
      }
    }
  } else {
    *out += '-';
  }
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // The value at the position; ok() is false after a malformed text.
  MoxData Value(int depth) {
    if (at_ >= text_.size() || depth > kMaxDepth) return Fail();
    const char kind = text_[at_++];
    switch (kind) {
      case '-':
        return 0;
      case 'e':
        return WqSSMakeErrorData();
      case 'n':
        return WqSSMakeNaData();
      case 'i': {
        long long v = 0;
        if (!Number(&v) || v < INT32_MIN || v > INT32_MAX) return Fail();
        return WqMakeIntData(static_cast<int32_t>(v));
      }
      case 'f': {
        const std::string rest(text_.substr(at_, 40));
        char* end = nullptr;
        const double v = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) return Fail();
        at_ += static_cast<size_t>(end - rest.c_str());
        return WqMakeFloatData(v);
      }
      case 's':
      case 'b': {
        long long n = 0;
        if (!Number(&n) || n < 0 || at_ >= text_.size() || text_[at_] != ':') return Fail();
        ++at_;
        const size_t bytes = static_cast<size_t>(n) * (kind == 'b' ? 2 : 1);
        if (bytes > text_.size() - at_) return Fail();
        std::string data;
        if (kind == 's') {
          data.assign(text_.substr(at_, bytes));
        } else {
          for (size_t i = 0; i < bytes; i += 2) {
            const int hi = Digit(text_[at_ + i]), lo = Digit(text_[at_ + i + 1]);
            if (hi < 0 || lo < 0) return Fail();
            data += static_cast<char>(hi << 4 | lo);
          }
        }
        at_ += bytes;
        const auto length = static_cast<int32_t>(data.size());
        return kind == 's' ? WqMakeStrData(length, data.data())
                           : WqMakeBinaryData(length, data.data());
      }
      case 'a': {
        long long n = 0;
        if (!Number(&n) || n < 0 || n > static_cast<long long>(text_.size()) ||
            at_ >= text_.size() || text_[at_] != '(')
          return Fail();
        ++at_;
        MoxData array = WqMakeArray(static_cast<int32_t>(n));
        for (long long i = 0; i < n && ok_; ++i) {
          const MoxData element = Value(depth + 1);
          if (element != 0) array = WqWriteArray(array, static_cast<int32_t>(i), element);
        }
        if (!ok_ || at_ >= text_.size() || text_[at_] != ')') {
          WqFreeData(array);
          return Fail();
        }
        ++at_;
        return array;
      }
      default:
        return Fail();
    }
  }

  bool ok() const { return ok_ && at_ == text_.size(); }

 private:
  MoxData Fail() {
    ok_ = false;
    return 0;
  }
  bool Number(long long* v) {
    size_t i = at_;
    bool negative = false;
    if (i < text_.size() && text_[i] == '-') {
      negative = true;
      ++i;
    }
    const size_t digits = i;
    long long n = 0;
    while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9' && i - digits < 12)
      n = n * 10 + (text_[i++] - '0');
    if (i == digits) return false;
    at_ = i;
    *v = negative ? -n : n;
    return true;
  }
  static int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

  std::string_view text_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

extern "C" {

HOST_API char* WqMoxDataToInsetStr(MoxData value) {
  std::string text;
  if (value != 0) Append(value, &text, 0);
  auto* out = static_cast<char*>(THIMalloc(text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

HOST_API MoxData WqInsetStrToMoxData(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  Parser p(text);
  const MoxData value = p.Value(0);
  if (!p.ok()) {
    WqFreeData(value);
    return 0;
  }
  return value;
}

}  // extern "C"
