// The height of a line of text in a family at a point size, in mils.
#include <cstdlib>

#include "runtime/font_metrics.h"
#include "runtime/font_units.h"

extern "C" {

// Least body until the text layout lands (which measures through a temporary
// text object): the family's target font ascent and descent at the size.
// A family that cannot be measured gives 0 and ascent 0.
RT_API int ImgTextHeight(const char* family, int pointSize, int weight, int slant, int* ascent) {
  XFontStruct* font = nullptr;
  if (ascent != nullptr) *ascent = 0;
  if (!getPFontStruct(family, weight != 0, slant != 0, &font) || font == nullptr) return 0;
  const int up = mToMils(font->ascent, pointSize);
  const int down = mToMils(font->descent, pointSize);
  if (ascent != nullptr) *ascent = up;
  return up + down;
}

}  // extern "C"
