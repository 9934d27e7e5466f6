// The placement of an object anchored in a view's frozen titles: 83-pixel
// columns (10 characters of 8 pixels and a 3-pixel gap) and 18-pixel rows
// (12 points at 90 pixels an inch and a 3-pixel gap).
#include <gtest/gtest.h>

#include "../display/layout_fixture.h"
#include "display/window_fit.h"
#include "interaction/drag_modes.h"
#include "model/doc_globals.h"

namespace gridwork::testing {
namespace {

class TitlePlacementTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    TitleRows({2, 3});
    SSView* v = View();
    v->titleColCount = 2;
    v->titleCols[0] = 1;
    v->titleCols[1] = 2;
    Win()->topLeft = SSCoord{4, 3, 0};
    ssVfyWindow(ctx(), 0);
  }
  struct Place {
    int result, x, y, width, height;
  };
  Place At(SSRange r, double c0, double r0, double c1, double r1) {
    Place p{};
    p.result =
        ssPosFromRngForTitleObj(ctx(), View(), &r, c0, r0, c1, r1, &p.x, &p.y, &p.width, &p.height);
    return p;
  }
};

TEST_F(TitlePlacementTest, FromTheTitlesIntoTheScrollingArea) {
  // B3 (a title column and row) to D5 (the first scrolling column and row).
  const Place p = At(SSRange{2, 4, 1, 0, 3, 0}, 0.5, 0.25, 0.5, 1.0);
  EXPECT_EQ(p.result, 1);
  EXPECT_EQ(p.x, -124);  // half of B and all of C back from the titles' end
  EXPECT_EQ(p.y, -31);   // three quarters of row 3 and row 4
  EXPECT_EQ(p.width, 166);
  EXPECT_EQ(p.height, 49);
}

TEST_F(TitlePlacementTest, WithinOneTitleCellAndAtTheZoom) {
  const Place one = At(SSRange{3, 3, 2, 0, 2, 0}, 0.25, 0.0, 0.75, 0.5);
  EXPECT_EQ(one.result, 1);
  EXPECT_EQ(one.x, -62);
  EXPECT_EQ(one.width, 41);
  EXPECT_EQ(one.y, -18);
  EXPECT_EQ(one.height, 9);
  ctx()->docGlobals->zoom = 200;  // rows follow the zoom: 30 + 3 pixels
  const Place zoomed = At(SSRange{3, 3, 2, 0, 2, 0}, 0.25, 0.0, 0.75, 0.5);
  EXPECT_EQ(zoomed.y, -33);
  EXPECT_EQ(zoomed.height, 16);
}

TEST_F(TitlePlacementTest, ARangeOutsideTheTitlesHasNoPlacement) {
  for (const SSRange& r :
       {SSRange{4, 5, 1, 0, 3, 0}, SSRange{2, 4, 3, 0, 4, 0}, SSRange{2, 4, 1, 0, 600, 0}}) {
    const Place p = At(r, 0, 0, 1, 1);
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.x | p.y | p.width | p.height, 0);
  }
}

}  // namespace
}  // namespace gridwork::testing
