// Object geometry, fix-up and selection on a constructed sheet whose rows
// are 18 pixels and columns 83 (layout_fixture.h): anchored rectangles,
// rectangle operations, end anchors from a size, title clipping, the
// insertion and deletion rules, the reformat pass, the object extent, the
// handle geometry, hit bands, pointer shapes and the status line text.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "../display/layout_fixture.h"
#include "model/doc_globals.h"
#include "model/units.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/object_rects.h"
#include "objects/object_screen.h"
#include "objects/object_services.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "restructure/object_moves.h"
#include "state/stroke_state.h"
#include "views/doc_position_cache.h"

namespace gridwork::testing {
namespace {

class ObjectGeometryTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ctx()->units.charWidthUnzoomedPx = 8;
    ssUpdateRowColDocPosition(ctx(), View());
  }
  // An object anchored on the range with the fractions, placement as given.
  SSObject* Anchored(const char* name, SSRange r, int placement = 1, double fx1 = 0, double fy1 = 0,
                     double fx2 = 1, double fy2 = 1) {
    SSObject* o = SSAllocObj(ctx(), 0);
    std::strcpy(o->name, name);
    o->type = objtype::kGraphics;
    o->anchor = r;
    o->topXOff = fx1, o->topYOff = fy1, o->botXOff = fx2, o->botYOff = fy2;
    o->flags = (o->flags & ~objflag::kPlacementMask) |
               (static_cast<uint32_t>(placement) << objflag::kPlacementShift);
    ssGetObjDocPos(ctx(), View(), &o->anchor, fx1, fy1, fx2, fy2, &o->rect);
    ssObjAddDocPosToAllViews(ctx(), o, View(), o->rect.x, o->rect.y, o->rect.width, o->rect.height);
    return o;
  }
  static SSRange Cols(int32_t a, int32_t b) {
    return SSRange{0, 0, static_cast<int16_t>(a), 0, static_cast<int16_t>(b), 0};
  }
};

TEST_F(ObjectGeometryTest, WholeCellFractionsGiveTheCellPlusOnePixel) {
  const SSRange b2{1, 1, 1, 0, 1, 0};
  SSRect r;
  ssGetObjDocPos(ctx(), View(), &b2, 0.0, 0.0, 1.0, 1.0, &r);
  EXPECT_EQ(r.x, 83);
  EXPECT_EQ(r.y, 18);
  EXPECT_EQ(r.width, 84);
  EXPECT_EQ(r.height, 19);
  SSRect cell;
  SSCvtRngToDocLoc(ctx(), &b2, &cell);
  EXPECT_EQ(cell.width, 83);
  const SSRange across{1, 1, 1, 0, 3, 0};
  SSCvtRngToDocLoc(ctx(), &across, &cell);
  EXPECT_EQ(cell.width, 3 * 83);
  // Anchors of a rectangle come back to the same cells and fractions.
  SSObjAnchor a;
  ssObjPosToRng(ctx(), View(), &r, &a);
  EXPECT_EQ(a.range.firstColumn, 1);
  EXPECT_EQ(a.range.lastRow, 2);  // the pixel past the cell starts the next row
  EXPECT_DOUBLE_EQ(a.botY, 0.0);
}

TEST_F(ObjectGeometryTest, RectangleOperations) {
  const SSRect a{0, 0, 10, 10}, b{9, 0, 10, 10}, touching{10, 0, 5, 5};
  SSRect out;
  ASSERT_EQ(RectsIntersect(&a, &b, &out), 1);
  EXPECT_EQ(out.width, 2);
  SSObject oa{}, ob{};
  oa.rect = a, ob.rect = b;
  ASSERT_EQ(ObjectsIntersect(&oa, &ob, &out), 1);
  EXPECT_EQ(out.width, 1);
  EXPECT_EQ(RectsIntersect(&a, &touching, &out), 0);
  UnionOfRects(&a, &touching, &out);
  EXPECT_EQ(out.width, 15);
  EXPECT_EQ(RectInRect(&touching, &a), 0);
  const SSRect inner{2, 2, 8, 8};
  EXPECT_EQ(RectInRect(&inner, &a), 1);
  EXPECT_EQ(RectUnderRect(2, 2, 8, 8, 0, 0, 10, 10), 0);  // right edge not strictly inside
  EXPECT_EQ(IsRngACell(4, 4, 2, 2), 1);
  EXPECT_EQ(IsRngACell(4, 5, 2, 2), 0);
}

// A stored size as large as 32 bits hold (a chart of width 2147483647) converts without a
// signed overflow (the sanitizer tree checks it).
TEST_F(ObjectGeometryTest, RectanglesOfTheLargestSizesConvertWithoutOverflow) {
  SSRect r{10, 10, INT32_MAX, INT32_MAX};
  ssPixToMilConvRect(ctx(), &r);
  EXPECT_EQ(r.x, SSxpixtomil(ctx(), 10));
  SSRect m{-5, 0, INT32_MAX, 1};
  ssMilToPixConvRect(ctx(), &m);
  EXPECT_GT(m.width, 0);
  EXPECT_EQ(m.height, 1);
}

TEST_F(ObjectGeometryTest, EndAnchorsFromASize) {
  SSObjEnd e;
  // Two whole rows from the top of row 3 end exactly on a boundary: the
  // earlier row with 1.0.
  ssGetObjBRCorner(ctx(), View(), 3, 0, 0.0, 0.0, 83, 36, &e);
  EXPECT_EQ(e.row, 4);
  EXPECT_DOUBLE_EQ(e.yFraction, 1.0);
  ssGetObjBRCorner(ctx(), View(), 3, 0, 0.0, 0.0, 83, 9, &e);
  EXPECT_EQ(e.row, 3);
  EXPECT_DOUBLE_EQ(e.yFraction, 0.5);
  // Past the last visible row: that row, with a fraction above 1.
  SetSpans({{0, 9}}, {{0, 701}});
  ssGetObjBRCorner(ctx(), View(), 8, 0, 0.0, 0.0, 83, 18 * 5, &e);
  EXPECT_EQ(e.row, 9);
  EXPECT_GT(e.yFraction, 1.0);
  // A start row without size keeps the end at the start cell.
  SetSpans({{0, 2}, {4, 9}}, {{0, 701}});
  ssGetObjBRCorner(ctx(), View(), 3, 0, 0.25, 0.25, 0, 0, &e);
  EXPECT_EQ(e.row, 3);
  EXPECT_DOUBLE_EQ(e.yFraction, 0.25);
}

TEST_F(ObjectGeometryTest, ATallObjectsTrueSizeCountsEveryRowAtFullSize) {
  const SSRange tall{0, 29999, 0, 0, 0, 0};
  SSRect t;
  ssGetTrueObjPos(ctx(), View(), &tall, 0.0, 0.0, 1.0, 1.0, &t);
  EXPECT_EQ(t.height, 30000 * 18 + 1);
  EXPECT_EQ(t.width, 83 + 1);
}

TEST_F(ObjectGeometryTest, TitleClippingCutsOnlyWhenScrolledAway) {
  SSWindowRec* w = Win();
  w->origin.gridX = w->gridLeft;
  w->origin.gridY = w->gridTop;
  w->origin.titleWidth = 83;
  w->origin.titleHeight = 0;
  w->topLeft.column = 5;
  SSRect r{w->gridLeft + 10, w->gridTop + 40, 200, 30};
  ssModifyRectForTitles(ctx(), &r);
  EXPECT_EQ(r.width, 83 - 10);
  EXPECT_EQ(r.height, 30);
  w->topLeft.column = 0;  // the view's first column: nothing is cut
  r = SSRect{w->gridLeft + 10, w->gridTop + 40, 200, 30};
  ssModifyRectForTitles(ctx(), &r);
  EXPECT_EQ(r.width, 200);
  // Window and document: a title point maps into the band, others scroll.
  w->origin.docX = 500;
  SSRect d, s{w->gridLeft + 20, w->gridTop, 5, 5};
  ssObjScreenToDocPos(ctx(), w, &s, &d);
  EXPECT_EQ(d.x, 20);
  s.x = w->gridLeft + 83 + 7;
  ssObjScreenToDocPos(ctx(), w, &s, &d);
  EXPECT_EQ(d.x, 507);
  SSRect back;
  ssObjDocToScreenPos(ctx(), w, &d, &back);
  EXPECT_EQ(back.x, s.x);
}

TEST_F(ObjectGeometryTest, InsertionMovesStretchesOrRefuses) {
  SSObject* after = Anchored("After", Cols(3, 5));
  SSObject* before = Anchored("Before", Cols(0, 1));
  const SSRange at2 = Cols(2, 2);
  ASSERT_EQ(FixInsertGraphicObjects(ctx(), &at2, 1, 3, nullptr, 0), 1);
  EXPECT_EQ(after->anchor.firstColumn, 6);
  EXPECT_EQ(after->anchor.lastColumn, 8);
  EXPECT_EQ(before->anchor.lastColumn, 1);
  EXPECT_NE(after->flags & objflag::kReformat, 0u);

  struct Case {
    int placement;
    int16_t first, last;
    int32_t count;
    int fits;
  } cases[] = {
      {0, 1, 700, 1, 0},                     // stretched past 700
      {1, 1, 700, 1, 1},                     // placement 1 spanning the point only marks
      {0, 3, 700, 1, 1},                     // wholly after: moves to end in 701
      {0, 3, 700, 2, 0}, {2, 3, 700, 5, 1},  // placement 2 never moves
  };
  for (const Case& c : cases) {
    SSObject* o = Anchored("Probe", Cols(c.first, c.last), c.placement);
    const SSRange at{0, 0, 2, 0, 2, 0};
    char* name = nullptr;
    EXPECT_EQ(FixInsertGraphicObjects(ctx(), &at, 1, c.count, &name, 1), c.fits)
        << c.placement << " " << c.first << " " << c.count;
    if (!c.fits) {
      ASSERT_NE(name, nullptr);
      EXPECT_STREQ(name, "Probe");
      // A refusal changes no object, the earlier ones included.
      const int16_t was = after->anchor.firstColumn;
      EXPECT_EQ(FixInsertGraphicObjects(ctx(), &at, 1, c.count, nullptr, 0), 0);
      EXPECT_EQ(after->anchor.firstColumn, was);
      EXPECT_EQ(o->anchor.lastColumn, c.last);
    }
    ssRemoveObjFromList(ctx(), o, 0);
    ssFreeObj(ctx(), o);
  }
}

TEST_F(ObjectGeometryTest, DeletionShiftsAndPullsStartsBack) {
  SSObject* later = Anchored("Later", Cols(4, 5));
  SSObject* inside = Anchored("Inside", Cols(3, 6), 1, 0.5);
  SSObject* early = Anchored("Early", Cols(0, 1));
  SSObject* fixed = Anchored("Fixed", Cols(4, 5), 2);
  const SSRect fixedRect = fixed->rect;
  const SSRange gone = Cols(2, 3);
  FixDeleteGraphicObjects(ctx(), &gone, 1);
  EXPECT_EQ(later->anchor.firstColumn, 2);
  EXPECT_EQ(later->anchor.lastColumn, 3);
  EXPECT_EQ(inside->anchor.firstColumn, 2);
  EXPECT_EQ(inside->topXOff, 0.0);
  EXPECT_EQ(inside->anchor.lastColumn, 6);  // the reformat pass gives the end
  EXPECT_EQ(early->anchor.lastColumn, 1);
  EXPECT_EQ(fixed->anchor.firstColumn, 4);
  EXPECT_EQ(ssGetNumObjs(ctx(), 0), 4);
  // The pass: placement 2 keeps its rectangle, the others follow anchors.
  ssReFormatGrObjs(ctx(), View());
  EXPECT_EQ(fixed->rect.x, fixedRect.x);
  EXPECT_EQ(later->rect.x, 2 * 83);
  EXPECT_EQ(inside->flags & objflag::kReformat, 0u);
}

TEST_F(ObjectGeometryTest, TheExtentSkipsHiddenObjects) {
  int32_t row = 0, column = 0;
  CompGrObjBounds(ctx(), &row, &column, 0, 0);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(column, -1);
  SSObject* o = Anchored("Far", SSRange{3, 40, 1, 0, 9, 0});
  o->flags |= objflag::kHidden;
  Anchored("Near", SSRange{1, 2, 1, 0, 2, 0});
  CompGrObjBounds(ctx(), &row, &column, 0, 0);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(column, 2);
}

TEST_F(ObjectGeometryTest, HandleSquaresBandsAndPointerShapes) {
  SSRect squares[8];
  ssObjHandleSquares(SSRect{100, 100, 20, 10}, squares);
  const int want[8][2] = {{97, 97},  {117, 97},  {117, 107}, {97, 107},
                          {107, 97}, {117, 102}, {107, 107}, {97, 102}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(squares[i].x, want[i][0]) << i;
    EXPECT_EQ(squares[i].y, want[i][1]) << i;
    EXPECT_EQ(squares[i].width, 6);
  }
  const SSRect band{10, 50, 20, 30};
  struct Point {
    int x, y, on;
  } points[] = {{13, 60, 1}, {14, 60, 0}, {27, 60, 1}, {30, 60, 0},
                {20, 53, 1}, {20, 79, 1}, {20, 80, 0}};
  for (const Point& p : points)
    EXPECT_EQ(IsPointOnRectEdge(ctx(), p.x, p.y, &band), p.on) << p.x << "," << p.y;

  // Pointer shapes over a marked object on screen.
  SSWindowRec* w = Win();
  w->origin.gridX = w->gridLeft, w->origin.gridY = w->gridTop;
  SSObject* o = Anchored("Shape", SSRange{1, 3, 1, 0, 2, 0});
  SSRect r;
  SSCvtObjToScreenPos(ctx(), o, &r);
  ssAddObjToWin(ctx(), o->name, &r, 0);
  w->objects[0].handlesDrawn = 1;
  ctx()->screen.objectHandle = 0;
  EXPECT_EQ(SSPointerShapeForObj(ctx(), o, r.x + r.width + 5, r.y + r.height), 12);
  EXPECT_EQ(ctx()->screen.objectHandle, objhandle::kBottomRight);
  EXPECT_EQ(SSPointerShapeForObj(ctx(), o, r.x + r.width + 6, r.y + r.height), 6);
  EXPECT_EQ(ctx()->screen.objectHandle, objhandle::kMove);
  EXPECT_EQ(SSPointerShapeForObj(ctx(), o, r.x - 2, r.y + 1), 8);
  // A 5-pixel object is only moved.
  SSObject* small = Anchored("Small", SSRange{5, 5, 1, 0, 1, 0}, 1, 0, 0, 0.04, 0.2);
  SSCvtObjToScreenPos(ctx(), small, &r);
  ASSERT_LE(r.width, 5);
  ssAddObjToWin(ctx(), small->name, &r, 1);
  w->objects[1].handlesDrawn = 1;
  ctx()->screen.objectHandle = 0;
  for (int dx : {-3, 0, 2, 5}) EXPECT_EQ(SSPointerShapeForObj(ctx(), small, r.x + dx, r.y), 6);
  EXPECT_EQ(ctx()->screen.objectHandle, 0);
  // Not marked: the move pointer, no handle.
  w->objects[0].handlesDrawn = 0;
  EXPECT_EQ(SSPointerShapeForObj(ctx(), o, r.x, r.y), 6);
}

TEST_F(ObjectGeometryTest, HitTestTakesTheTopObjectAndSkipsStaleEntries) {
  SSWindowRec* w = Win();
  w->origin.gridX = w->gridLeft, w->origin.gridY = w->gridTop;
  const SSRect under{60, 40, 100, 60}, over{80, 50, 100, 60};
  ssAddObjToWin(ctx(), "Under", &under, 0);
  ssAddObjToWin(ctx(), "Over", &over, 1);
  ssAddObjToWin(ctx(), "Gone", &over, 2);
  SSObject* a = Anchored("Under", SSRange{1, 2, 1, 0, 1, 0});
  SSObject* b = Anchored("Over", SSRange{1, 2, 1, 0, 1, 0});
  SSStrokeState stroke{};
  EXPECT_EQ(IsGraphicObjHotSpot(ctx(), 90, 60, &stroke), b);
  EXPECT_EQ(stroke.hotKind, 3);
  EXPECT_EQ(ctx()->ui.drag.hotObject, b);
  EXPECT_EQ(IsGraphicObjHotSpot(ctx(), 65, 45, &stroke), a);
  EXPECT_EQ(IsGraphicObjHotSpot(ctx(), 20, 45, &stroke), nullptr);
  EXPECT_EQ(IsGraphicObjOnTop(ctx(), b), 1);
  EXPECT_EQ(IsGraphicObjOnTop(ctx(), a), 0);
}

TEST_F(ObjectGeometryTest, TheStatusLineStopsBeforeTheFirstNameThatWouldNotFit) {
  std::string longName(300, 'n');
  for (int i = 0; i < 5; ++i) {
    longName[0] = static_cast<char>('A' + i);
    SSObject* o = Anchored(longName.c_str(), SSRange{1, 1, 1, 0, 1, 0});
    o->flags |= objflag::kSelected;
  }
  char text[1024];
  ssObjsStatusText(ctx(), text);
  const std::string t = text;
  EXPECT_EQ(t.rfind("Selected Object(s): A", 0), 0u);
  // The label (20) and three names with separators (900 + 4) fit, a fourth not.
  EXPECT_EQ(t.size(), 20 + 300 + 2 * (2 + 300));
  EXPECT_EQ(t.find("D"), std::string::npos);
}

TEST_F(ObjectGeometryTest, EditingARecordKeepsItsOwnBlocksAndRefusesATakenName) {
  SSObject* o = Anchored("Edited", SSRange{1, 1, 1, 0, 1, 0});
  Anchored("Taken", SSRange{1, 1, 1, 0, 1, 0});
  SSObject copy = *o;
  copy.dataLength = 999;
  copy.filterMacro = reinterpret_cast<char*>(0x1);
  copy.rect.x = 1234;
  EXPECT_EQ(SSEditObj(ctx(), &copy, "Edited"), o);
  EXPECT_EQ(o->rect.x, 1234);
  EXPECT_EQ(o->dataLength, 0);
  EXPECT_EQ(o->filterMacro, nullptr);
  std::strcpy(copy.name, "Taken");
  EXPECT_EQ(SSEditObj(ctx(), &copy, "Edited"), nullptr);
  EXPECT_STREQ(o->name, "Edited");
  EXPECT_EQ(SSEditObj(ctx(), &copy, "Nobody"), nullptr);
}

}  // namespace
}  // namespace gridwork::testing
