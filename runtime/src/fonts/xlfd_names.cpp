// XLFD names: well-formedness, field values, scalable names and forming a
// scalable font's name at a size and resolution. Field readers work on a
// 256-byte copy, so names of 256 characters or more give no field value; a
// formed name that would not fit its 257-byte destination is left empty.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "parse_int.h"
#include "runtime/font_cache.h"
#include "runtime/font_units.h"

namespace wqrt::fonts {
namespace {

constexpr size_t kNameRoom = 256;

int CountDashes(const char* name) {
  int n = 0;
  for (const char* p = name; *p != '\0'; ++p) n += *p == '-';
  return n;
}

// The decimal value of the field after the n-th dash, or 0.
int FieldValue(const char* name, int field) {
  if (!wqtWellFormedXLFD(name) || std::strlen(name) >= kNameRoom) return 0;
  char buffer[kNameRoom];
  std::strcpy(buffer, name);
  const char* p = buffer;
  for (int dash = 0; dash < field; ++dash) p = std::strchr(p, '-') + 1;
  char* end = std::strchr(const_cast<char*>(p), '-');
  if (end != nullptr) *end = '\0';
  return wqrt::ParseInt(p);
}

}  // namespace
}  // namespace wqrt::fonts

using namespace wqrt::fonts;

extern "C" {

RT_API int wqtWellFormedXLFD(const char* name) {
  return name != nullptr && CountDashes(name) == 14;
}

RT_API int wqtScalableFontName(const char* name) {
  if (!wqtWellFormedXLFD(name)) return 0;
  int dash = 0;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p != '-') continue;
    ++dash;
    if ((dash == 7 || dash == 8 || dash == 12) && !(p[1] == '0' && p[2] == '-')) return 0;
  }
  return 1;
}

RT_API const char* wqtXLFDencodingName(const char* name) {
  if (!wqtWellFormedXLFD(name)) return nullptr;
  const char* p = name;
  for (int dash = 0; dash < 13; ++dash) p = std::strchr(p, '-') + 1;
  return p;
}

RT_API int pixelHeight(const char* name) { return FieldValue(name, 7); }

RT_API int wqtDecipointSize(const char* name) { return FieldValue(name, 8); }

RT_API int wqtScreenDecipointSize(const char* name) {
  const int decipoints = FieldValue(name, 8);
  // A raster font is made for the resolution in its name: its pixels show
  // that many points only on a screen of that resolution.
  const int resolution = FieldValue(name, 10);
  if (resolution <= 0 || ScreenRes <= 0 || resolution == ScreenRes) return decipoints;
  return (decipoints * resolution + ScreenRes / 2) / ScreenRes;
}

RT_API int samePointsize(int points, const char* name) {
  return 10 * points == wqtDecipointSize(name) ? 1 : 0;
}

RT_API int wildCardsPresent(const char* name) {
  return name != nullptr && std::strpbrk(name, "*?") != nullptr ? 1 : 0;
}

RT_API int wqtFormScalableName(const char* source, int points, int resolution, const float* matrix,
                               char* destination) {
  if (destination == nullptr) return 0;
  destination[0] = '\0';
  if (source == nullptr || std::strlen(source) >= kNameRoom) return 0;
  std::string formed;
  int dash = 0;
  char field[160];
  for (const char* p = source; *p != '\0';) {
    if (*p != '-') {
      formed += *p++;
      continue;
    }
    ++dash;
    if (dash == 8 && matrix != nullptr) {
      std::snprintf(field, sizeof field, "-[%.4f %.4f %.4f %.4f]", double(points * matrix[0]),
                    double(points * matrix[1]), double(points * matrix[2]),
                    double(points * matrix[3]));
      for (char* q = field + 1; *q != '\0'; ++q)
        if (*q == '-') *q = '~';
    } else if (dash == 8) {
      std::snprintf(field, sizeof field, "-%d", 10 * points);
    } else if (dash == 9 || dash == 10) {
      std::snprintf(field, sizeof field, "-%d", resolution);
    } else {
      formed += *p++;
      continue;
    }
    formed += field;
    ++p;
    while (*p != '\0' && *p != '-') ++p;
  }
  if (formed.size() <= kNameRoom) std::memcpy(destination, formed.c_str(), formed.size() + 1);
  return 0;
}

RT_API void wqtFreeXLFD(char* name) { std::free(name); }

}  // extern "C"
