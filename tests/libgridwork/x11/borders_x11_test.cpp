// Cell borders over a real window: the wider border wins a shared edge, a
// vertical border under running text is left out, and the joins of double
// lines (a cap where one crossing edge is double, none where the line goes
// on double).
#include "paint_fixture.h"

#include <array>
#include <initializer_list>
#include <string>

#include <X11/Xlib.h>
#include "model/attr_pool.h"
#include "model/formats/colour_table.h"

namespace gridwork {
namespace {

constexpr int kTop = 0, kLeft = 8, kRight = 12;

class BordersTest : public testing::PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    SSSetDefaultColors(ctx(), &g()->colorTable);
    black_ = SSGetColorIndexFromName(ctx(), "Black");
    red_ = SSGetColorIndexFromName(ctx(), "Red");
    ASSERT_GE(black_, 0);
    ASSERT_GE(red_, 0);
  }
  // Gives the cell sides {offset, kind, colour}.
  void Sides(uint32_t id, std::initializer_list<std::array<int, 3>> sides) {
    uint8_t b[16] = {};
    for (const auto& s : sides) {
      b[s[0]] = static_cast<uint8_t>(s[1]);
      b[s[0] + 2] = static_cast<uint8_t>(s[2]);
    }
    ssSetCellBorders(ctx(), At(id), b);
  }
  int32_t LineLeft(int c) { return X(c) - 2; }
  int32_t LineAbove(int r) { return Y(r) - 2; }
  static constexpr uint32_t kBlack = 0;
  int black_ = 0, red_ = 0;
};

TEST_F(BordersTest, AThreePixelBorderBeatsAOnePixelOneOfAnyColour) {
  Sides(Number(0, 1, 1), {{kRight, 1, red_}});
  Sides(Number(1, 1, 2), {{kLeft, 3, black_}});
  Pass();
  const gwtest::Shot s = Shot("border_three_beats_one");
  const int32_t x = LineLeft(1);
  for (int y = Y(1); y < Y(1) + H(1); ++y)
    for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(s.at(x + dx, y), kBlack) << dx << "," << y;
}

TEST_F(BordersTest, AVerticalBorderUnderRunningTextIsLeftOut) {
  Sides(Text(0, 2, "a label running over the border"), {{kRight, 1, black_}});
  Sides(Text(0, 4, "short"), {{kRight, 1, black_}});
  Pass();
  const gwtest::Shot s = Shot("border_under_text");
  const int32_t x = LineLeft(1);
  EXPECT_EQ(s.count(x, Y(4), 1, H(4), kBlack), H(4));  // the border beside short text
  EXPECT_LT(s.count(x, Y(2), 1, H(2), kBlack), H(2) / 2);
}

TEST_F(BordersTest, DoubleLinesGetACapWhereOneCrossingIsDoubleAndNoneWhereTheyGoOn) {
  // D2: double top and left, a corner on its own.
  Sides(Number(3, 1, 1), {{kTop, 5, 253}, {kLeft, 5, 253}});
  // B2 and B3 double on the left, B3 double on top: the vertical line goes
  // on across the crossing.
  Sides(Number(1, 1, 1), {{kLeft, 5, 253}});
  Sides(Number(1, 2, 1), {{kLeft, 5, 253}, {kTop, 5, 253}});
  Pass();
  const gwtest::Shot s = Shot("double_borders");
  // The corner: outer strokes closed by the cap, the centre erased.
  const int32_t cx = LineLeft(3), cy = LineAbove(1);
  EXPECT_EQ(s.at(cx - 1, cy - 1), kBlack);
  EXPECT_EQ(s.at(cx + 1, cy - 1), kBlack);
  EXPECT_EQ(s.at(cx - 1, cy + 1), kBlack);
  EXPECT_EQ(s.at(cx, cy + 4), 0xffffffu);
  EXPECT_EQ(s.at(cx + 1, cy + 4), kBlack);
  // The crossing: no cap over the vertical line's centre, its left stroke
  // runs on, the top line's strokes start beside it.
  const int32_t x = LineLeft(1), y = LineAbove(2);
  EXPECT_EQ(s.at(x, y - 1), 0xffffffu);
  EXPECT_EQ(s.at(x - 1, y), kBlack);
  EXPECT_EQ(s.at(x + 2, y - 1), kBlack);
  EXPECT_EQ(s.at(x + 2, y + 1), kBlack);
  EXPECT_EQ(s.at(x + 2, y), 0xffffffu);
}

TEST_F(BordersTest, OnlyTheBlockOfChangedBordersIsRepaintedAndEqualShadingIsOneFill) {
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) Number(c, r, r * 10 + c);
  Pass();
  const gwtest::Shot before = Shot();
  // The records change without a change mark: the pending damaged borders
  // find them.
  const uint8_t solid[4] = {8, 253, 254, 0};
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) ssSetCellShade(ctx(), At(GetCell(ctx(), c, r, 0)), solid);
  SetWinFlag(Win(), SSWinFlag::kDamagedBorders);
  const unsigned long requests = XNextRequest(Dpy);
  Pass();
  const gwtest::Shot after = Shot("damaged_shading");
  EXPECT_GT(XNextRequest(Dpy), requests);
  // Shaded solid: the interiors are the foreground; nothing outside the
  // block and its grid lines changed.
  EXPECT_EQ(after.at(X(2) + 1, Y(2) + 1), kBlack);
  int changedOutside = 0;
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x) {
      const bool near = x >= LineLeft(1) - 1 && x <= LineLeft(4) + 1 && y >= LineAbove(1) - 1 &&
                        y <= LineAbove(4) + 1;
      if (!near && after.at(x, y) != before.at(x, y)) ++changedOutside;
    }
  EXPECT_EQ(changedOutside, 0);
}

}  // namespace
}  // namespace gridwork
