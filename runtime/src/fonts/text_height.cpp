// The height of a line of text in a family at a point size, in mils: the largest ascent and
// descent of the font that a text with those default attributes resolves to.
#include "runtime/font_metrics.h"
#include "runtime/text_layout.h"
#include "runtime/wq_text.h"

extern "C" {

// A family that cannot be measured gives 0 and ascent 0.
RT_API int ImgTextHeight(const char* family, int pointSize, int weight, int slant, int* ascent) {
  if (ascent != nullptr) *ascent = 0;
  WqTextAttr given{};
  given.family = const_cast<char*>(family);
  given.weight = weight;
  given.slant = slant;
  given.size = pointSize * 10000;
  WqText text{};
  WqTextAttr* folded = nullptr;
  int up = 0, down = 0;
  const bool ok =
      setDefaultTextAttrs(&text, &given, kMaskFamily | kMaskWeight | kMaskSlant | kMaskSize) &&
      wqtGetDefTextAttr(&text, &folded) && getTextHeight(folded, &up, &down);
  if (folded != nullptr) freeTextAttrs(folded, 1);
  dwqtext(&text);
  if (!ok) return 0;
  if (ascent != nullptr) *ascent = up;
  return up + down;
}

}  // extern "C"
