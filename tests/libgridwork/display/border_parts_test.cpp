// Border parts of blocks and of whole rows and columns, and the font-word
// utilities.
#include "display/borders/border_parts.h"

#include <gtest/gtest.h>

#include "format_fixture.h"

namespace gridwork::testing {
namespace {

// Splits a range into parts that can each carry their own border lines, then checks the bounds and
// sides of every part. Block and Whole both go through Split, which keeps the newest result in
// parts_, and Kind and Outlined read from there, so they describe the latest split only. The last
// test leaves the splitting aside and covers the helpers that reset and default font words,
// alignment and border lines.
class BorderPartsTest : public FormatTest {
 protected:
  void TearDown() override {
    // Releases the last split while the context is still there, before the base class takes it
    // down.
    ssFreeBorderParts(ctx(), parts_);
    FormatTest::TearDown();
  }
  SSBorderParts* Block(const SSRange& r, bool outline = true) {
    return Split(r, outline, ssMoxBreakUpRangesForBorders);
  }
  SSBorderParts* Whole(const SSRange& r) { return Split(r, true, ssRangesForRowColBorders); }

  // The line kind of part i's side s (0 top, 1 bottom, 2 left, 3 right).
  int Kind(int i, int s) const { return parts_->sets[i].borders.sides[4 * s]; }
  // Which sides of part i have the outline: "TBLR" letters.
  std::string Outlined(int i) const {
    std::string out;
    for (int s = 0; s < 4; ++s)
      if (Kind(i, s) == kOutline) out += "TBLR"[s];
    return out;
  }
  static void Bounds(const SSRange& r, int fr, int lr, int fc, int lc) {
    EXPECT_EQ(r.firstRow, fr);
    EXPECT_EQ(r.lastRow, lr);
    EXPECT_EQ(r.firstColumn, fc);
    EXPECT_EQ(r.lastColumn, lc);
  }

  // Differs from the inner line kinds 1, 3, 4 and 5 used in Split, so an outlined side can't be
  // mistaken for an inner one.
  static constexpr int kOutline = 2;
  SSBorderParts* parts_ = nullptr;

 private:
  template <typename Fn>
  SSBorderParts* Split(const SSRange& r, bool outline, Fn fn) {
    // Lets one test split several ranges in turn; pointers into the earlier parts are invalid from
    // here on. The first call passes null.
    ssFreeBorderParts(ctx(), parts_);
    SSAttrSet base = ColourSet(9);
    // Kind 255 stands for no outline line.
    const SSBorderLine o{static_cast<uint8_t>(outline ? kOutline : 255), 1, 5, 0};
    // Each side has its own kind, so a line put on the wrong side shows up in the checks.
    const SSBorderLine t{1, 1, 6, 0}, b{3, 1, 6, 0}, l{4, 1, 6, 0}, rt{5, 1, 6, 0};
    const SSShade shade{7, 8, 9, 0};
    parts_ = fn(ctx(), &r, &base, &o, &t, &b, &l, &rt, &shade);
    return parts_;
  }
};

TEST_F(BorderPartsTest, BlockWithAnOutline) {
  const SSRange block{10, 14, 2, 1, 5, 1};  // 5 rows by 4 columns
  ASSERT_NE(Block(block), nullptr);
  // Three bands of rows (10, 11 to 13, 14) by three of columns (2, 3 to 4, 5), numbered row by
  // row: 0 is the top left corner, 4 the middle, 8 the bottom right corner.
  ASSERT_EQ(parts_->count, 9);
  Bounds(parts_->ranges[0], 10, 10, 2, 2);
  Bounds(parts_->ranges[4], 11, 13, 3, 4);
  Bounds(parts_->ranges[8], 14, 14, 5, 5);
  EXPECT_EQ(Outlined(0), "TL");
  EXPECT_EQ(Outlined(1), "T");
  EXPECT_EQ(Outlined(2), "TR");
  EXPECT_EQ(Outlined(6), "BL");
  EXPECT_EQ(Outlined(8), "BR");
  EXPECT_EQ(Outlined(4), "");
  // The middle part touches no edge of the block, so its four sides have the inner lines.
  EXPECT_EQ(Kind(4, 0), 1);
  EXPECT_EQ(Kind(4, 1), 3);
  EXPECT_EQ(Kind(4, 2), 4);
  EXPECT_EQ(Kind(4, 3), 5);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(parts_->sets[i].borders.shades[0], 7);
    EXPECT_TRUE(parts_->sets[i].bits & setbit::kBorders);
    EXPECT_TRUE(parts_->sets[i].bits & setbit::kColor);  // the base set stays
    EXPECT_EQ(parts_->ranges[i].firstSheet, 1);
  }
}

TEST_F(BorderPartsTest, NarrowBlocks) {
  // Two rows by one column leave no middle bands: each row is a part and carries both the left and
  // the right outline.
  ASSERT_NE(Block(SSRange{3, 4, 7, 0, 7, 0}), nullptr);
  ASSERT_EQ(parts_->count, 2);
  EXPECT_EQ(Outlined(0), "TLR");
  EXPECT_EQ(Outlined(1), "BLR");
  ASSERT_NE(Block(SSRange{3, 3, 7, 0, 7, 0}), nullptr);
  ASSERT_EQ(parts_->count, 1);
  EXPECT_EQ(Outlined(0), "TBLR");
  // Without an outline no cell differs from its neighbours, so the 7 by 3 block stays a single
  // part with the inner lines.
  ASSERT_NE(Block(SSRange{3, 9, 7, 0, 9, 0}, false), nullptr);
  ASSERT_EQ(parts_->count, 1);
  EXPECT_EQ(Kind(0, 0), 1);
  EXPECT_EQ(Kind(0, 3), 5);
}

TEST_F(BorderPartsTest, WholeRowsAndColumns) {
  // Whole rows are split by row only, and 701 is the last column. The outline lies on the top of
  // row 10 and the bottom of row 20.
  ASSERT_NE(Whole(Rows(10, 20)), nullptr);
  ASSERT_EQ(parts_->count, 3);
  Bounds(parts_->ranges[0], 10, 10, 0, 701);
  Bounds(parts_->ranges[1], 11, 19, 0, 701);
  Bounds(parts_->ranges[2], 20, 20, 0, 701);
  EXPECT_EQ(Outlined(0), "T");
  EXPECT_EQ(Outlined(1), "");
  EXPECT_EQ(Outlined(2), "B");
  EXPECT_EQ(Kind(0, 2), 4);  // the sheet's edges keep the given lines
  // A single column is both first and last, so one part has the left and right outline, while its
  // top keeps the given line.
  ASSERT_NE(Whole(Cols(4, 4)), nullptr);
  ASSERT_EQ(parts_->count, 1);
  EXPECT_EQ(Outlined(0), "LR");
  EXPECT_EQ(Kind(0, 0), 1);
}

TEST_F(BorderPartsTest, FontWordUtilities) {
  // Bit 30 lies outside the font parts: resetting them must keep it, and ssHasAttrs must not count
  // it.
  uint32_t w = MakeFontWord(2, 12, 1, 0, 1) | 1u << 30;
  ssInitFontAttrs(ctx(), &w);
  EXPECT_EQ(ssHasAttrs(w), 0);
  EXPECT_EQ(w >> 30, 1u);
  // Puts 14 into the size byte, bits 8 to 15; one set part is enough to count.
  w = (w & ~(0xFFu << 8)) | 14u << 8;
  EXPECT_EQ(ssHasAttrs(w), 1);

  // Bold as the document default, to tell the two defaultings apart.
  SSAttrSet set{};
  set.font = MakeFontWord(255, 255, 1, 3, 7);
  set.bits = setbit::kFont;
  SSCell def{};
  def.attr = 1;
  ssSetCellAllAttrs(ctx(), &def, &set);
  ASSERT_EQ(SS_GET_DEF_BOLD(ctx()), 1);
  uint32_t four = kUnsetFontWord, full = kUnsetFontWord;
  // Both calls take the size from the document, but this one sets bold to 0 while
  // ssSetDefaultAttrs takes the document's bold, 1.
  ssSetDefaultAttrs4(ctx(), &four);
  EXPECT_EQ(FontBold(four), 0u);
  EXPECT_EQ(FontUline(four), 0u);
  EXPECT_EQ(FontSize(four), static_cast<uint32_t>(SS_GET_DEF_FSIZE(ctx())));
  EXPECT_EQ(ssSetDefaultAttrs(ctx(), &full), SS_GET_DEF_FSIZE(ctx()));
  EXPECT_EQ(FontBold(full), 1u);

  SSAttrDesc d;
  ssInitAllCellAttrs(ctx(), &d);
  EXPECT_EQ(ssHasAlign(&d), 0);
  d.wrap = 1;
  EXPECT_EQ(ssHasAlign(&d), 1);
  SSBorderLine lines[4];
  initBorders(lines);
  // The last of the four lines is checked, to show that the whole array was set.
  EXPECT_EQ(lines[3].kind, 255);
  EXPECT_EQ(lines[3].colour, 0);
}

}  // namespace
}  // namespace gridwork::testing
