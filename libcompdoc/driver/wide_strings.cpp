// The 16-bit string services handed to filters: one byte per unit both ways
// (code page 1252 or the default, as the filters use them).
#include "driver/ole_services.h"

namespace compdoc::driver {

// Converts between byte strings and 16-bit strings unit by unit, without a code-page table: byte
// 0x80 becomes unit 0x0080. Counts leave out the closing zero, except in MultiByteToWideChar.
int sbstowcs(WCHAR16* dest, const char* source, int count) {
  if (source == nullptr) return 0;
  if (dest == nullptr) {
    int n = 0;
    while (source[n] != 0) ++n;
    return n;
  }
  int i = 0;
  for (; i < count; ++i) {
    // Through a signed char, byte 0xE9 would widen to 0xFFE9.
    dest[i] = static_cast<unsigned char>(source[i]);
    if (source[i] == 0) return i;
  }
  // Here count ran out before a zero, so dest has no terminator.
  return i;
}

int wcstosbs(char* dest, const WCHAR16* source, int count) {
  if (source == nullptr) return 0;
  if (dest == nullptr) return wcslen(source);
  int i = 0;
  for (; i < count; ++i) {
    // Units already converted stay in dest when this fails.
    if (source[i] >= 256) return -1;
    dest[i] = static_cast<char>(source[i]);
    if (source[i] == 0) return i;
  }
  return i;
}

int wcslen(const WCHAR16* text) {
  int n = 0;
  if (text != nullptr)
    while (text[n] != 0) ++n;
  return n;
}

WCHAR16* wcscpy(WCHAR16* dest, const WCHAR16* source) {
  int i = 0;
  // Copies the zero too, so dest needs wcslen(source) + 1 units.
  do {
    dest[i] = source[i];
  } while (source[i++] != 0);
  return dest;
}

int MultiByteToWideChar(unsigned codePage, unsigned long, const char* source, int sourceLength,
                        WCHAR16* dest, int destCount) {
  if (codePage != 0 && codePage != 1252) return 0;
  if (source == nullptr) return 0;
  if (destCount == 0) {
    // Measuring "abc" gives 4.
    if (sourceLength == -1) return sbstowcs(nullptr, source, 0) + 1;
    return sourceLength;
  }
  if (dest == nullptr) return 0;
  int limit = destCount;
  // A length of -1 leaves destCount as the only bound besides the zero.
  if (sourceLength >= 0 && sourceLength < limit) limit = sourceLength;
  int n = 0;
  for (; n < limit; ++n) {
    dest[n] = static_cast<unsigned char>(source[n]);
    if (source[n] == 0) return n + 1;  // the zero unit counts
  }
  return n;
}

}  // namespace compdoc::driver
