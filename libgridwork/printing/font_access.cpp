// INTERIM until the font runtime is merged: no screen fonts, no image text.
#include "printing/font_access.h"

namespace gridwork {

XFontStruct* ssScreenFont(const char*, int, int, int) { return nullptr; }
int32_t ssScreenFontKickOuts() { return 0; }
int32_t ssFaceTextWidth(const char*, int, int, int, const char*, int32_t) { return 0; }
int32_t ssFaceHeight(const char*, int, int, int, int* ascent) {
  *ascent = 0;
  return 0;
}
const XCharStruct* ssCharStruct(int, XFontStruct* font) { return font ? &font->min_bounds : nullptr; }

}  // namespace gridwork
