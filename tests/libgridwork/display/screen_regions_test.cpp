// Region ids, pixel boxes and the region under a point, over a window of 10
// screen columns of 83 pixels and rows of 18, headers 40 wide and 20 high.
#include "display/screen_regions.h"

#include <gtest/gtest.h>

#include "layout_fixture.h"

namespace gridwork {
namespace {

class ScreenRegionTest : public testing::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    Win()->gridWidthPx = 10 * 83;
    ssVfyWindow(ctx(), 0);
    ASSERT_EQ(Win()->numScrCols, 10);
  }
};

TEST_F(ScreenRegionTest, IdsRunRowByRowAfterTheHeaders) {
  EXPECT_EQ(ScreenCordToRgnId(ctx(), -1, -1), 0);
  EXPECT_EQ(ScreenCordToRgnId(ctx(), -1, 0), 11);
  EXPECT_EQ(ScreenCordToRgnId(ctx(), 0, 0), 12);
  int column = 9, row = 9;
  RgnToCoord(ctx(), 12, &column, &row);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 0);
  int32_t x, w, y, h;
  CoordToXY(ctx(), -1, -1, &x, &w, &y, &h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(h, 20);
  RgnToXY(ctx(), ScreenCordToRgnId(ctx(), 2, 1), &x, &w, &y, &h);
  EXPECT_EQ(x, 40 + 2 * 83);
  EXPECT_EQ(w, 83);
  EXPECT_EQ(y, 20 + 18);
  EXPECT_EQ(h, 18);
}

TEST_F(ScreenRegionTest, PointsFindTheirRegion) {
  const int32_t edge = 40 - 1 + 83;  // right edge of screen column 0
  struct Case {
    int32_t x, y;
    int region;
  };
  const Case cases[] = {
      {edge, 30, 12},  // on the edge, in the grid: that column
      {edge, 10, 2},   // on the edge, in the header strip: the next
      {edge + 1, 30, 13},
      {10, 10, 0},                                     // the corner
      {10, 30, 11},                                    // a row header
      {100, 5000, 12 + 11 * (Win()->numScrRows - 1)},  // below the last row: the last row
      {40 - 1 + 10 * 83 + 1, 30, -1},                  // right of the last column
  };
  for (const Case& c : cases) EXPECT_EQ(XYtoRgn(ctx(), c.x, c.y), c.region) << c.x << "," << c.y;
}

TEST_F(ScreenRegionTest, TitleRowsAreOffLimitsExceptWithTitles) {
  SetSpans({{1, 32766}}, {{0, 701}});
  TitleRows({0});
  ssVfyWindow(ctx(), 0);
  EXPECT_EQ(XYtoRgn(ctx(), 50, 25), -1);
  EXPECT_EQ(XYtoRgnWithTitle(ctx(), 50, 25), 12);
  EXPECT_EQ(XYtoRgn(ctx(), 50, 25 + 18), 23);
}

}  // namespace
}  // namespace gridwork
