// The document's fonts: each font entity of the font collection becomes a face of the graphics
// document, after the driver has been asked about fonts the target lacks. The character runs
// name fonts by their place in the collection, so every entity keeps its place: a declined font
// is drawn in face 0 and the fonts after it keep their indices.
#include <cstdlib>

#include "convert/conv_state.h"
#include "convert/conversion_setup.h"
#include "convert/text_conversion.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "graphics/text/cvt_text.h"
#include "graphics/text/tx_strings.h"
#include "records/text_records.h"

namespace slideconv {
namespace {

constexpr int kDeclined = -1;

// The face of a font name as the driver answers for it, or kDeclined.
int answeredFace(GEstate* ge, CvtFileRec* rec, const char* name) {
  int answer = 0;
  char* replacement = nullptr;
  ppt_get_unknown_font(name, &answer, &replacement);
  int face = kDeclined;
  if (answer == 0)
    face = CvtAddFont(ge, rec, name);
  else if (answer == 1 && replacement)
    face = CvtAddFont(ge, rec, replacement);
  std::free(replacement);
  return face < 0 ? kDeclined : face;
}

}  // namespace

int doFontEntityAtom(GEstate* ge, CvtFileRec* rec, const std::uint16_t* name) {
  pptConvState* cs = convState(rec);
  if (!cs) return 0;
  char narrow[1025] = {};
  gTxStrToStr(name, narrow, tx_strlen(name) < kFontNameChars ? tx_strlen(name) : kFontNameChars);
  const int face = answeredFace(ge, rec, narrow);
  std::int32_t* grown = model::resizeArray(ge, cs->font_faces, std::int64_t{cs->font_count} + 1);
  if (!grown) return 0;
  cs->font_faces = grown;
  grown[cs->font_count++] = face == kDeclined ? 0 : face;
  return 0;
}

int ppt_font_face(CvtFileRec* rec, int index) {
  const pptConvState* cs = convState(rec);
  if (!cs || index < 0 || index >= cs->font_count) return 0;
  return cs->font_faces[index];
}

int ppt_font_face95(CvtFileRec* rec, int index, int foldCount) {
  const pptConvState* cs = convState(rec);
  const int count = cs ? cs->font_count : 0;
  if (index >= count) index = index < foldCount ? foldCount - index : 0;
  return ppt_font_face(rec, index);
}

void ppt_free_font_table(GEstate* ge, CvtFileRec* rec) {
  if (pptConvState* cs = convState(rec)) {
    model::release(ge, cs->font_faces);
    cs->font_count = 0;
  }
}

int doGtextFont(GEstate* ge, CvtFileRec* rec, const char* name) {
  pptConvState* cs = convState(rec);
  pptShapeProps* p = cs ? ensureShapeProps(ge, cs) : nullptr;
  if (!p) return 0;
  p->gtext_present |= kPropGtextFont;
  const int face = answeredFace(ge, rec, name);
  if (face != kDeclined) p->gtext_font = face;
  return 0;
}

}  // namespace slideconv
