// Reference cells: a font of one box for every character, named by its
// width, ascent and descent ("%d %d %d"; 7, 13 and 3 where the name gives no
// number), kept in "ReferenceCells".
#include <cstdio>
#include <cstdlib>

#include "fonts/font_alloc.h"
#include "fonts/metrics_record.h"
#include "runtime/font_cache.h"
#include "runtime/font_metrics.h"

using namespace wqrt::fonts;

extern "C" {

int copyReferenceCellStruct(const char*, void**, int*, void*) { return 0; }

RT_API int getReferenceCellStruct(const char* name, void** value, int* size, void*) {
  *value = nullptr;
  *size = 0;
  if (name == nullptr) return 0;
  int w = 7, a = 13, d = 3;
  std::sscanf(name, "%d %d %d", &w, &a, &d);
  auto* font = static_cast<XFontStruct*>(Calloc(1, sizeof(XFontStruct)));
  if (font == nullptr) return 0;
  font->min_char_or_byte2 = 32;
  font->max_char_or_byte2 = 255;
  font->default_char = 20;
  const XCharStruct box{0, 0, Clamp16(w), Clamp16(a), Clamp16(d), 0};
  font->min_bounds = box;
  font->max_bounds = box;
  font->ascent = a;
  font->descent = d;
  *value = font;
  *size = 80;
  return 1;
}

RT_API void freeReferenceCellStruct(void** value) {
  std::free(*value);
  *value = nullptr;
}

RT_API char* wqGetReferenceCellStruct(const char* name, XFontStruct** font) {
  void* value = nullptr;
  int size = 0;
  if (getItem(kCacheFetch, kReferenceCellsCache, name, &value, &size, nullptr)) {
    *font = static_cast<XFontStruct*>(value);
    return nullptr;
  }
  *font = nullptr;
  return getErrString("Could not find reference cell named", name);
}

}  // extern "C"
