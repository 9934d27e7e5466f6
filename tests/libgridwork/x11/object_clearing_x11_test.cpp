// Objects taken off a sheet window and drawn into a given rectangle, read
// back from the server: clearing an object from the windows repaints the
// cells under it as they were before it was drawn (the other windows only
// unless the current one is asked for), a button's contents drawn as a
// bitmap stay inside the rectangle less its 2-pixel margin, and an object
// placed at a cell takes that cell as its anchor.
#include "pointer_fixture.h"
// The fixture brings gtest in before the X11 headers.
#include <cstring>

#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_redisplay.h"
#include "objects/object_screen.h"
#include "objects/redraw_calls.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "views/doc_position_cache.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

class ObjectClearingX11Test : public PointerTest {
 protected:
  SSObject* Put(const char* name, SSRange r) {
    SSView* view = ssWindowViewPtr(ctx());
    SSObject* o = SSAllocObj(ctx(), 0);
    std::strcpy(o->name, name);
    o->type = objtype::kGraphics;
    o->anchor = r;
    o->botXOff = o->botYOff = 0.5;
    ssUpdateRowColDocPosition(ctx(), view);
    ssGetObjDocPos(ctx(), view, &o->anchor, 0, 0, 0.5, 0.5, &o->rect);
    ssObjAddDocPosToAllViews(ctx(), o, view, o->rect.x, o->rect.y, o->rect.width, o->rect.height);
    return o;
  }
  // Pixels that differ inside the rectangle, and outside it.
  static void Differ(const gwtest::Shot& a, const gwtest::Shot& b, const SSRect& r, int* inside,
                     int* outside) {
    *inside = *outside = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (a.at(x, y) == b.at(x, y)) continue;
        const bool in = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        ++(in ? *inside : *outside);
      }
  }
};

TEST_F(ObjectClearingX11Test, ClearingAnObjectRepaintsTheCellsUnderItAsTheyWere) {
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) Number(c, r, r * 10 + c);
  Pass();
  const gwtest::Shot cells = Shot();
  SSObject* o = Put("Pic", SSRange{1, 3, 1, 0, 2, 0});
  SSFormatGrObjs(ctx());
  RedisplayGraphObj(ctx(), o);
  WqSync();
  const gwtest::Shot drawn = Shot("object_clearing_drawn");
  SSRect shown{};
  ASSERT_TRUE(ssGetObjRectFromWinList(ctx(), o, &shown));
  int inside = 0, outside = 0;
  Differ(cells, drawn, shown, &inside, &outside);
  ASSERT_GT(inside, 0) << "the object is drawn over the cells";
  EXPECT_EQ(outside, 0);

  // Only the other windows: this one keeps the object.
  SetWinFlag(Win(), SSWinFlag::kVerifyNeeded, false);
  SSClearObjFromWins(ctx(), o, 1, 0);
  WqSync();
  Differ(drawn, Shot(), shown, &inside, &outside);
  EXPECT_EQ(inside + outside, 0);
  EXPECT_FALSE(WinFlag(Win(), SSWinFlag::kVerifyNeeded));

  // With the current window: its cells come back (the cell cursor, taken
  // down by the repaint, aside), and it posts its current cell again and is
  // checked by the next display pass.
  SSClearObjFromWins(ctx(), o, 1, 1);
  WqSync();
  Differ(cells, Shot("object_clearing_cleared"), shown, &inside, &outside);
  EXPECT_EQ(inside, 0);
  EXPECT_TRUE(WinFlag(Win(), SSWinFlag::kVerifyNeeded));
  EXPECT_TRUE(WinFlag(Win(), SSWinFlag::kEditLineRefresh));
  EXPECT_TRUE(o->flags & objflag::kRedraw) << "the repaint marks what meets it";
  EXPECT_EQ(ctx()->screen.restrictRect.width, 32000) << "the clip is reset";
}

TEST_F(ObjectClearingX11Test, ABitmapOfAnObjectKeepsInsideItsMarginAndAnObjectMovesToACell) {
  Pass();
  SSObject* o = Put("Pic", SSRange{1, 2, 1, 0, 1, 0});
  SSFormatGrObjs(ctx());
  const gwtest::Shot before = Shot();
  const int x = X(4) + 4, y = Y(6) + 4;
  ssDrawButtonAsBitmap(ctx(), "Pic", x, y, 10, 10, nullptr);
  ssDrawButtonAsBitmap(ctx(), "Nobody", x + 20, y, 10, 10, nullptr);
  WqSync();
  int inside = 0, outside = 0;
  Differ(before, Shot("object_bitmap"), SSRect{x + 2, y + 2, 5, 5}, &inside, &outside);
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0) << "nothing outside 5 x 5 at +2, nothing for an unknown name";

  // Placed at D6: its top-left corner and anchor follow.
  const SSCoord d6{5, 3, 0};
  SSDrawGraphicObjAtCell(ctx(), o, &d6);
  EXPECT_TRUE(o->flags & objflag::kAtCell);
  EXPECT_EQ(o->anchor.firstRow, 5);
  EXPECT_EQ(o->anchor.firstColumn, 3);
  SSRect at{};
  SSCvtCellToScreenPos(ctx(), &d6, &at);
  SSRect shown{};
  ASSERT_TRUE(ssGetObjRectFromWinList(ctx(), o, &shown));
  EXPECT_EQ(shown.x, at.x);
  EXPECT_EQ(shown.y, at.y);
}

}  // namespace
}  // namespace gridwork::testing
