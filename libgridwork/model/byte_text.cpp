// Byte and text functions (byte_text.h).
#include "model/byte_text.h"

#include <cctype>
#include <cstring>

namespace gridwork {
namespace {

// The cast is needed because toupper is undefined for negative values other than EOF, and char may
// be signed.
int Upper(char c) { return std::toupper(static_cast<unsigned char>(c)); }

}  // namespace

void anycpy(void* destination, const void* source, int32_t n) {
  // Overlapping runs are allowed, hence memmove. The test also stops a negative n from turning
  // into a huge size_t.
  if (n > 0) std::memmove(destination, source, static_cast<size_t>(n));
}

// Tells equal from different only; the sign of memcmp is dropped.
int anycmp(const void* a, const void* b, int16_t n) {
  if (n <= 0) return 0;
  return std::memcmp(a, b, static_cast<size_t>(n)) != 0 ? 1 : 0;
}

int strcmpNC(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // Compared as signed bytes, so bytes from 0x80 up sort before ASCII.
    const auto ua = static_cast<signed char>(Upper(*a));
    const auto ub = static_cast<signed char>(Upper(*b));
    if (ua != ub) return ua - ub;
    if (*a == '\0') return 0;
  }
}

int NCanycmp(const char* a, const char* b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    if (Upper(a[i]) != Upper(b[i])) return 1;
    if (a[i] == '\0') return 0;  // both texts end here
  }
  return 0;
}

int strdexNC(const char* text, const char* pattern) {
  const size_t m = std::strlen(pattern);
  // The m == 0 test lets an empty pattern match at 0 even in an empty text. Near the end of text,
  // NCanycmp stops at the terminator.
  for (size_t i = 0; text[i] != '\0' || m == 0; ++i) {
    if (NCanycmp(text + i, pattern, static_cast<int32_t>(m)) == 0) return static_cast<int>(i);
    if (text[i] == '\0') break;
  }
  return -1;
}

int SSstrncpy(SSContext*, char* destination, const char* source, int32_t n) {
  int32_t i = 0;
  for (; i < n && source[i] != '\0'; ++i) destination[i] = source[i];
  destination[i] = '\0';
  return 0;
}

}  // namespace gridwork
