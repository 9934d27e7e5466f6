// Colour schemes and colours (see color_schemes.h). A scheme's eight colours (background, text
// and lines, shadows, title text, fills, accent, accent and hyperlink, accent and followed
// hyperlink) fill thirteen words of a page's 30-word scheme:
//
//   words 0, 1: title text   2 to 5: text and lines   6, 7: fills   8, 9, 10: the accents
//   23: shadows              28: background (the third PAGE_BACKGD value)
//
// The scheme in use (the first main master's, converted ahead of the document) goes to the
// template and its text blocks once; a slide's or the title master's scheme goes to its page,
// which has a scheme of its own only where it differs from the one it had.
#include "convert/color_schemes.h"

#include "convert/context_marks.h"
#include "convert/conv_state.h"
#include "graphics/colours/colormap.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"
#include "records/ppt_info.h"

namespace slideconv {
namespace {

constexpr int kMainMaster = 1016, kSchemeContainer = 1012;
constexpr int kSchemeWords = 30;
constexpr int kUsedWords[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 28};

// The words of each scheme colour, in scheme order.
struct ColourWords {
  int count;
  int words[4];
};
constexpr ColourWords kWordsOf[kSchemeColors] = {
    {1, {28}},   {4, {2, 3, 4, 5}}, {1, {23}}, {2, {0, 1}},
    {2, {6, 7}}, {1, {8}},          {1, {9}},  {1, {10}},
};

// The scheme word that each scheme index (0 to 7) resolves to.
constexpr int kIndexWord[kSchemeColors] = {28, 2, 23, 0, 6, 8, 9, 10};

void clearCustom(GEstate* ge, GEcolorscheme& cs) {
  model::release(ge, cs.custom);
  cs.custom_count = 0;
}

void copyUsed(GEstate* ge, GEcolorscheme& to, const std::int32_t* scratch) {
  for (int w : kUsedWords) setSchemeWord(&to, w, scratch[w]);
  clearCustom(ge, to);
}

// Fill pair from words a and b, line pair 4 and 5, shadow 23, bullet colour 6.
void colourBlock(GEattrs& a, const std::int32_t* s, int fillWord) {
  a.fillFore = s[fillWord];
  a.fillBack = s[fillWord + 1];
  a.lineFore = s[4];
  a.lineBack = s[5];
  a.shadowColor = s[23];
  a.para[5] = s[6];
}

void applyToTemplate(GEstate* ge, const std::int32_t* scratch) {
  GEtemplate* t = ge->templ;
  if (!t) return;
  copyUsed(ge, t->master.scheme, scratch);
  for (GEattrs& a : t->title_attrs) colourBlock(a, scratch, 0);
  for (GEattrs& a : t->body_attrs) colourBlock(a, scratch, 2);
  for (GEattrs& a : t->notes_attrs) colourBlock(a, scratch, 2);
}

void applyToPage(GEstate* ge, CvtFileRec* rec, GEpage& page, const std::int32_t* scratch) {
  for (int w : kUsedWords)
    if (schemeWord(&page.scheme, w) != scratch[w]) page.flags |= kPageOwnScheme;
  if (page.flags & kPageOwnScheme) copyUsed(ge, page.scheme, scratch);
  pptConvState* cs = convState(rec);
  if (cs && (cs->flags & kConvBackgroundPending)) {
    if (schemeWord(&page.scheme, 28) != rec->page_bg_color) {
      setSchemeWord(&page.scheme, 28, rec->page_bg_color);
      page.flags |= kPageBackground;
    }
    cs->flags &= ~kConvBackgroundPending;
  }
}

}  // namespace

int ppt_rgb_color(GEstate* ge, CvtFileRec* rec, int red, int green, int blue, int transparent) {
  return NoDupLoadRGBCmapEntry(ge, rec, 0, 0, red, green, blue, transparent);
}

int doColorSchemeAtom(GEstate* ge, CvtFileRec* rec, const PSR_GrColorAtom* colors, int parentType,
                      int firstUse) {
  std::int32_t scratch[kSchemeWords] = {};
  for (int i = 0; i < kSchemeColors; ++i) {
    const int index = ppt_rgb_color(ge, rec, colors[i].red, colors[i].green, colors[i].blue, 0);
    for (int k = 0; k < kWordsOf[i].count; ++k) scratch[kWordsOf[i].words[k]] = index;
  }
  const bool master =
      parentType == kMainMaster || (ppt->version == kVersion95 && parentType == kSchemeContainer);
  if (master) {
    if (firstUse) applyToTemplate(ge, scratch);
  } else if (hasMark(rec, Mark::TitleMaster)) {
    if (ge->templ && ge->templ->extra_page) applyToPage(ge, rec, *ge->templ->extra_page, scratch);
  } else if (hasMark(rec, Mark::InSlide)) {
    if (GEpage* page = currentPageRecord(ge)) applyToPage(ge, rec, *page, scratch);
  }
  return 0;
}

int get_cscheme_color(GEstate* ge, CvtFileRec*, int index) {
  if (index < 0 || index >= kSchemeColors || !ge->templ) return ge->def_attrs.fillFore;
  const GEpage* page = ge->page_count > 0 ? currentPageRecord(ge) : nullptr;
  const GEcolorscheme& cs =
      page && (page->flags & kPageOwnScheme) ? page->scheme : ge->templ->master.scheme;
  return schemeWord(&cs, kIndexWord[index]);
}

int ppt_get_color(GEstate* ge, CvtFileRec* rec, const PSR_GrColorAtom* color) {
  if (color->index == kRgbIndex)
    return ppt_rgb_color(ge, rec, color->red, color->green, color->blue, 0);
  return get_cscheme_color(ge, rec, color->index);
}

int ppt_scheme_found() { return ppt->schemeRead; }

}  // namespace slideconv
