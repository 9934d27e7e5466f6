// Arc angles, scanning, byte order and the PPM header. See importer_helpers.h.
#include "graphics/importer_helpers.h"

#include <utility>

namespace slideconv {

// Converts arc angles and gives the picture readers stateless routines for words, hex digits, byte
// order and the PPM header. The scanners return a pointer into the caller's text, or null at its
// end; the byte routines work directly on the caller's buffer.
void CvtAngles(int* start, int* end) {
  auto inCircle = [](int a) { return a < 0 ? a + 360 : a >= 360 ? a - 360 : a; };
  // Corrects a single turn, so -360 to 719 lands in 0 to 359.
  const int s0 = inCircle(*start), e0 = inCircle(*end);
  const int c = e0 > 90 ? 450 - e0 : 90 - e0;
  // Reversing direction swaps the ends: 0 to 90 gives c = 0 and s = 90, hence 0 to 900. Equal ends
  // become a full turn.
  const int s = s0 > 90 ? 450 - s0 : 90 - s0;
  *start = c * 10;
  *end = c < s ? s * 10 : (s + 360) * 10;
}

int Hexit(int c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

const char* SkipWhite(const char* s) {
  while (*s == ' ' || *s == '\t') ++s;
  return *s ? s : nullptr;
}

const char* SkipTillWhite(const char* s) {
  while (*s && *s != ' ' && *s != '\t' && *s != '\n') ++s;
  // A last word with nothing after it gives null.
  return *s ? s : nullptr;
}

const char* WQNextWord(const char* s) {
  while (*s && *s != ' ' && *s != '\t') ++s;
  while (*s == ' ' || *s == '\t') ++s;
  return *s ? s : nullptr;
}

void Swapshort(std::uint8_t* b, int length) {
  for (int i = 0; i + 1 < length; i += 2) std::swap(b[i], b[i + 1]);
}

void Swaplong(std::uint8_t* b, int length) {
  // One to three leftover bytes stay unswapped.
  for (int i = 0; i + 3 < length; i += 4) {
    std::swap(b[i], b[i + 3]);
    std::swap(b[i + 1], b[i + 2]);
  }
}

unsigned long memToVal(const std::uint8_t* bytes, int n) {
  unsigned long v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | bytes[i];
  return v;
}

void valToMem(unsigned long value, std::uint8_t* buffer, int n) {
  for (int i = n - 1; i >= 0; --i, value >>= 8) buffer[i] = static_cast<std::uint8_t>(value & 0xFF);
}

void ppm_writeppminit(std::FILE* stream, int width, int height) {
  std::fprintf(stream, "%c%c\n%d %d\n%d\n", 'P', '6', width, height, 255);
}

}  // namespace slideconv
