// Fills, lines, patterns and gradients: the attribute block a shape's properties give, the named
// gradient table, 95 colours and the picture names of pattern fills.
#include <gtest/gtest.h>

#include <string>

#include "convert/color_schemes.h"
#include "convert/fill_attrs.h"
#include "convert_fixture.h"
#include "graphics/model_alloc.h"
#include "records/shape_records.h"

namespace slideconv::testing {
namespace {

class Fills : public SlideTest {
 protected:
  const GEattrs& Attrs(const Bytes& opt) {
    Walk(Shape(1, opt));
    return Last()->attrs;
  }
  std::string GradientName(int i) {
    const GEgradient& g = ge->gradients[i];
    return std::string(g.name, g.name + g.name_length);
  }
  int Rgb(int r, int g, int b) { return ppt_rgb_color(ge, rec, r, g, b, 0); }
};

TEST_F(Fills, EqualGradientsShareOneNamedEntry) {
  for (int i = 0; i < 3; ++i) {
    const GEattrs& a = Attrs(Opt({{384, 7}, {395, Deg(45)}}));
    EXPECT_EQ(a.fillType, 6);
    EXPECT_EQ(a.fillValue, 0);
  }
  ASSERT_EQ(ge->gradient_count, 1);
  EXPECT_EQ(GradientName(0), "Gradient");
  EXPECT_EQ(Attrs(Opt({{384, 7}, {395, Deg(90)}})).fillValue, 1);
  ASSERT_EQ(ge->gradient_count, 2);
  EXPECT_EQ(GradientName(1), "Gradient2");
  // Plain linear and rectangular gradients need no entry.
  const GEattrs& linear = Attrs(Opt({{384, 7}, {395, 0}, {396, 0}}));
  EXPECT_EQ(linear.fillValue, 0);
  EXPECT_EQ(linear.fillType, 2);
  const GEattrs& rect =
      Attrs(Opt({{384, 4}, {397, 0x10000}, {398, 0x10000}, {399, 0x10000}, {400, 0x10000}}));
  EXPECT_EQ(rect.fillType, 4);
  EXPECT_EQ(ge->gradient_count, 2);
}

// A centred radial or rectangular gradient is written as a shaded fill toward a focus rectangle
// whose sides are fractions of the shape (16.16): concentric about that point, round in an
// ellipse, and running from the fill colour to its back colour.
TEST_F(Fills, AShadedFillTowardAPointInsideIsConcentric) {
  struct Case {
    int shape, fillType;
    std::int32_t left, top;
    int style, value;
  };
  for (const Case& c : {Case{1, 6, 0x8000, 0x8000, 4, 0}, Case{3, 6, 0x8000, 0x8000, 3, 0},
                        Case{3, 5, 0x8000, 0x8000, 4, 0}, Case{1, 5, 0x4000, 0x4000, 6, 0},
                        Case{1, 4, 0x8000, 0x8000, 2, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.shape << " " << c.fillType << " " << c.left);
    Walk(Shape(c.shape, Opt({{384, c.fillType},
                             {385, 0x00FFFF},
                             {387, 0x0000CC},
                             {397, c.left},
                             {398, c.top},
                             {399, c.left},
                             {400, c.top}})));
    const GEattrs& a = Last()->attrs;
    EXPECT_EQ(a.fillType, c.style);
    EXPECT_EQ(a.fillValue, c.value);
    EXPECT_EQ(a.fillFore, Rgb(255, 255, 0));
    EXPECT_EQ(a.fillBack, Rgb(204, 0, 0));
  }
  // The point at a quarter of the shape: a rectangular gradient 50 % up and left of the centre.
  ASSERT_EQ(ge->gradient_count, 1);
  EXPECT_EQ(ge->gradients[0].style, 2);
  EXPECT_EQ(ge->gradients[0].offset1, -50);
  EXPECT_EQ(ge->gradients[0].offset2, -50);
}

TEST_F(Fills, OnlyARealTransparencyGivesTheHalfShade) {
  struct Case {
    std::int32_t opacity;
    int value, style;
  };
  for (const Case& c : {Case{0x8000, 500, 5}, Case{0x10000, 1000, 5}, Case{0, 1000, 5}}) {
    const GEattrs& a = Attrs(Opt({{385, 0x0000FF}, {386, c.opacity}}));
    EXPECT_EQ(a.fillValue, c.value) << c.opacity;
    EXPECT_EQ(a.fillType, c.style) << c.opacity;
    EXPECT_EQ(a.fillFore, Rgb(255, 0, 0)) << c.opacity;
  }
}

TEST_F(Fills, LinesAndArrowheads) {
  const GEattrs& a = Attrs(Opt({{448, 0x00FF00}, {459, 12700}, {462, 1}, {464, 1}, {465, 3}}));
  EXPECT_EQ(a.thickness, 14);
  EXPECT_EQ(a.lineFore, Rgb(0, 255, 0));
  EXPECT_EQ(a.lineStyle, 1);
  EXPECT_EQ(a.leftArrow, 1);
  EXPECT_EQ(a.rightArrow, 12);
  const GEattrs& next = Attrs(Opt({{464, 7}}));  // an arrowhead of no mapping keeps the last one
  EXPECT_EQ(next.leftArrow, 1);
  EXPECT_EQ(next.rightArrow, 0);  // not given: none
  EXPECT_EQ(Attrs(Opt({})).thickness, 1);
}

TEST_F(Fills, ColoursOf95Shapes) {
  cs()->single95 = model::zeroedArray<PSR_OESingleAtom>(ge, 1);
  ASSERT_NE(cs()->single95, nullptr);
  cs()->single95->w[4] = static_cast<std::int32_t>(0xFE0000FFu);
  cs()->single95->w[5] = 0x01000000;
  ppt_set_current_attrs95(ge, rec);
  EXPECT_EQ(rec->attrs.lineFore, Rgb(255, 0, 0));
  EXPECT_EQ(rec->attrs.lineBack, get_cscheme_color(ge, rec, 1));
}

TEST_F(Fills, PictureNamesOfPatternFills) {
  rec->attrs.fillValue = 1000;
  rec->attrs.fillType = 5;
  doConvertBlipName(ge, rec, "25%");
  EXPECT_EQ(rec->attrs.fillValue, 250);
  EXPECT_EQ(rec->attrs.fillType, 5);
  doConvertBlipName(ge, rec, "Plaid");
  EXPECT_EQ(rec->attrs.fillValue, 250);
  EXPECT_EQ(rec->attrs.fillType, 5);
  doConvertBlipName(ge, rec, "not a pattern");
  EXPECT_EQ(rec->attrs.fillValue, 250);
}

}  // namespace
}  // namespace slideconv::testing
