// Shift-JIS bytes into the bytes Java's modified UTF-8 accepts: every
// character carries its 16-bit Shift-JIS value in a three-byte sequence, and
// the text ends with the encoded zero character C0 80 before the zero byte.
#include "driver/ole_services.h"

namespace compdoc::driver {
namespace {

char* Put(char* d, unsigned v) {
  if (v >= 0x80 && v < 0x800) {
    *d++ = static_cast<char>(0xC0 | ((v >> 6) & 0x1F));
    *d++ = static_cast<char>(0x80 | (v & 0x3F));
    return d;
  }
  *d++ = static_cast<char>(0xE0 | (v >> 12));
  *d++ = static_cast<char>(0x80 | ((v >> 6) & 0x3F));
  *d++ = static_cast<char>(0x80 | (v & 0x3F));
  return d;
}

}  // namespace

void MBsjis2utf(const char* source, char* dest) {
  if (source == nullptr || dest == nullptr) return;
  const auto* s = reinterpret_cast<const unsigned char*>(source);
  char* d = dest;
  while (*s != 0) {
    unsigned b = *s;
    unsigned t = s[1];  // the zero byte at worst: never read past it
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
    if (b < 0x80) {
      *d++ = static_cast<char>(b);
      s += 1;
    } else if (lead && t >= 0x40 && t <= 0xFE) {
      d = Put(d, b * 256 + t);
      s += 2;
    } else if (b >= 0xA1 && b <= 0xDF) {
      // Half-width katakana is a character of one byte; the byte after it
      // starts the next character.
      d = Put(d, b);
      s += 1;
    } else {
      s += 1;  // not a character: dropped
    }
  }
  *d++ = static_cast<char>(0xC0);
  *d++ = static_cast<char>(0x80);
  *d = 0;
}

}  // namespace compdoc::driver
