// The 7-bit unescaper into 8-bit and 16-bit text.
//
// Reads until the end of the text or until count - 1 results. "^^" gives a
// caret; "^" and two letters 'a'..'p' a byte; "^" and three characters of
// 32..96 (the first not such a letter) the older escape, whose value the 8-bit
// reader keeps as its low 8 bits with bit 7 set and the 16-bit reader whole;
// any other caret stays a caret. The input is only read, never past its end.
#include <cstddef>
#include <cstdint>

#include "escape_alphabet.h"
#include "runtime/text_escape.h"

namespace wqrt {
namespace {

using namespace escape;

template <typename T, typename OldToResult>
int Unescape(const char* text, T* out, int count, bool escaped, OldToResult oldToResult) {
  if (out == nullptr || count <= 0) return 0;
  const auto* in = reinterpret_cast<const unsigned char*>(text);
  const size_t limit = size_t(count) - 1;
  size_t n = 0;
  for (size_t i = 0; in != nullptr && in[i] != 0 && n < limit;) {
    const unsigned char c = in[i];
    if (!escaped || c != kCaret) {
      out[n++] = static_cast<T>(c);
      i += 1;
      continue;
    }
    const unsigned char c1 = in[i + 1];
    if (c1 == kCaret) {
      out[n++] = static_cast<T>(kCaret);
      i += 2;
    } else if (IsNibbleLetter(c1) && IsNibbleLetter(in[i + 2])) {
      out[n++] = static_cast<T>((c1 - kFirstLetter) << 4 | (in[i + 2] - kFirstLetter));
      i += 3;
    } else if (!IsNibbleLetter(c1) && IsOldChar(c1) && IsOldChar(in[i + 2]) &&
               IsOldChar(in[i + 3])) {
      const unsigned value = OldValue(c1) << 10 | OldValue(in[i + 2]) << 5 | OldValue(in[i + 3]);
      out[n++] = oldToResult(value);
      i += 4;
    } else {
      out[n++] = static_cast<T>(kCaret);
      i += 1;
    }
  }
  out[n] = 0;
  return static_cast<int>(n);
}

bool Escaped16(const AFileInfo* info) {
  if (info == nullptr) return false;
  if (reinterpret_cast<uintptr_t>(info) == 1) return true;
  return info->encoding7bit != 0;
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int NormalizeIn(const char* text, char* out, int count, const AFileInfo* info) {
  return wqrt::Unescape(text, out, count, wqrt::escape::Escaped(info), [](unsigned value) {
    return static_cast<char>(static_cast<unsigned char>((value & 0xFF) | 0x80));
  });
}

RT_API int NormalizeIn16(const char* text, uint16_t* out, int count, const AFileInfo* info) {
  return wqrt::Unescape(text, out, count, wqrt::Escaped16(info),
                        [](unsigned value) { return static_cast<uint16_t>(value); });
}

}  // extern "C"
