// Resetting attribute descriptions and font words to their unset values.
#include "display/attr_desc.h"

#include "model/attr_pool.h"

namespace gridwork {

void ssInitFontAttrs(SSContext*, uint32_t* word) {
  constexpr uint32_t kFontItems = MakeFontWord(255, 255, 3, 3, 7);
  *word = (*word & ~kFontItems) | kUnsetFontWord;
}

void ssInitAllCellAttrs(SSContext* ctx, SSAttrDesc* out) {
  *out = SSAttrDesc{};
  out->numStyle = 255;
  out->precision = 255;
  out->colour = 255;
  out->reserved = 255;
  out->hAlign = 7;
  out->vAlign = 7;
  out->wrap = 3;
  out->protection = 3;
  out->visibility = 3;
  ssInitFontAttrs(ctx, &out->fontWord);
}

}  // namespace gridwork
