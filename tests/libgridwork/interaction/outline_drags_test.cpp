// Dragging an object's outline on a constructed sheet (rows 18 pixels,
// columns 83, layout_fixture.h): the outline of every handle with its
// mirror, clamping to the cell area, moves, refused drags, the drop, and the
// size an object records in mils (a chart's through its macro).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../display/layout_fixture.h"
#include "display/window_fit.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "model/doc_globals.h"
#include "model/plate_record.h"
#include "model/units.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "state/stroke_state.h"
#include "views/doc_position_cache.h"

namespace gridwork::testing {
namespace {

std::vector<std::string> gChartCalls;

MoxData RecordChartCall(int32_t count, const MoxData* args) {
  std::string text = std::to_string(count);
  for (int32_t i = 0; i < count; ++i)
    text += " " + (WqIsString(args[i]) ? std::string(WqStrPtrFromDataPtr(args[i]))
                                       : std::to_string(WqIntFromDataPtr(args[i])));
  gChartCalls.push_back(text);
  return WqMakeIntData(0);
}

class OutlineDragTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ctx()->units.charWidthUnzoomedPx = 8;
    SSWindowRec* w = Win();
    w->widthPx = 639;
    w->heightPx = 479;
    w->origin.gridX = w->gridLeft, w->origin.gridY = w->gridTop;
    ssVfyWindow(ctx(), 0);  // the screen rows and columns: objects are on screen
    ssUpdateRowColDocPosition(ctx(), View());
    gChartCalls.clear();
  }
  void TearDown() override {
    MoxRegisterFunction("ss_update_chart$", nullptr);
    LayoutTest::TearDown();
  }
  // An object on the cells, entered in the window's visible list.
  SSObject* Placed(const char* name, SSRange r, int type = objtype::kGraphics) {
    SSObject* o = SSAllocObj(ctx(), 0);
    std::strcpy(o->name, name);
    o->type = type;
    o->anchor = r;
    o->botXOff = o->botYOff = 1.0;
    o->childTaskId = 7;
    ssGetObjDocPos(ctx(), View(), &o->anchor, 0, 0, 1, 1, &o->rect);
    ssObjAddDocPosToAllViews(ctx(), o, View(), o->rect.x, o->rect.y, o->rect.width, o->rect.height);
    o->flags &= ~objflag::kRedraw;  // as drawn
    SSRect s;
    SSCvtObjToScreenPos(ctx(), o, &s);
    ssAddObjToWin(ctx(), o->name, &s, Win()->objectCount);
    return o;
  }
  SSRect Outline(SSObject* o, SSRect from, int handle, int x, int y) {
    o->dragRect = from;
    SSRect out{};
    getNewObjRect(ctx(), x, y, handle, o, &out, 0, 0, 0);
    return out;
  }
};

void ExpectRect(const SSRect& r, int x, int y, int width, int height) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, width);
  EXPECT_EQ(r.height, height);
}

TEST_F(OutlineDragTest, EveryHandleKeepsTheOppositeSideAndMirrorsWhenCrossed) {
  SSObject* o = Placed("Pic", SSRange{1, 2, 1, 0, 1, 0});
  const SSRect start{100, 100, 20, 10};  // right 119, bottom 109
  struct Case {
    int handle, x, y;
    SSRect want;
    int next;
  } cases[] = {
      {2, 130, 125, {119, 109, 12, 17}, 5},  // past both sides
      {2, 130, 105, {119, 105, 12, 5}, 3},  {2, 110, 125, {110, 109, 10, 17}, 4},
      {2, 90, 90, {90, 90, 30, 20}, 2},     {3, 90, 90, {90, 90, 11, 20}, 2},
      {3, 90, 120, {90, 109, 11, 12}, 4},   {4, 130, 90, {119, 90, 12, 11}, 3},
      {5, 90, 90, {90, 90, 11, 11}, 2},     {5, 90, 105, {90, 100, 11, 6}, 4},
      {5, 105, 90, {100, 90, 6, 11}, 3},    {6, 50, 120, {100, 109, 20, 12}, 7},
      {7, 50, 95, {100, 95, 20, 6}, 6},  // above the top: width and x stay
      {8, 125, 50, {119, 100, 7, 10}, 9},   {9, 95, 50, {95, 100, 6, 10}, 8},
      {9, 100, 50, {100, 100, 1, 10}, 9},  // never smaller than a pixel
  };
  for (const Case& c : cases) {
    const SSRect r = Outline(o, start, c.handle, c.x, c.y);
    SCOPED_TRACE("handle " + std::to_string(c.handle) + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    ExpectRect(r, c.want.x, c.want.y, c.want.width, c.want.height);
    EXPECT_EQ(ctx()->screen.objectHandle, c.next);
  }
  // Taken on from the mirrored outline, the top-left handle comes back.
  const SSRect first = Outline(o, start, 2, 130, 125);
  const SSRect back = Outline(o, first, ctx()->screen.objectHandle, 90, 90);
  ExpectRect(back, 90, 90, 30, 20);
  EXPECT_EQ(ctx()->screen.objectHandle, 2);
}

TEST_F(OutlineDragTest, PointsOutsideTheCellAreaAreClampedAndMovesFollowThePress) {
  SSObject* o = Placed("Pic", SSRange{1, 2, 1, 0, 1, 0});
  const SSRect start{100, 100, 20, 10};
  // Left of the cells (x 40) and below the window (y 479).
  ExpectRect(Outline(o, start, 5, 10, 900), 40, 100, 61, 380);
  SSRect out{};
  o->dragRect = start;
  getNewObjRect(ctx(), 10, 300, 2, o, &out, 1, 7, 0);  // scrolled: less the step
  EXPECT_EQ(out.x, 33);
  o->dragStart[0] = 100, o->dragStart[1] = 100;
  ctx()->ui.drag.objPress[0] = 105, ctx()->ui.drag.objPress[1] = 104;
  ExpectRect(Outline(o, start, 1, 169, 144), 164, 140, 20, 10);
  EXPECT_EQ(ctx()->screen.objectHandle, 1);
}

TEST_F(OutlineDragTest, AMoveDropsTheObjectOnItsNewCells) {
  SSObject* o = Placed("Pic", SSRange{1, 2, 1, 0, 1, 0});
  SSStrokeState stroke{};
  const SSWinObjEntry e = Win()->objects[0];
  ctx()->screen.objectHandle = 1;
  ctx()->ui.drag.objPress[0] = e.x + 5, ctx()->ui.drag.objPress[1] = e.y + 5;
  SSStartDragging(ctx(), o, e.x + 5, e.y + 5, &stroke);
  ASSERT_NE(ctx()->ui.drag.savedObject, nullptr);
  EXPECT_EQ(ctx()->ui.drag.savedObject->anchor.firstRow, 1);
  ExpectRect(o->dragRect, e.x, e.y, e.width, e.height);
  EXPECT_TRUE(o->flags & objflag::kRedraw);  // its own area is repainted
  SSMoveDragging(ctx(), o, e.x + 5 + 83, e.y + 5 + 2 * 18, &stroke);
  ExpectRect(o->dragRect, e.x + 83, e.y + 36, e.width, e.height);
  EXPECT_EQ(SSEndDragging(ctx(), ctx()->ui.drag.savedObject, o), 1);
  EXPECT_EQ(o->anchor.firstRow, 3);
  EXPECT_EQ(o->anchor.lastRow, 5);  // its last pixel starts row 5
  EXPECT_EQ(o->botYOff, 0.0);
  EXPECT_EQ(o->anchor.firstColumn, 2);
  EXPECT_EQ(ctx()->ui.drag.outlineStyle, outline::kNone);
  // Dropped where it began: nothing changes.
  SSRect now{};
  SSCvtObjToScreenPos(ctx(), o, &now);
  ExpectRect(now, e.x + 83, e.y + 36, e.width, e.height);
  ssAddObjToWin(ctx(), o->name, &now, 0);
  SSStartDragging(ctx(), o, now.x, now.y, &stroke);
  EXPECT_EQ(SSEndDragging(ctx(), ctx()->ui.drag.savedObject, o), 0);
  EXPECT_EQ(o->anchor.firstRow, 3);
}

TEST_F(OutlineDragTest, LockedObjectsAndSheetsAndSeveralSelectedObjectsDoNotMove) {
  SSObject* o = Placed("Pic", SSRange{1, 2, 1, 0, 1, 0});
  SSObject* other = Placed("Other", SSRange{5, 6, 1, 0, 1, 0});
  SSStrokeState stroke{};
  const SSWinObjEntry e = Win()->objects[0];
  ctx()->screen.objectHandle = 1;
  o->flags |= objflag::kLocked;
  o->dragRect = SSRect{1, 2, 3, 4};
  SSStartDragging(ctx(), o, e.x, e.y, &stroke);
  ExpectRect(o->dragRect, 1, 2, 3, 4);
  SSMoveDragging(ctx(), o, e.x + 50, e.y, &stroke);
  ExpectRect(o->dragRect, 1, 2, 3, 4);
  EXPECT_EQ(SSEndDragging(ctx(), ctx()->ui.drag.savedObject, o), 0);
  EXPECT_EQ(o->anchor.firstRow, 1);
  o->flags &= ~objflag::kLocked;

  ctx()->docGlobals->sheets[0].flags |= kPlateLocked;
  SSStartDragging(ctx(), o, e.x, e.y, &stroke);
  ExpectRect(o->dragRect, 1, 2, 3, 4);
  ctx()->docGlobals->sheets[0].flags &= ~kPlateLocked;

  // Two selected objects: a move shows the message and leaves the outline.
  o->flags |= objflag::kSelected;
  other->flags |= objflag::kSelected;
  SSStartDragging(ctx(), o, e.x, e.y, &stroke);
  SSMoveDragging(ctx(), o, e.x + 50, e.y, &stroke);
  ExpectRect(o->dragRect, e.x, e.y, e.width, e.height);
  // A resize still works on the grabbed object alone.
  ctx()->screen.objectHandle = 5;
  SSMoveDragging(ctx(), o, e.x + e.width + 20, e.y + e.height + 10, &stroke);
  EXPECT_EQ(o->dragRect.width, e.width + 21);
  EXPECT_EQ(ctx()->ui.drag.outlineStyle, outline::kDashed);
}

TEST_F(OutlineDragTest, ScalingRecordsMilsAndTellsAChartItsSize) {
  MoxRegisterFunction("ss_update_chart$", &RecordChartCall);
  // 90 pixels an inch: 180 x 45 pixels are 2000 x 500 mils.
  SSObject* chart = Placed("Chart1", SSRange{1, 2, 1, 0, 1, 0}, objtype::kChart);
  chart->rect.width = 180, chart->rect.height = 45;
  chart->openState = 0;
  SSScaleObj(ctx(), chart);
  ASSERT_EQ(gChartCalls.size(), 1u);
  EXPECT_EQ(gChartCalls[0], "5 7 Chart1 0 2000 500");
  EXPECT_EQ(chart->sourceSize[0], 2000);
  EXPECT_EQ(chart->displaySize[1], 500);
  EXPECT_TRUE(chart->flags & objflag::kRedraw);
  // At 150 % the unzoomed size of its cells counts: one column of 83 and
  // two rows of 18, plus the pixel of the end.
  ctx()->docGlobals->zoom = 150;
  SSScaleObj(ctx(), chart);
  SSRect truth{};
  ssGetTrueObjPos(ctx(), View(), &chart->anchor, 0, 0, 1, 1, &truth);
  ASSERT_EQ(gChartCalls.size(), 2u);
  EXPECT_EQ(gChartCalls[1], "5 7 Chart1 0 " + std::to_string(SSxpixtomil(ctx(), truth.width)) +
                                " " + std::to_string(SSypixtomil(ctx(), truth.height)));
  // Other objects record the display size only and call nothing.
  ctx()->docGlobals->zoom = 100;
  SSObject* pic = Placed("Pic", SSRange{1, 2, 1, 0, 1, 0});
  pic->sourceSize[0] = 5;
  SSScaleObj(ctx(), pic);
  EXPECT_EQ(gChartCalls.size(), 2u);
  EXPECT_EQ(pic->sourceSize[0], 5);
  EXPECT_EQ(pic->displaySize[0], SSxpixtomil(ctx(), pic->rect.width));
}

TEST_F(OutlineDragTest, ScalableOnAPageOnlyInsideTheLastSpans) {
  SSObject* o = Placed("Pic", SSRange{10, 12, 3, 0, 4, 0});
  EXPECT_EQ(ssIsObjScalable(ctx(), o, nullptr), 1);
  SetSpans({{0, 5}, {8, 20}}, {{0, 1}, {3, 9}});
  EXPECT_EQ(ssIsObjScalable(ctx(), o, View()), 1);
  SetSpans({{0, 5}, {11, 20}}, {{0, 9}});
  EXPECT_EQ(ssIsObjScalable(ctx(), o, View()), 0);
  SetSpans({{8, 20}}, {{0, 3}});
  EXPECT_EQ(ssIsObjScalable(ctx(), o, View()), 0);
}

}  // namespace
}  // namespace gridwork::testing
