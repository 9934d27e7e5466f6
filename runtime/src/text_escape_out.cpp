// The 7-bit escaper of 8-bit and 16-bit text.
//
// Output never exceeds count - 1 characters plus the terminator, and a pass
// stops at the first escape or character that does not fit whole.
//
// 16-bit characters 128..255 use the two-letter escape. Characters above 255
// use the older three-character form, which readers take back as the whole
// 16-bit value, so that no character loses its high byte; the only exceptions
// are U+F800..U+FBFF, whose first character would be a caret (read as "^^"),
// and which keep the two-letter escape of their low byte.
#include <cstddef>
#include <cstring>

#include "escape_alphabet.h"
#include "runtime/text_escape.h"

namespace wqrt {
namespace {

using namespace escape;

// Appends to a bounded output; Put fails (writing nothing) when the piece does not fit.
class Out {
 public:
  Out(char* out, int count) : out_(out), limit_(count > 0 ? size_t(count) - 1 : 0) {}
  bool Put(const unsigned char* piece, size_t n) {
    if (n > limit_ - len_) return false;
    std::memcpy(out_ + len_, piece, n);
    len_ += n;
    return true;
  }
  bool Byte(unsigned value) {
    unsigned char piece[3] = {kCaret, static_cast<unsigned char>(kFirstLetter + (value >> 4 & 0xF)),
                              static_cast<unsigned char>(kFirstLetter + (value & 0xF))};
    return Put(piece, 3);
  }
  bool Caret() {
    const unsigned char piece[2] = {kCaret, kCaret};
    return Put(piece, 2);
  }
  bool Plain(unsigned char c) { return Put(&c, 1); }
  int Finish() {
    out_[len_] = '\0';
    return static_cast<int>(len_);
  }

 private:
  char* out_;
  size_t limit_;
  size_t len_ = 0;
};

unsigned char OldChar(unsigned bits) {
  unsigned char c = static_cast<unsigned char>(kOldLow + bits);
  return c == '"' ? kOldQuoteStandIn : c;
}

bool PutWide(Out& out, unsigned value) {
  const unsigned char first = static_cast<unsigned char>(kOldLow + (value >> 10));
  if (value <= 0xFF || first == kCaret) return out.Byte(value & 0xFF);
  const unsigned char piece[4] = {kCaret, OldChar(value >> 10), OldChar(value >> 5 & 0x1F),
                                  OldChar(value & 0x1F)};
  return out.Put(piece, 4);
}

// Escapes at most `len` bytes of text (stopping at a 0 byte).
int EscapeBytes(const unsigned char* text, size_t len, char* out, int count, bool escaped,
                bool escapeNewlines) {
  if (out == nullptr || count <= 0) return 0;
  Out o(out, count);
  for (size_t i = 0; text != nullptr && i < len && text[i] != 0; ++i) {
    const unsigned char c = text[i];
    bool fits;
    if (!escaped)
      fits = o.Plain(c);
    else if (c >= 128 || (c < 32 && (c != '\n' || escapeNewlines)))
      fits = o.Byte(c);
    else if (c == kCaret)
      fits = o.Caret();
    else
      fits = o.Plain(c);
    if (!fits) break;
  }
  return o.Finish();
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int WqNormalizeOut(const char* text, char* out, int count, const AFileInfo* info,
                          int escapeNewlines) {
  return wqrt::EscapeBytes(reinterpret_cast<const unsigned char*>(text), SIZE_MAX, out, count,
                           wqrt::escape::Escaped(info), escapeNewlines != 0);
}

RT_API int NormalizeOut(const char* text, char* out, int count, const AFileInfo* info) {
  return WqNormalizeOut(text, out, count, info, 0);
}

RT_API int FileNormalizeOut(const char* line, char* out, int count, const AFileInfo* info,
                            int escapeNewlines) {
  if (out == nullptr || count <= 0) return 0;
  size_t len = line != nullptr ? std::strlen(line) : 0;
  const bool newline = len > 0 && line[len - 1] == '\n';
  if (newline) --len;
  int n = wqrt::EscapeBytes(reinterpret_cast<const unsigned char*>(line), len, out, count,
                            wqrt::escape::Escaped(info), escapeNewlines != 0);
  if (newline) {
    out[n++] = '\n';
    out[n] = '\0';
  }
  return n;
}

RT_API int NormalizeOut16(const uint16_t* chars, char* out, int count, const AFileInfo* info) {
  if (out == nullptr || count <= 0) return 0;
  const bool escaped = wqrt::escape::Escaped(info);
  wqrt::Out o(out, count);
  for (size_t i = 0; chars != nullptr && chars[i] != 0; ++i) {
    const unsigned c = chars[i];
    bool fits;
    if (!escaped)
      fits = o.Plain(static_cast<unsigned char>(c & 0xFF));
    else if (c >= 128 || (c < 32 && c != '\n'))
      fits = wqrt::PutWide(o, c);
    else if (c == wqrt::escape::kCaret)
      fits = o.Caret();
    else
      fits = o.Plain(static_cast<unsigned char>(c));
    if (!fits) break;
  }
  return o.Finish();
}

}  // extern "C"
