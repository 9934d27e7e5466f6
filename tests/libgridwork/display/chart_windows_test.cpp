// Charts in more than one window, on a constructed sheet (layout_fixture.h):
// the visibility walk over the windows leaves the current one current and
// finds a chart shown only in another; above a changed chart, a chart is
// repainted whole and any other object only where it overlaps. Painting is observed
// through the paint macro the objects' documents answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/interpreter.h"
#include "host/macro_values.h"
#include "layout_fixture.h"
#include "model/current_window.h"
#include "objects/chart_defs.h"
#include "objects/chart_objects.h"
#include "objects/inset_calls.h"
#include "objects/object_geometry.h"
#include "objects/object_life.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "views/doc_position_cache.h"

namespace gridwork::testing {
namespace {

struct Paint {
  int32_t task;
  SSRect rect, visible;  // mils
};
std::vector<Paint> paints;

int32_t Read32(const char* bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}
SSRect ReadRect(const char* bytes, size_t at) {
  return SSRect{Read32(bytes, at), Read32(bytes, at + 4), Read32(bytes, at + 8),
                Read32(bytes, at + 12)};
}

// [drawable, object description, paint record].
MoxData RecordPaint(int32_t count, const MoxData* args) {
  if (count < 3) return 0;
  const int32_t task = WqIntFromDataPtr(WqArrayElement(args[1], 1));
  const char* block = WqStrPtrFromDataPtr(args[2]);
  if (WqDataLength(args[2]) < static_cast<int32_t>(insetrec::kVisible + 16)) return 0;
  paints.push_back({task, ReadRect(block, insetrec::kRect), ReadRect(block, insetrec::kVisible)});
  return 0;
}

class ChartWindowsTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    paints.clear();
    MoxRegisterFunction("paint_inset_object$", &RecordPaint);
    ctx()->units.charWidthUnzoomedPx = 8;
    // A second window like the first, on the same view.
    ssInitWindow(ctx(), 1);
    ASSERT_EQ(ctx()->winCount, 2);
    SSWindowRec& first = ctx()->windows[0];
    SSWindowRec& second = ctx()->windows[1];
    second.view = first.view;
    second.colHdrTop = first.colHdrTop;
    second.gridTop = first.gridTop;
    second.gridLeft = first.gridLeft;
    second.gridHeightPx = first.gridHeightPx;
    second.gridWidthPx = first.gridWidthPx;
    second.scrRowCap = first.scrRowCap;
    second.scrColCap = first.scrColCap;
    for (SSWindowRec* w : {&first, &second})
      w->origin.gridX = w->gridLeft, w->origin.gridY = w->gridTop;
    Show(0, 0);
    Show(1, 0);
    SSSetCurWin(ctx(), 0);
    ssUpdateRowColDocPosition(ctx(), View());
  }
  void TearDown() override {
    MoxRegisterFunction("paint_inset_object$", nullptr);
    LayoutTest::TearDown();
  }

  // Scrolls window n so that its top row is row.
  void Show(int n, int32_t row) {
    SSSetCurWin(ctx(), n);
    ctx()->curWin->topLeft.row = row;
    ctx()->curWin->currentCell.row = row;
    ASSERT_GE(ssVfyWindow(ctx(), 0), -1);
    ASSERT_EQ(ctx()->curWin->scrRowSheetRow[0], row);
  }

  // A chart (or, with picture set, a picture) with a document of that task,
  // drawn in the current window.
  SSObject* Chart(const char* name, int32_t task, SSRange r, bool picture = false) {
    SSObject* o = SSAllocObj(ctx(), 0);
    std::strcpy(o->name, name);
    o->type = picture ? objtype::kGraphics : objtype::kChart;
    o->childTaskId = task;
    o->anchor = r;
    o->botXOff = o->botYOff = 1.0;
    ssGetObjDocPos(ctx(), View(), &o->anchor, 0, 0, 1, 1, &o->rect);
    ssObjAddDocPosToAllViews(ctx(), o, View(), o->rect.x, o->rect.y, o->rect.width, o->rect.height);
    o->flags &= ~objflag::kRedraw;  // as drawn, in the current window
    SSRect screen{};
    SSCvtObjToScreenPos(ctx(), o, &screen);
    ssAddObjToWin(ctx(), o->name, &screen, drawn_++);
    if (!picture) {
      EXPECT_NE(SSInitBG(ctx(), name, "", "Bar", nullptr), 0u);
    }
    return o;
  }
  int drawn_ = 0;
};

TEST_F(ChartWindowsTest, VisibilityLooksInEveryWindowAndKeepsTheCurrentOne) {
  SSObject* top = Chart("Top", 7, SSRange{1, 3, 1, 0, 2, 0});
  SSObject* low = Chart("Low", 8, SSRange{33, 35, 1, 0, 2, 0});
  Show(0, 30);  // the first window shows Low only, the second Top only
  struct Case {
    SSObject* chart;
    int current;
    int visible;
  };
  for (const Case& c : {Case{top, 0, 1}, Case{top, 1, 1}, Case{low, 0, 1}, Case{low, 1, 1}}) {
    SSSetCurWin(ctx(), c.current);
    EXPECT_EQ(ssChartVisibleOnScreen(ctx(), c.chart), c.visible) << c.chart->name << c.current;
    EXPECT_EQ(ctx()->curWin, &ctx()->windows[c.current]) << c.chart->name << c.current;
    EXPECT_EQ(ctx()->curWinNum, c.current);
  }
  Show(1, 30);  // now neither shows Top
  SSSetCurWin(ctx(), 1);
  EXPECT_EQ(ssChartVisibleOnScreen(ctx(), top), 0);
  EXPECT_EQ(ctx()->curWin, &ctx()->windows[1]);
  Show(1, 0);
  top->flags |= objflag::kHidden;
  EXPECT_EQ(ssChartVisibleOnScreen(ctx(), top), 0) << "a hidden chart is never visible";
}

TEST_F(ChartWindowsTest, AboveAChangedChartAChartRepaintsWholeAndAPictureWhereTheyOverlap) {
  Show(1, 30);  // only the first window shows them
  SSSetCurWin(ctx(), 0);
  SSObject* lower = Chart("Lower", 7, SSRange{1, 4, 1, 0, 2, 0});
  SSObject* upper = Chart("Upper", 8, SSRange{4, 8, 2, 0, 3, 0});
  SSObject* picture = Chart("Picture", 9, SSRange{0, 2, 0, 0, 1, 0}, true);  // meets Lower only
  SSObject* apart = Chart("Apart", 10, SSRange{12, 14, 1, 0, 1, 0});
  lower->flags |= objflag::kRedraw;
  ssRedispAllObsoleteCharts(ctx(), 0);
  EXPECT_EQ(ctx()->curWinNum, 0);
  ASSERT_EQ(paints.size(), 3u) << "the changed chart and the two above it, in the one window";
  const auto whole = [](const Paint& p) {
    return p.visible.x == p.rect.x && p.visible.y == p.rect.y &&
           p.visible.width >= p.rect.width - 20 && p.visible.height >= p.rect.height - 20;
  };
  // In stacking order, so each lies over the one below.
  EXPECT_EQ(paints[0].task, 7);
  EXPECT_EQ(paints[1].task, 8);
  EXPECT_EQ(paints[2].task, 9);
  EXPECT_TRUE(whole(paints[0]));
  EXPECT_TRUE(whole(paints[1])) << "a chart is repainted whole";
  // The picture only inside the lower chart's area.
  const Paint& p = paints[2];
  const SSRect& l = paints[0].rect;
  EXPECT_FALSE(whole(p));
  EXPECT_GT(p.visible.width, 0);
  EXPECT_GT(p.visible.height, 0);
  EXPECT_GE(p.visible.x, l.x - 20);
  EXPECT_GE(p.visible.y, l.y - 20);
  EXPECT_LE(p.visible.x + p.visible.width, l.x + l.width + 20);
  EXPECT_LE(p.visible.y + p.visible.height, l.y + l.height + 20);
  // The marks stay for the next redisplay pass to clear.
  EXPECT_TRUE(lower->flags & objflag::kRedraw);
  EXPECT_TRUE(upper->flags & objflag::kRedraw);
  EXPECT_FALSE(apart->flags & objflag::kRedraw);
  for (SSObject* o : {lower, upper, picture, apart}) EXPECT_EQ(o->hasDamage, 0) << o->name;
}

}  // namespace
}  // namespace gridwork::testing
