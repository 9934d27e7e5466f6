// The border and shading state of range lists: cells, empty positions,
// formats beyond the used area, mixed fields and automatic colours.
#include "display/borders/range_borders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "format_fixture.h"
#include "formula/range_lists.h"
#include "model/formats/typeface_table.h"

namespace gridwork::testing {
namespace {

class RangeBordersTest : public FormatTest {
 protected:
  struct Result {
    SSBorderLine top, bottom, left, right;
    SSShade shade;
  };
  Result Query(std::vector<SSRange> ranges) {
    SSRangeList list{static_cast<int32_t>(ranges.size()), ranges.data()};
    Result r{};
    EXPECT_EQ(GetRangeBorders(ctx(), &list, &r.top, &r.bottom, &r.left, &r.right, &r.shade), 0);
    return r;
  }
  SSShade Shades(std::vector<SSRange> ranges) {
    SSRangeList list{static_cast<int32_t>(ranges.size()), ranges.data()};
    SSShade s{};
    GetRangeShades(ctx(), &list, &s);
    return s;
  }
  // A number cell whose top side and shading are given.
  uint32_t Bordered(int column, int row, uint8_t topKind, uint8_t topColour, uint8_t pattern = 0,
                    uint8_t fg = 0, uint8_t bg = 0) {
    const uint32_t id = PutNumber(column, row, 0, 1.0);
    uint8_t sides[16] = {topKind, 1, topColour, 0};
    setBorders(ctx(), id, sides);
    const uint8_t shades[4] = {pattern, fg, bg, 0};
    ssSetCellShade(ctx(), Cell(id), shades);
    return id;
  }
  // An attribute record with a top side.
  uint16_t TopAttr(uint8_t kind, uint8_t colour) {
    SSAttrSet set{};
    std::memset(set.borders.sides, 255, sizeof set.borders.sides);
    std::memset(set.borders.shades, 255, sizeof set.borders.shades);
    set.borders.sides[0] = kind;
    set.borders.sides[1] = 1;
    set.borders.sides[2] = colour;
    set.bits = setbit::kBorders;
    return ssMergedAttrDex(ctx(), &set, 0);
  }
  static SSRange Block(int fr, int lr, int fc, int lc) {
    return SSRange{fr, lr, static_cast<int16_t>(fc), 0, static_cast<int16_t>(lc), 0};
  }
};

TEST_F(RangeBordersTest, CommonAndMixedSides) {
  for (int c = 0; c < 3; ++c) Bordered(c, 0, 1, 0);
  Result r = Query({Block(0, 0, 0, 2)});
  EXPECT_EQ(r.top.kind, 1);
  EXPECT_EQ(r.top.colour, 0);
  EXPECT_EQ(r.bottom.kind, 0);
  Bordered(1, 0, 0, 0);
  r = Query({Block(0, 0, 0, 2)});
  EXPECT_EQ(r.top.kind, 255);
  EXPECT_EQ(r.top.colour, 0);
  // Colours are compared apart from kinds.
  Bordered(1, 0, 2, 0);
  Bordered(2, 0, 1, 4);
  r = Query({Block(0, 0, 0, 1)});
  EXPECT_EQ(r.top.kind, 255);
  EXPECT_EQ(r.top.colour, 0);
  r = Query({Block(0, 0, 0, 0), Block(0, 0, 2, 2)});
  EXPECT_EQ(r.top.kind, 1);
  EXPECT_EQ(r.top.colour, 255);
  // An empty list leaves everything cleared.
  r = Query({});
  EXPECT_EQ(r.top.kind, 0);
  EXPECT_EQ(r.shade.pattern, 0);
}

TEST_F(RangeBordersTest, AutomaticColoursComeBackAsTheColourCount) {
  Bordered(0, 0, 1, 253, 2, 253, 254);
  Bordered(1, 0, 1, 253, 2, 253, 254);
  const Result r = Query({Block(0, 0, 0, 1)});
  const int count = SSGetNumColors(ctx());
  ASSERT_GT(count, 0);
  EXPECT_EQ(r.top.colour, count);
  EXPECT_EQ(r.shade.foreground, count);
  EXPECT_EQ(r.shade.background, count);
}

TEST_F(RangeBordersTest, PatternsDifferWithEqualColours) {
  Bordered(0, 0, 0, 0, 1, 5, 6);
  Bordered(1, 0, 0, 0, 2, 5, 6);
  const Result r = Query({Block(0, 0, 0, 1)});
  EXPECT_EQ(r.shade.pattern, 255);
  EXPECT_EQ(r.shade.foreground, 5);
  EXPECT_EQ(r.shade.background, 6);
  const SSShade s = Shades({Block(0, 0, 0, 1)});
  EXPECT_EQ(s.pattern, 255);
  EXPECT_EQ(s.foreground, 5);
  EXPECT_EQ(s.background, 6);
}

TEST_F(RangeBordersTest, WholeColumnsThroughTheirFormats) {
  PutNumber(0, 0, 0, 1.0);  // the used area is A1
  Add(0, 0, 2, TopAttr(3, 7));
  Result r = Query({Cols(2, 2)});
  EXPECT_EQ(r.top.kind, 3);
  EXPECT_EQ(r.top.colour, 7);
  // An unformatted column beside it brings plain positions in.
  r = Query({Cols(2, 3)});
  EXPECT_EQ(r.top.kind, 255);
  EXPECT_EQ(r.top.colour, 255);
  // With both columns formatted and cells that agree, every position has the
  // side, beyond the used area too; one cell without it makes it mixed.
  Add(0, 0, 3, TopAttr(3, 7));
  for (int row = 0; row < 4; ++row) Bordered(2, row, 3, 7);
  r = Query({Cols(2, 3)});
  EXPECT_EQ(r.top.kind, 3);
  Bordered(3, 1, 0, 7);
  r = Query({Cols(2, 3)});
  EXPECT_EQ(r.top.kind, 255);
  EXPECT_EQ(r.top.colour, 7);
  // Rows below the used area, one of them formatted alike.
  Add(0, 1, 10, TopAttr(3, 7));
  r = Query({SSRange{5, 12, 2, 0, 3, 0}});
  EXPECT_EQ(r.top.kind, 3);
}

TEST_F(RangeBordersTest, EmptyPositionsTakeTheirFormats) {
  Add(0, 1, 2, TopAttr(2, 9));
  Slot(1, 2, kSlotPlain);
  Bordered(0, 2, 2, 9);
  Result r = Query({Block(2, 2, 0, 0), Block(2, 2, 2, 3)});
  EXPECT_EQ(r.top.kind, 2);
  r = Query({Block(2, 2, 0, 1)});
  EXPECT_EQ(r.top.kind, 255);  // the plain slot
  uint8_t borders[16], shades[4];
  getNullCellBSFromPassFrmt(ctx(), nullptr, borders, shades, Row(2), nullptr);
  EXPECT_EQ(borders[0], 0);
  const SSCoord at{2, 5, 0};
  getNullCellBSFromPassFrmt(ctx(), &at, borders, shades, Row(2), nullptr);
  EXPECT_EQ(borders[0], 2);
}

TEST_F(RangeBordersTest, CellAccessors) {
  const uint32_t id = Bordered(0, 0, 1, 0, 4, 1, 2);
  EXPECT_EQ(IsShaded(ctx(), id), 4);
  EXPECT_EQ(HasBorders(ctx(), id), 1);
  EXPECT_EQ(getShades(ctx(), id)[1], 1);
  EXPECT_EQ(IsShaded(ctx(), 0), 0);
  EXPECT_EQ(HasBorders(ctx(), 0), 0);
  EXPECT_EQ(getShades(ctx(), 0), nullptr);
  EXPECT_EQ(HasBorders(ctx(), PutNumber(1, 0, 0, 2.0)), 0);
}

}  // namespace
}  // namespace gridwork::testing
