// Objects on a printed page, drawn straight into a print stream and read
// back through the print service's reader: which objects print, an object
// printed whole on the page where it starts, objects in the title rows on
// every page, and the frame at half scale. No embedded document runs here, so a printed object
// is its cleared rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "layer_fixture.h"
#include "model/view_record.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_printing.h"
#include "objects/sheet_object.h"
#include "state/print_state.h"

namespace gridwork::testing {
namespace {

using Poly = hosttest::PrintedPolyline;

class ObjectPagesTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    SSPrintState& p = ctx_->print;
    p.printing = 1;
    p.scaleX = p.scaleY = 100;
    p.gridLineWidth = 4;
    p.pageLeft = PageSetup().leftMargin;
    p.pageTop = PageSetup().topMargin;
    p.pageRight = p.pageLeft + 6000 - 1;
    p.pageBottom = p.pageTop + 8000 - 1;
    p.printView = nullptr;
  }
  void TearDown() override {
    SSPrintState& p = ctx_->print;
    p.printing = 0;
    p.printView = nullptr;
    p.titleRowsHeight = p.titleColumnsWidth = 0;
    LayerTest::TearDown();
  }
  SSObject* Object(const char* name, int type, SSRect printRect, uint32_t flags = objflag::kPrint) {
    SSObject* o = SSAllocObj(ctx_, 0);
    std::strcpy(o->name, name);
    o->type = type;
    o->printRect = printRect;
    o->xScale = o->yScale = 100.0;
    o->flags = (o->flags & ~(objflag::kPrint | objflag::kHidden | objflag::kIncomplete)) | flags;
    return o;
  }
  // The pages' fills after printing the objects of each page origin.
  std::vector<std::vector<Poly>> Print(std::vector<std::pair<int32_t, int32_t>> origins) {
    PageStream stream(Path("objects.spool"));
    EXPECT_TRUE(stream.ok());
    for (size_t i = 0; i < origins.size(); ++i) {
      if (i > 0) se_newpage(0, 8500, 11000, 500, 0, 0, 0, nullptr, nullptr, 0, 0, 0);
      PrintAllGraphicObjs(ctx_, 0, nullptr, origins[i].first, origins[i].second,
                          ctx_->print.pageLeft, ctx_->print.pageTop);
    }
    const hosttest::PrintedSpool spool = stream.End();
    std::vector<std::vector<Poly>> fills;
    for (const hosttest::PrintedPage& page : spool.pages) {
      fills.emplace_back();
      for (const Poly& p : page.polylines)
        if (p.fill) fills.back().push_back(p);
    }
    return fills;
  }
};

TEST_F(ObjectPagesTest, ButtonsSoundsHiddenUnprintableAndIncompleteObjectsNeverPrint) {
  Object("Button", objtype::kButton, SSRect{100, 100, 500, 300});
  Object("Sound", objtype::kAudio, SSRect{100, 500, 500, 300});
  Object("Hidden", objtype::kGraphics, SSRect{100, 900, 500, 300},
         objflag::kPrint | objflag::kHidden);
  Object("Unprinted", objtype::kGraphics, SSRect{100, 1300, 500, 300}, 0);
  Object("Incomplete", objtype::kChart, SSRect{100, 1700, 500, 300},
         objflag::kPrint | objflag::kIncomplete);
  Object("Picture", objtype::kGraphics, SSRect{1000, 2000, 500, 300});
  const auto fills = Print({{0, 0}});
  ASSERT_EQ(fills.size(), 1u);
  ASSERT_EQ(fills[0].size(), 1u) << "only the picture's area is cleared";
  const int32_t left = ctx_->print.pageLeft, top = ctx_->print.pageTop;
  EXPECT_EQ(fills[0][0].paths[0][0], left + 1000);
  EXPECT_EQ(fills[0][0].paths[0][1], top + 2000);
  EXPECT_EQ(ssObjIsPrintAble(ctx_, nullptr, objtype::kGraphics), 1);
  EXPECT_EQ(ssObjIsPrintAble(ctx_, nullptr, objtype::kButton), 0);
}

TEST_F(ObjectPagesTest, ASheetDrawnAsAChartsInsetDrawsThatChartAlone) {
  SSPrintState& p = ctx_->print;
  Object("Picture", objtype::kGraphics, SSRect{100, 100, 500, 300});
  SSObject* chart = Object("Chart", objtype::kChart, SSRect{1000, 2000, 500, 300});
  p.drawFlags |= prtdraw::kChartInset;
  p.insetSourceObject = chart;
  auto fills = Print({{0, 0}});
  ASSERT_EQ(fills.size(), 1u);
  ASSERT_EQ(fills[0].size(), 1u) << "the chart's area only";
  EXPECT_EQ(fills[0][0].paths[0][0], p.pageLeft + 1000);
  p.insetSourceObject = nullptr;
  fills = Print({{0, 0}});
  EXPECT_TRUE(fills.empty() || fills[0].empty()) << "no source object, nothing";
  p.drawFlags &= ~prtdraw::kChartInset;
}

// Pages of 6000 mils side by side. A picture and a chart starting on the
// first page and reaching 500 past its edge are fitted whole into the room
// left there, and the next page does not show them again; an object that
// starts before the printed area shows its part, cut at the page's edge.
TEST_F(ObjectPagesTest, AnObjectPrintsWholeOnThePageWhereItStarts) {
  Object("Wide", objtype::kGraphics, SSRect{2500, 200, 4000, 400});
  Object("Chart", objtype::kChart, SSRect{3000, 1200, 3500, 400});
  const auto fills = Print({{0, 0}, {6000, 0}});
  const int32_t left = ctx_->print.pageLeft;
  ASSERT_EQ(fills.size(), 2u);
  ASSERT_EQ(fills[0].size(), 2u);
  for (const Poly& f : fills[0]) {
    ASSERT_FALSE(f.clip.empty());
    EXPECT_LE(f.paths[0][0], f.clip[0] + f.clip[2]);
    const int32_t right = std::max({f.paths[0][0], f.paths[0][2], f.paths[0][4]});
    EXPECT_EQ(right, left + 5999) << "fitted up to the page's edge, not cut there";
    EXPECT_GE(f.clip[0] + f.clip[2], right);
  }
  EXPECT_EQ(fills[0][0].paths[0][0], left + 2500);
  EXPECT_EQ(fills[0][1].paths[0][0], left + 3000);
  EXPECT_TRUE(fills[1].empty()) << "printed once, where it starts";

  SSObject* before = Object("Before", objtype::kGraphics, SSRect{-500, 200, 2000, 400});
  const auto cut = Print({{0, 0}});
  before->flags &= ~objflag::kPrint;
  ASSERT_EQ(cut[0].size(), 3u);
  const Poly& f = cut[0][2];
  EXPECT_EQ(f.paths[0][0], left - 500);  // drawn from the object's own start
  ASSERT_FALSE(f.clip.empty());
  EXPECT_EQ(f.clip[0], left - 1);  // but clipped at the page's edge
}

TEST_F(ObjectPagesTest, ATitleRowObjectPrintsAtOnePlaceOnEveryPage) {
  SSPrintState& p = ctx_->print;
  SSView* view = ssCurViewPtr(ctx_);
  view->titleRowCount = 1;
  view->titleRows[0] = 0;
  p.printView = view;
  p.titleRowsHeight = 500;
  SSObject* title = Object("Title", objtype::kGraphics, SSRect{100, 100, 400, 200});
  title->anchor = SSRange{0, 0, 1, 0, 1, 0};
  SSObject* body = Object("Body", objtype::kGraphics, SSRect{100, 8100, 400, 200});
  body->anchor = SSRange{40, 41, 1, 0, 1, 0};
  const auto fills = Print({{0, 0}, {0, 7500}});
  ASSERT_EQ(fills.size(), 2u);
  ASSERT_EQ(fills[0].size(), 1u);  // the body lies on the second page only
  ASSERT_EQ(fills[1].size(), 2u);
  EXPECT_EQ(fills[0][0].paths[0][1], p.pageTop + 100);
  EXPECT_EQ(fills[1][0].paths[0][1], p.pageTop + 100);
  // Other objects move down by the title rows' height.
  EXPECT_EQ(fills[1][1].paths[0][1], p.pageTop + 600 + 500);
  view->titleRowCount = 0;
}

TEST_F(ObjectPagesTest, TheFrameAtHalfScaleSpansHalfTheWidthWithTheGridLineWidth) {
  SSPrintState& p = ctx_->print;
  p.scaleX = p.scaleY = 50;
  PageStream stream(Path("frame.spool"));
  ASSERT_TRUE(stream.ok());
  SSPrtObjBoundary(ctx_, p.pageLeft, p.pageTop, 1000, 600);
  const hosttest::PrintedSpool spool = stream.End();
  ASSERT_EQ(spool.pages.size(), 1u);
  ASSERT_EQ(spool.pages[0].polylines.size(), 1u);
  const Poly& frame = spool.pages[0].polylines[0];
  ASSERT_EQ(frame.paths.size(), 1u);
  ASSERT_EQ(frame.paths[0].size(), 10u);
  EXPECT_EQ(frame.paths[0][2] - frame.paths[0][0], 499);
  EXPECT_EQ(frame.paths[0][5] - frame.paths[0][1], 299);
  EXPECT_EQ(frame.lineWidth, 4);
  EXPECT_EQ(frame.dashStyle, 0);
}

}  // namespace
}  // namespace gridwork::testing
