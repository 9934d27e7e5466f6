// Colour schemes and colours: master schemes reach the template once, slide schemes make a page
// scheme of its own only where they differ, and colour values resolve through the scheme in use
// or to RGB entries of the colour map.
#include <gtest/gtest.h>

#include <array>

#include "convert/color_schemes.h"
#include "convert_fixture.h"
#include "graphics/colours/color_scheme.h"
#include "graphics/colours/colormap.h"
#include "records/shape_records.h"

namespace slideconv::testing {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// Packs each colour as four bytes: red, green, blue and a zero.
Bytes Colours(std::initializer_list<Rgb> colours) {
  Bytes b;
  for (const Rgb& c : colours) b.insert(b.end(), {c[0], c[1], c[2], 0});
  return b;
}

// The position in the list matters: the tests find colour 0 in scheme word 28, colour 1 in words 2
// to 5, colour 4 in word 6 and colour 7 in word 10. kOther differs from this list at every
// position, so a value from the wrong scheme shows up.
const std::initializer_list<Rgb> kFirst = {{255, 255, 255}, {0, 0, 0},    {128, 128, 128},
                                           {0, 0, 128},     {0, 153, 0},  {204, 0, 0},
                                           {0, 0, 255},     {255, 153, 0}};
const std::initializer_list<Rgb> kOther = {{250, 250, 250}, {10, 10, 10},  {120, 120, 120},
                                           {10, 10, 120},   {10, 150, 10}, {200, 10, 10},
                                           {10, 10, 250},   {250, 150, 10}};

class ColourSchemes : public ConvertTest {
 protected:
  // In the tests below, Rgb means this method and not the array alias above. It returns the
  // converter's own colour value, so the comparisons rely on equal colours giving equal numbers.
  int Rgb(int r, int g, int b) { return ppt_rgb_color(ge, rec, r, g, b, 0); }
  std::int32_t TemplateWord(int w) { return schemeWord(&ge->templ->master.scheme, w); }
};

TEST_F(ColourSchemes, OnlyTheFirstMasterSchemeReachesTheTemplate) {
  Walk(Cont97(kMainMaster, {Rec97(kColorScheme, Colours(kFirst))}));
  // The masters are walked directly here, so the test sets the mark that makes the second scheme
  // be passed over.
  info->schemeRead = 1;  // as the reading order sets it after the scheme in use
  Walk(Cont97(kMainMaster, {Rec97(kColorScheme, Colours(kOther))}));
  EXPECT_EQ(TemplateWord(28), Rgb(255, 255, 255));
  for (int w : {2, 3, 4, 5}) EXPECT_EQ(TemplateWord(w), Rgb(0, 0, 0)) << w;
  EXPECT_EQ(TemplateWord(10), Rgb(255, 153, 0));
  // The text attributes are compared with scheme words instead of RGB values, which ties each one
  // to the word it must follow.
  EXPECT_EQ(ge->templ->title_attrs[0].fillFore, TemplateWord(0));
  EXPECT_EQ(ge->templ->body_attrs[3].lineFore, TemplateWord(4));
  EXPECT_EQ(ge->templ->body_attrs[3].para[5], TemplateWord(6));  // the bullet colour
}

TEST_F(ColourSchemes, ColourValuesResolveThroughTheSchemeInUse) {
  Walk(Cont97(kMainMaster, {Rec97(kColorScheme, Colours(kFirst))}));
  EXPECT_EQ(get_cscheme_color(ge, rec, 7), TemplateWord(10));
  EXPECT_EQ(get_cscheme_color(ge, rec, 0), TemplateWord(28));
  // A scheme has colours 0 to 7, so 8 is the first index past the end and falls back to the
  // default fill.
  EXPECT_EQ(get_cscheme_color(ge, rec, 8), ge->def_attrs.fillFore);
  // With 254 in the last field, the first three are taken as red, green and blue and not as a
  // scheme index.
  const PSR_GrColorAtom rgb{12, 34, 56, 254};
  const int first = ppt_get_color(ge, rec, &rgb);
  // The count is taken after the first lookup, so an equal second lookup that appended a duplicate
  // would raise it.
  const int count = ge->colormaps.maps[0].count;
  EXPECT_EQ(ppt_get_color(ge, rec, &rgb), first);  // reused
  EXPECT_EQ(ge->colormaps.maps[0].count, count);
  int r = 0, g = 0, b = 0;
  ExtractRGBCmapEntry(ge, rec, 0, first, &r, &g, &b);
  EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{12, 34, 56}));
}

// The master's scheme has to be read first, since it is what each slide is compared with. Slide 0
// repeats it and gets no flag; slide 1 brings other colours, is flagged and keeps them on its
// page, leaving the template as it was.
TEST_F(ColourSchemes, ASlideHasASchemeOfItsOwnOnlyWhereItDiffers) {
  fx.SetNumSlides(2);
  Walk(Cont97(kMainMaster, {Rec97(kColorScheme, Colours(kFirst))}));
  Walk(Cont97(kDocument, {DocumentAtom(5760, 4320)}));
  Walk(Cont97(kSlide, {SlideAtom(16), Rec97(kColorScheme, Colours(kFirst))}));
  EXPECT_EQ(page(0).flags & kPageOwnScheme, 0u);
  Walk(Cont97(kSlide, {SlideAtom(16), Rec97(kColorScheme, Colours(kOther))}));
  EXPECT_NE(page(1).flags & kPageOwnScheme, 0u);
  EXPECT_EQ(schemeWord(&page(1).scheme, 10), Rgb(250, 150, 10));
  EXPECT_EQ(TemplateWord(10), Rgb(255, 153, 0));
  // The current page decides which scheme an index goes through: colour 7 is now 250, 150, 10 from
  // page 1, not the template's 255, 153, 0.
  ge->current_page = 1;
  EXPECT_EQ(get_cscheme_color(ge, rec, 7), Rgb(250, 150, 10));
}

// The array is a count of 5 followed by five colours, three short of a full scheme. Word 10 takes
// colour 7, which the array does not reach, so it has to stay black.
TEST_F(ColourSchemes, AnIntegerArrayOfFiveColoursLeavesTheRestBlack) {
  const Bytes array = Cat(
      {U32s({5}), Colours({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}})});
  info->version = kVersion95;
  Walk(Cont95(kScheme, {Rec95(2031, array)}));
  EXPECT_EQ(TemplateWord(28), Rgb(255, 0, 0));
  EXPECT_EQ(TemplateWord(6), Rgb(0, 255, 255));  // colour 4: fills
  for (int w : {8, 9, 10}) EXPECT_EQ(TemplateWord(w), Rgb(0, 0, 0)) << w;
}

}  // namespace
}  // namespace slideconv::testing
