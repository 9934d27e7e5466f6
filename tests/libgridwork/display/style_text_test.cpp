// The style text and its border text.
#include "display/formats/style_text.h"

#include <gtest/gtest.h>

#include <string>

#include "display/borders/border_text.h"
#include "display_fixture.h"
#include "model/attr_pool.h"

namespace gridwork::testing {
namespace {

// Checks the parser that turns a style text into a cell description, and the parser for its border
// part. Bars separate the parts of a text: number style with alignment, then font, colour and
// wrap, then shading and borders, up to a closing parenthesis. Each fixture keeps its results in
// members that successive parses reuse, so expected "not given" values also show that a parse
// clears what the previous one left.
class StyleTextTest : public DisplayTest {
 protected:
  // Parses text; the end position is kept as an offset.
  int Parse(const char* text) {
    const char* end = nullptr;
    const int style = ParseStyle(ctx(), text, &end, 0, &desc_);
    // An offset can still be compared after the parsed string is gone; -1 means the parser set no
    // end.
    end_ = end != nullptr ? end - text : -1;
    return style;
  }
  SSAttrDesc desc_{};
  long end_ = -1;
};

bool Line(const SSBorderLine& l, int kind, int thickness, int colour) {
  return l.kind == kind && l.thickness == thickness && l.colour == colour;
}

TEST_F(StyleTextTest, TheWorkedExample) {
  const char* text = "F2,2,VT|TF3,P12,FG5,WT|SH1FG3bg,T1FG3,B2fg)rest";
  EXPECT_EQ(Parse(text), 3);
  // The end is the parenthesis itself, not the character after it, so "rest" is never read.
  EXPECT_EQ(end_, static_cast<long>(std::string(text).find(')')));
  EXPECT_EQ(desc_.precision, 2);
  EXPECT_EQ(desc_.hAlign, 2);
  EXPECT_EQ(desc_.vAlign, 1);
  EXPECT_EQ(desc_.fontWord & 0xFFFF, MakeFontWord(3, 12, 0, 0, 0));
  // The text has no B, and bold then reads 3 rather than 0, which keeps "not given" apart from
  // "off".
  EXPECT_EQ(FontBold(desc_.fontWord), 3u);
  EXPECT_EQ(desc_.colour, 5);
  EXPECT_EQ(desc_.wrap, 1);
  EXPECT_EQ(desc_.shading.pattern, 1);
  EXPECT_EQ(desc_.shading.foreground, 3);
  EXPECT_EQ(desc_.shading.background, 254);
  EXPECT_TRUE(Line(desc_.borders[0], 1, 1, 3));
  EXPECT_TRUE(Line(desc_.borders[1], 2, 2, 253));
  EXPECT_TRUE(Line(desc_.borders[2], 0, 0, 0));
  EXPECT_EQ(desc_.kindHint, 0);
  EXPECT_EQ(desc_.protection, 3);
  EXPECT_EQ(desc_.reserved, 255);
}

TEST_F(StyleTextTest, NumberParts) {
  struct Case {
    const char* text;
    int style, precision, hAlign, vAlign, kindHint;
  };
  // Unnamed parts read 255 for style and precision and 7 for both alignments. "F1,4,VQ)" gives
  // style 3, precision 1 and horizontal 4, but vertical stays 7 because Q names no alignment. A
  // date number out of range, as in "D25)" or "D0,2)", becomes 1.
  const Case cases[] = {
      {"F)", 3, 255, 7, 7, 0},      {"Ff)", 3, 15, 7, 7, 0},    {"'", 15, 255, 1, 7, 201},
      {"\"", 15, 255, 2, 7, 201},   {"^)", 15, 255, 3, 7, 201}, {"'G)", 2, 255, 7, 7, 201},
      {"DN5)", 255, 255, 7, 7, 0},  {"D25)", 8, 1, 7, 7, 0},    {"D7)", 8, 7, 7, 7, 0},
      {"D0,2)", 8, 1, 2, 7, 0},     {"C2)", 5, 2, 7, 7, 0},     {"CO)", 6, 255, 7, 7, 0},
      {"GR)", 9, 255, 7, 7, 0},     {"G9)", 2, 9, 7, 7, 0},     {",3)", 255, 255, 3, 7, 0},
      {",VC)", 255, 255, 7, 2, 0},  {"F1,VB)", 3, 1, 7, 3, 0},  {"F1,4,VQ)", 3, 1, 4, 7, 0},
      {"Q5,2)", 255, 255, 2, 7, 0}, {"\\)", 255, 255, 7, 7, 0}, {"", 255, 255, 7, 7, 0},
      {"T3)", 10, 3, 7, 7, 0},      {"X)", 12, 255, 7, 7, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Parse(c.text), c.style) << c.text;
    EXPECT_EQ(desc_.precision, c.precision) << c.text;
    EXPECT_EQ(desc_.hAlign, c.hAlign) << c.text;
    EXPECT_EQ(desc_.vAlign, c.vAlign) << c.text;
    EXPECT_EQ(desc_.kindHint, c.kindHint) << c.text;
  }
}

TEST_F(StyleTextTest, OldDocumentsConvertTheirDateFormats) {
  g()->revision = 3.11;
  // Entry n - 1 is what Dn becomes: D1 reads as 4 and D6 as 13, while D7 keeps 7. Only the
  // precision is converted; the style remains 8.
  const int expected[] = {4, 2, 5, 3, 1, 13, 7};
  for (int n = 1; n <= 7; ++n) {
    const std::string text = "D" + std::to_string(n) + ")";
    EXPECT_EQ(Parse(text.c_str()), 8);
    EXPECT_EQ(desc_.precision, expected[n - 1]) << text;
  }
}

TEST_F(StyleTextTest, EndsAtTheCloseOrTheEndOfTheText) {
  Parse("F2|B|)more)");
  // The first parenthesis, at offset 5, ends the text even though the part before it is empty.
  EXPECT_EQ(end_, 5);
  EXPECT_EQ(FontBold(desc_.fontWord), 1u);
  Parse("F2,VT");
  EXPECT_EQ(end_, 5);
  EXPECT_EQ(desc_.vAlign, 1);
  // An over-long abbreviation is cut and read as no style.
  const std::string longText = std::string(80, 'Z') + ",2)";
  EXPECT_EQ(Parse(longText.c_str()), 255);
  EXPECT_EQ(desc_.hAlign, 2);
  // Cutting the name does not lose the position: 80 letters, the comma and the digit put the
  // parenthesis at 82.
  EXPECT_EQ(end_, 82);
}

class BorderTextTest : public DisplayTest {
 protected:
  const char* Borders(const char* text) {
    // Filling the shade with 9 beforehand makes it visible which fields the parser writes and
    // which it leaves alone.
    shade_ = SSShade{9, 9, 9, 9};
    return GetBorders(ctx(), text, lines_, &shade_);
  }
  // Indexed top, bottom, left, right.
  SSBorderLine lines_[4];
  SSShade shade_{};
};

TEST_F(BorderTextTest, SidesWithoutDetailsAreThinInTheAutomaticColour) {
  const char* text = "T,B)";
  EXPECT_EQ(Borders(text), text + 3);
  EXPECT_TRUE(Line(lines_[0], 1, 1, 253));
  EXPECT_TRUE(Line(lines_[1], 1, 1, 253));
  EXPECT_TRUE(Line(lines_[2], 0, 0, 0));
  EXPECT_EQ(shade_.pattern, 0);
  EXPECT_EQ(shade_.foreground, 9);  // only the pattern is reset
}

TEST_F(BorderTextTest, ShadingGroup) {
  Borders("SH2");
  EXPECT_EQ(shade_.pattern, 2);
  EXPECT_EQ(shade_.foreground, 253);
  EXPECT_EQ(shade_.background, 254);
  Borders("SH12FG7BG8,L3,R5FG0");
  EXPECT_EQ(shade_.pattern, 12);
  EXPECT_EQ(shade_.foreground, 7);
  EXPECT_EQ(shade_.background, 8);
  EXPECT_TRUE(Line(lines_[2], 3, 3, 253));
  // Thickness follows from the kind digit: 1 and 4 give 1, 2 gives 2, 3 and 5 give 3, and 9 gives
  // 0.
  EXPECT_TRUE(Line(lines_[3], 5, 3, 0));  // a digit kind keeps colour 0
  // Without digits the pattern is 0 and the colours take their defaults; the stray letters are
  // skipped up to the comma, so T4 is still read.
  Borders("SHFGBGxyz,T4");
  EXPECT_EQ(shade_.pattern, 0);
  EXPECT_EQ(shade_.foreground, 253);
  EXPECT_EQ(shade_.background, 254);
  EXPECT_TRUE(Line(lines_[0], 4, 1, 253));
}

TEST_F(BorderTextTest, SideDetailsAndStops) {
  Borders("TxFG0,B9fg,L2FG12");
  EXPECT_TRUE(Line(lines_[0], 1, 1, 253));  // not a digit: kind 1, colour 0 -> 253
  EXPECT_TRUE(Line(lines_[1], 9, 0, 253));
  EXPECT_TRUE(Line(lines_[2], 2, 2, 12));
  const char* text = "T1,Q2,B1)";
  // Although B1 is ignored after the unknown Q, the returned end is still the parenthesis at
  // offset 8. An unknown first letter, as in "X1)" below, returns the start instead.
  EXPECT_EQ(Borders(text), text + 8);
  EXPECT_TRUE(Line(lines_[0], 1, 1, 253));
  EXPECT_TRUE(Line(lines_[1], 0, 0, 0));  // parsing stopped at Q
  const char* other = "X1)";
  EXPECT_EQ(Borders(other), other);
  const char* empty = "";
  EXPECT_EQ(Borders(empty), empty);
  const std::string longText = "T1," + std::string(200, 'B');
  EXPECT_EQ(Borders(longText.c_str()), longText.c_str() + longText.size());
}

TEST(StyleTables, AbbreviationsAndDateConversion) {
  EXPECT_STREQ(ZUSAstlStrings[6], "CO");
  EXPECT_STREQ(ZUSAstlStrings[18], "\\");
  EXPECT_STREQ(ZUSAnumStrings[10], "f");
  int size = -1;
  EXPECT_EQ(GetPointSize(nullptr, "P3)", &size), 1);
  EXPECT_EQ(size, 1);
  // PX has no digit and is passed over, so the size comes from P8. The digit is a code, not a
  // point size: 8 stands for 10 points.
  EXPECT_EQ(GetPointSize(nullptr, "PX,P8)", &size), 1);
  EXPECT_EQ(size, 10);
  // A code without a size returns 0 and also overwrites the earlier 10 with 0.
  EXPECT_EQ(GetPointSize(nullptr, "P9)", &size), 0);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(GetPointSize(nullptr, "Q1", &size), 0);
}

}  // namespace
}  // namespace gridwork::testing
