// The redraw marks and the damage walk of objects drawn over the cells, on
// a constructed sheet (layout_fixture.h): an object damaged once keeps the
// overlap, twice its whole rectangle; the walk goes up the stacking order
// from a changed object to those it meets and on from them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "display/window_fit.h"
#include "layout_fixture.h"
#include "objects/object_geometry.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_redisplay.h"
#include "objects/sheet_object.h"
#include "views/doc_position_cache.h"

namespace gridwork::testing {
namespace {

class ObjectDrawingTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ctx()->units.charWidthUnzoomedPx = 8;
    SSWindowRec* w = Win();
    w->origin.gridX = w->gridLeft, w->origin.gridY = w->gridTop;
    ssVfyWindow(ctx(), 0);  // the screen rows and columns: objects are on screen
    ASSERT_GT(w->numScrCols, 4);
    ssUpdateRowColDocPosition(ctx(), View());
  }
  SSObject* Placed(const char* name, SSRange r) {
    SSObject* o = SSAllocObj(ctx(), 0);
    std::strcpy(o->name, name);
    o->type = objtype::kGraphics;
    o->anchor = r;
    o->botXOff = o->botYOff = 1.0;
    ssGetObjDocPos(ctx(), View(), &o->anchor, 0, 0, 1, 1, &o->rect);
    ssObjAddDocPosToAllViews(ctx(), o, View(), o->rect.x, o->rect.y, o->rect.width, o->rect.height);
    o->flags &= ~objflag::kRedraw;  // as drawn
    return o;
  }
  static SSRect Screen(SSContext* ctx, SSObject* o) {
    SSRect r{};
    SSCvtObjToScreenPos(ctx, o, &r);
    return r;
  }
};

TEST_F(ObjectDrawingTest, OnceDamagedKeepsTheOverlapTwiceTheWholeObject) {
  SSObject* o = Placed("Pic", SSRange{1, 3, 1, 0, 2, 0});
  const SSRect whole = Screen(ctx(), o);
  const SSRect corner{whole.x - 10, whole.y - 10, 20, 20};
  ASSERT_EQ(ssSetObjectDamagedRect(ctx(), o, &corner), 1);
  EXPECT_TRUE(o->flags & objflag::kRedraw);
  EXPECT_EQ(o->hasDamage, 1);
  EXPECT_EQ(o->damageRect.x, whole.x);
  EXPECT_EQ(o->damageRect.y, whole.y);
  EXPECT_LE(o->damageRect.width, 11);
  ASSERT_EQ(ssSetObjectDamagedRect(ctx(), o, &corner), 1);
  EXPECT_EQ(o->damageRect.x, whole.x);
  EXPECT_GE(o->damageRect.width, whole.width);
  EXPECT_GE(o->damageRect.height, whole.height);
  // A rectangle elsewhere does not meet it.
  const SSRect away{whole.x + whole.width + 5, whole.y, 10, 10};
  SSObject* other = Placed("Other", SSRange{10, 11, 4, 0, 4, 0});
  EXPECT_EQ(ssSetObjectDamagedRect(ctx(), other, &away), 0);
  EXPECT_FALSE(other->flags & objflag::kRedraw);
}

TEST_F(ObjectDrawingTest, TheWalkGoesUpFromTheChangedObjectAndOnFromThoseItMeets) {
  SSObject* base = Placed("Base", SSRange{1, 2, 1, 0, 1, 0});
  SSObject* below = Placed("Below", SSRange{1, 2, 1, 0, 1, 0});  // stacked above base
  SSObject* chained = Placed("Chained", SSRange{2, 4, 1, 0, 2, 0});
  SSObject* far = Placed("Far", SSRange{3, 6, 2, 0, 3, 0});  // meets Chained only
  SSObject* alone = Placed("Alone", SSRange{20, 21, 4, 0, 4, 0});
  // Only objects above the changed one are damaged: move Below to the back.
  SSMoveObjToBack(ctx(), below);
  ssTagDamagedObjects(ctx(), base, -1);
  EXPECT_FALSE(below->flags & objflag::kRedraw);
  EXPECT_FALSE(base->flags & objflag::kRedraw);
  EXPECT_TRUE(chained->flags & objflag::kRedraw);
  EXPECT_TRUE(far->flags & objflag::kRedraw) << "damaged through the object it meets";
  EXPECT_FALSE(alone->flags & objflag::kRedraw);
  // The marks for a cell take every object on screen over it.
  for (SSObject* o : {base, below, chained, far}) o->flags &= ~objflag::kRedraw;
  const SSCoord b2{1, 1, 0};
  SSSetObjsOnCellToRedraw(ctx(), &b2);

  EXPECT_TRUE(base->flags & objflag::kRedraw);
  EXPECT_TRUE(below->flags & objflag::kRedraw);
  EXPECT_FALSE(far->flags & objflag::kRedraw);
}

TEST_F(ObjectDrawingTest, AStackOfOverlappingObjectsIsWalkedInTimeAndDamagedWhole) {
  // Each object meets every one above it: walking every path would not end.
  std::vector<SSObject*> stack;
  for (int i = 0; i < 60; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Layer%d", i);
    stack.push_back(Placed(name, SSRange{1 + i % 3, 4, 1, 0, 2, 0}));
  }
  ssTagDamagedObjects(ctx(), stack[0], -1);
  EXPECT_FALSE(stack[0]->flags & objflag::kRedraw);
  for (size_t i = 1; i < stack.size(); ++i) {
    const SSRect whole = Screen(ctx(), stack[i]);
    EXPECT_TRUE(stack[i]->flags & objflag::kRedraw) << i;
    // Damaged by several below it, from the second on it is repainted whole.
    if (i >= 2) {
      EXPECT_EQ(stack[i]->damageRect.y, whole.y) << i;
      EXPECT_GE(stack[i]->damageRect.height, whole.height) << i;
    }
  }
}

TEST_F(ObjectDrawingTest, ClipsTellWhetherARectangleLeavesTheCellArea) {
  SSRect clip{};
  const SSWindowRec* w = Win();
  const SSRect inside{w->gridLeft + 5, w->gridTop + 5, 20, 20};
  EXPECT_EQ(ssGetObjClip(ctx(), &inside, &clip), 0);
  EXPECT_EQ(clip.x, w->gridLeft);
  EXPECT_EQ(clip.width, w->gridWidthPx);
  const SSRect across{w->gridLeft - 5, w->gridTop + 5, 20, 20};
  EXPECT_EQ(ssGetObjClip(ctx(), &across, &clip), 1);
  SSRect cut = across;
  SSAdjClipToWin(ctx(), &cut);
  EXPECT_EQ(cut.x, w->gridLeft);
  EXPECT_EQ(cut.width, 15);
}

}  // namespace
}  // namespace gridwork::testing
