// Case-insensitive comparison of byte strings in Latin-1. Lower-case letters are
// a..z, 224..246 and 248..254, each 32 above its upper-case letter; 223 and 255
// have none. Bytes are taken as unsigned values throughout.
#include "runtime/string_compare.h"

#include <cstring>

extern "C" {

RT_API int Aislower(int code) {
  return (code >= 'a' && code <= 'z') || (code >= 224 && code <= 246) ||
                 (code >= 248 && code <= 254)
             ? 1
             : 0;
}

RT_API int Atoupper(int code) { return Aislower(code) ? code - 32 : code; }

RT_API int Astrcmp(const char* a, const char* b) {
  if (a == b) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(a != nullptr ? a : "");
  const auto* q = reinterpret_cast<const unsigned char*>(b != nullptr ? b : "");
  for (;; ++p, ++q) {
    if (*p == 0 || *q == 0) return int(*p) - int(*q);
    const int d = Atoupper(*p) - Atoupper(*q);
    if (d != 0) return d;
  }
}

RT_API int AStrcmpP(const void* a, const void* b) {
  return Astrcmp(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

RT_API int StrcmpP(const void* a, const void* b) {
  return std::strcmp(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

}  // extern "C"
