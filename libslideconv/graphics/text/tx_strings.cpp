// TX strings. See tx_strings.h. Latin-1 bytes stay below 0x100 whichever way they are widened.
#include "graphics/text/tx_strings.h"

#include "graphics/model_alloc.h"

namespace slideconv {

// Converts, compares, copies and joins 0-terminated 16-bit strings. The caller provides room in
// dst for the characters and the terminator. The counted copies write n + 1 units and do not stop
// at a 0 in the source.
int gStrToTXStr(const char* s, TXStr* dst, int n) {
  // Through unsigned char, byte 0xE9 becomes 233 instead of being sign-extended.
  for (int i = 0; i < n; ++i) dst[i] = static_cast<unsigned char>(s[i]);
  dst[n > 0 ? n : 0] = 0;
  return n;
}

int gTxStrToStr(const TXStr* s, char* dst, int n) {
  for (int i = 0; i < n; ++i) dst[i] = static_cast<char>(s[i] & 0xFF);
  dst[n > 0 ? n : 0] = '\0';
  return n;
}

TXStr* tx_ch(TXStr* dst, const char* s) {
  int i = 0;
  for (; s[i]; ++i) dst[i] = static_cast<unsigned char>(s[i]);
  dst[i] = 0;
  return dst;
}

int tx_strlen(const TXStr* s) { return model::txLength(s); }

// The result is the difference of the first unequal characters, -2 for "ab" against "ad".
int tx_strcmp(const TXStr* a, const TXStr* b) {
  if (a == b) return 0;
  for (;; ++a, ++b)
    if (*a != *b || *a == 0) return static_cast<int>(*a) - static_cast<int>(*b);
}

int tx_strncmp(const TXStr* a, const TXStr* b, int n) {
  if (a == b) return 0;
  for (int i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
    if (a[i] == 0) return 0;
  }
  return 0;
}

// Answers 1 for equal, unlike the comparisons above, and does not stop at a terminator, so both
// sides need n readable characters.
int tx_strneq(const void*, const TXStr* a, const TXStr* b, int n) {
  for (int i = 0; i < n; ++i)
    if (a[i] != b[i]) return 0;
  return 1;
}

TXStr* tx_strcpy(TXStr* dst, const TXStr* src) {
  int i = 0;
  for (; src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

TXStr* tx_strcat(TXStr* dst, const TXStr* src) {
  // The copy starts on dst's old terminator and overwrites it.
  tx_strcpy(dst + tx_strlen(dst), src);
  return dst;
}

TXStr* tx_strncpy(TXStr* dst, const TXStr* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = src[i];
  dst[n > 0 ? n : 0] = 0;
  return dst;
}

TXStr* tx_strncat(TXStr* dst, const TXStr* src, int n) {
  tx_strncpy(dst + tx_strlen(dst), src, n);
  return dst;
}

TXStr* tx_strcpy_no_newlines(TXStr* dst, const TXStr* src) {
  int i = 0;
  for (; src[i]; ++i) dst[i] = src[i] == u'\n' ? u' ' : src[i];
  dst[i] = 0;
  return dst;
}

}  // namespace slideconv
