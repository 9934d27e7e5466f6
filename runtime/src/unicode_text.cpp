// The two multibyte helpers that do real work: ASCII look-alikes of Unicode
// punctuation, and modified UTF-8 to 16-bit big-endian codes.
//
// The UTF-8 walk ends at the pair 0xC0 0x80 (the encoded terminator) and, so
// that it never runs past its input, also at a 0 byte; three-byte characters
// whose second byte is 0x80 (U+2000 to U+203F among them) are converted like
// any other.
#include <cstdlib>
#include <cstring>

#include "runtime/mb_strings.h"

namespace wqrt {
namespace {

struct LookAlike {
  int code;
  const char* text;
  int kind;  // 1 mapped, 2 bullet
};

constexpr LookAlike kLookAlikes[] = {
    {710, "^", 1},   {732, "~", 1},  {8211, "-", 1},   {8212, "--", 1}, {8213, "~", 1},
    {8216, "`", 1},  {8217, "'", 1}, {8218, ",", 1},   {8220, "``", 1}, {8221, "''", 1},
    {8222, ",,", 1}, {8226, ".", 2}, {8230, "...", 1}, {8249, "<", 1},  {8250, ">", 1},
};

constexpr unsigned char kEndLead = 0xC0;
constexpr unsigned char kEndTrail = 0x80;

}  // namespace
}  // namespace wqrt

extern "C" {

RT_API int MBunicode2wq(int code, char** text, int* kind, int* length) {
  const char* lookAlike = "?";
  int k = 0;
  for (const auto& l : wqrt::kLookAlikes)
    if (l.code == code) {
      lookAlike = l.text;
      k = l.kind;
      break;
    }
  if (text != nullptr) {
    *text = static_cast<char*>(std::malloc(4));
    if (*text != nullptr) std::strcpy(*text, lookAlike);
  }
  if (kind != nullptr) *kind = k;
  if (length != nullptr) *length = static_cast<int>(std::strlen(lookAlike));
  return 0;
}

RT_API int MButf2sjis(const char* source, char* dest) {
  if (source == nullptr || dest == nullptr) return 0;
  const auto* in = reinterpret_cast<const unsigned char*>(source);
  auto* out = reinterpret_cast<unsigned char*>(dest);
  size_t i = 1, n = 0;
  while (in[i] != 0 && !(in[i] == wqrt::kEndLead && in[i + 1] == wqrt::kEndTrail)) {
    const unsigned char b = in[i];
    if (b < 0x80) {
      out[n++] = b;
      i += 1;
    } else if (b <= 0xDF) {
      i += 1;  // two-byte sequences are dropped byte by byte
    } else {
      if (in[i + 1] == 0 || in[i + 2] == 0) break;
      const unsigned code = (b - 0xE0u) << 12 | (in[i + 1] - 0x80u) << 6 | (in[i + 2] - 0x80u);
      out[n++] = static_cast<unsigned char>(code >> 8 & 0xFF);
      out[n++] = static_cast<unsigned char>(code & 0xFF);
      i += 3;
    }
  }
  out[n] = 0;
  return 0;
}

}  // extern "C"
