// Scroll bars without a display: counting visible rows and columns, the
// extent of the scrolling area, and when the thumbs are set (the host's
// window manager calls).
#include "display/scroll_bars.h"

#include <gtest/gtest.h>

#include <string>

#include "host/testing/x11_testing.h"
#include "layout_fixture.h"
#include "model/units.h"

namespace gridwork {
namespace {

class ScrollBarsTest : public testing::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    Win()->desc.width = 5000;
    Win()->desc.height = 2500;
    ssVfyWindow(ctx(), 0);
  }
};

TEST_F(ScrollBarsTest, HiddenRowsAndColumnsAreNotCounted) {
  SetSpans({{0, 11}, {15, 32766}}, {{0, 3}, {6, 701}});
  EXPECT_EQ(ScrollCount(ctx(), 20, 10, 0), 7);
  EXPECT_EQ(ScrollCount(ctx(), 10, 20, 0), -7);
  EXPECT_EQ(ScrollCount(ctx(), 8, 1, 1), 5);
  const int32_t spans[] = {0, 11, 15, 32766};
  EXPECT_EQ(GetIndxFromStart(ctx(), 0, spans, 2), 1);
  EXPECT_EQ(GetIndxFromStart(ctx(), 15, spans, 2), 13);
  EXPECT_EQ(GetIndxFromStart(ctx(), 13, spans, 2), 12 + 32752);  // hidden: the total
}

TEST_F(ScrollBarsTest, AnEmptyDocumentScrollsOneDefaultRowAndColumnPastItsPosition) {
  for (const SSCoord topLeft : {SSCoord{0, 0, 0}, SSCoord{40, 7, 0}}) {
    Win()->topLeft = topLeft;
    int32_t hTotal = 0, vTotal = 0, hFirst = 0, vFirst = 0;
    Dimensions(ctx(), &hTotal, &vTotal, &hFirst, &vFirst);
    // A row is 15 + 3 pixels, the default one 15; a column 10 x 8 + 3, the
    // default one 80; at 90 pixels an inch.
    EXPECT_NEAR(vTotal - vFirst, (18 + 15) * 1000 / 90, 2) << topLeft.row;
    EXPECT_NEAR(hTotal - hFirst, (83 + 80) * 1000 / 90, 2) << topLeft.column;
    EXPECT_NEAR(vFirst, topLeft.row * 18 * 1000 / 90, 2 + topLeft.row / 2);
  }
  // The used area and objects lie further out.
  g()->lastRow = 99;
  g()->objLastColumn = 20;
  int32_t hTotal = 0, vTotal = 0, hFirst = 0, vFirst = 0;
  Win()->topLeft = SSCoord{0, 0, 0};
  Dimensions(ctx(), &hTotal, &vTotal, &hFirst, &vFirst);
  EXPECT_NEAR(vTotal, (100 * 18 + 15) * 1000 / 90, 12);
  EXPECT_NEAR(hTotal, (21 * 83 + 80) * 1000 / 90, 12);
}

TEST_F(ScrollBarsTest, ThumbsAreSetOnlyWhenThePositionOrTheExtentChanged) {
  Win()->hostWindow = 0;  // no host window: nothing at all
  SetFlag(ctx(), ctxflag::kScrollThumbsStale);
  size_t calls = hosttest::WindowManagerCalls();
  NewThumbs(ctx());
  EXPECT_EQ(hosttest::WindowManagerCalls(), calls);

  Win()->hostWindow = 3;  // unknown to the host: its answers are faults
  NewThumbs(ctx());
  EXPECT_GT(hosttest::WindowManagerCalls(), calls);
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kScrollThumbsStale));
  EXPECT_EQ(Win()->lastVThumbValue, Win()->desc.vThumbValue);
  EXPECT_EQ(Win()->desc.vThumbValue, 1);
  EXPECT_EQ(Win()->desc.title, nullptr);

  calls = hosttest::WindowManagerCalls();
  NewThumbs(ctx());
  EXPECT_EQ(hosttest::WindowManagerCalls(), calls);
  Win()->topLeft.row = 30;  // scrolled
  NewThumbs(ctx());
  EXPECT_GT(hosttest::WindowManagerCalls(), calls);
  EXPECT_EQ(Win()->thumbTopRow, 30);
  EXPECT_GT(Win()->desc.vThumbValue, 1);
}

}  // namespace
}  // namespace gridwork
