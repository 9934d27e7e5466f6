// Resetting attribute descriptions, border lines and font words to their
// unset values, and defaulting the unset items of a font word.
#include "model/formats/attr_desc.h"

#include "model/attr_accessors.h"
#include "model/attr_pool.h"

namespace gridwork {

// Sets attribute descriptions and packed font words to their unset values, tests for them, and
// fills unset font items with defaults. The unset values 255, 255, 3, 3 and 7 also serve as the
// masks of their fields, which is why one word can both clear and mark them. Defaulted does the
// work for both ssSetDefaultAttrs functions, which differ only in what bold, italic and underline
// fall back to.
void ssInitFontAttrs(SSContext*, uint32_t* word) {
  constexpr uint32_t kFontItems = MakeFontWord(255, 255, 3, 3, 7);
  *word = (*word & ~kFontItems) | kUnsetFontWord;
}

void ssInitAllCellAttrs(SSContext* ctx, SSAttrDesc* out) {
  *out = SSAttrDesc{};
  // Borders and shading keep their zeros here; their 255 comes from initBorders and initShades.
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

int ssHasAttrs(uint32_t w) {
  return FontFace(w) == 255 && FontSize(w) == 255 && FontBold(w) == 3 && FontItalic(w) == 3 &&
                 FontUline(w) == 7
             ? 0
             : 1;
}

namespace {

// Each field is picked from the old word before the masked word is joined with the new fields, so
// items already set survive: with a default bold of 0, bold 3 becomes 0 and bold 1 stays 1.
uint32_t Defaulted(SSContext* ctx, uint32_t w, uint32_t bold, uint32_t italic, uint32_t uline) {
  const auto pick = [](uint32_t v, uint32_t unset, uint32_t def) { return v == unset ? def : v; };
  return (w & ~kUnsetFontWord) |
         MakeFontWord(pick(FontFace(w), 255, static_cast<uint32_t>(SS_GET_DEF_FACE(ctx))),
                      pick(FontSize(w), 255, static_cast<uint32_t>(SS_GET_DEF_FSIZE(ctx))),
                      pick(FontBold(w), 3, bold), pick(FontItalic(w), 3, italic),
                      pick(FontUline(w), 7, uline));
}

}  // namespace

void ssSetDefaultAttrs4(SSContext* ctx, uint32_t* word) { *word = Defaulted(ctx, *word, 0, 0, 0); }

int ssSetDefaultAttrs(SSContext* ctx, uint32_t* word) {
  *word = Defaulted(ctx, *word, static_cast<uint32_t>(SS_GET_DEF_BOLD(ctx)),
                    static_cast<uint32_t>(SS_GET_DEF_ITALIC(ctx)),
                    static_cast<uint32_t>(SS_GET_DEF_ULINE(ctx)));
  // Read back after defaulting, so an unset size returns the document's default and not 255.
  return static_cast<int>(FontSize(*word));
}

int ssHasAlign(const SSAttrDesc* d) {
  return d->hAlign == 7 && d->vAlign == 7 && d->wrap == 3 ? 0 : 1;
}

void initLineType(SSBorderLine* line) { *line = SSBorderLine{255, 0, 0, 0}; }

void initShades(SSShade* shade) { *shade = SSShade{255, 0, 0, 0}; }

void initBorders(SSBorderLine lines[4]) {
  for (int i = 0; i < 4; ++i) initLineType(&lines[i]);
}

}  // namespace gridwork
