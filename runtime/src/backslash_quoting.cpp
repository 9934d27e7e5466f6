// Backslash quoting of 8-bit and 16-bit strings for quoted values: a backslash
// and a double quote get a backslash before them, a newline becomes "\n".
// Decoding is in place and only ever shortens the string.
#include <cstddef>
#include <cstdint>

#include "runtime/text_escape.h"

namespace wqrt {
namespace {

template <typename T>
void Encode(T* out, const T* text) {
  if (out == nullptr) return;
  size_t n = 0;
  for (size_t i = 0; text != nullptr && text[i] != 0; ++i) {
    const T c = text[i];
    if (c == T('\\') || c == T('"')) {
      out[n++] = T('\\');
      out[n++] = c;
    } else if (c == T('\n')) {
      out[n++] = T('\\');
      out[n++] = T('n');
    } else {
      out[n++] = c;
    }
  }
  out[n] = 0;
}

template <typename T>
void Decode(T* text) {
  if (text == nullptr) return;
  size_t w = 0;
  for (size_t r = 0; text[r] != 0; ++r) {
    if (text[r] != T('\\')) {
      text[w++] = text[r];
    } else if (text[r + 1] == 0) {
      break;  // a backslash at the very end is dropped
    } else {
      ++r;
      text[w++] = text[r] == T('n') ? T('\n') : text[r];
    }
  }
  text[w] = 0;
}

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int encodeMBText(char* out, const char* text) {
  wqrt::Encode(out, text);
  return 0;
}

RT_API int decodeMBText(char* text) {
  wqrt::Decode(text);
  return 0;
}

RT_API int encodeWText(uint16_t* out, const uint16_t* chars) {
  wqrt::Encode(out, chars);
  return 0;
}

RT_API int decodeWText(uint16_t* chars) {
  wqrt::Decode(chars);
  return 0;
}

}  // extern "C"
