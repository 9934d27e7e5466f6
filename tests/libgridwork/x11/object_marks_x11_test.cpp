// Objects on a sheet window: the XOR handles of a selected object drawn and
// taken away again, a click on the upper of two overlapping objects
// selecting it with its handles where the geometry puts them, its name in
// the status line, the pointer shape of the handle under the pointer, and
// an inserted row moving the objects down before the save writes them.
#include "pointer_fixture.h"
// The fixture brings gtest in before the X11 headers.
#include <cstring>

#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/object_marks.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "objects/win_obj_list.h"
#include "restructure/object_moves.h"
#include "views/doc_position_cache.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

class ObjectMarksX11Test : public PointerTest {
 protected:
  SSObject* Put(const char* name, SSRange r, int32_t type = objtype::kGraphics) {
    SSView* view = ssWindowViewPtr(ctx());
    SSObject* o = SSAllocObj(ctx(), 0);
    std::strcpy(o->name, name);
    o->type = type;
    o->anchor = r;
    o->botXOff = o->botYOff = 0.5;
    o->flags = (o->flags & ~objflag::kPlacementMask) | objflag::kMoveWithCells;
    ssUpdateRowColDocPosition(ctx(), view);
    ssGetObjDocPos(ctx(), view, &o->anchor, 0, 0, 0.5, 0.5, &o->rect);
    ssObjAddDocPosToAllViews(ctx(), o, view, o->rect.x, o->rect.y, o->rect.width, o->rect.height);
    return o;
  }
  SSWinObjEntry* Entry(const char* name) { return ssWinObjEntry(Win(), name); }
  static int Differ(const gwtest::Shot& a, const gwtest::Shot& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) n += a.rgb[i] != b.rgb[i] ? 1 : 0;
    return n;
  }
};

TEST_F(ObjectMarksX11Test, AClickSelectsTheUpperObjectAndItsHandlesFollowThePointer) {
  Put("Lower", SSRange{1, 4, 1, 0, 2, 0});
  SSObject* upper = Put("Upper", SSRange{2, 6, 2, 0, 3, 0});
  Put("Button", SSRange{8, 9, 0, 0, 0, 0}, objtype::kButton);
  SSFormatGrObjs(ctx());
  ASSERT_EQ(Win()->objectCount, 3);
  SSWinObjEntry* e = Entry("Upper");
  ASSERT_NE(e, nullptr);
  const gwtest::Shot before = Shot();

  // Mark plus unmark leaves the pixels as they were.
  upper->flags |= objflag::kSelected;
  SSMarkObj(ctx(), upper);
  EXPECT_EQ(e->handlesDrawn, 1);
  SSMarkObj(ctx(), upper);  // drawn once only
  const gwtest::Shot marked = Shot("object_marks");
  SSUnMarkObj(ctx(), upper);
  EXPECT_EQ(e->handlesDrawn, 0);
  EXPECT_EQ(Differ(before, Shot()), 0);
  upper->flags &= ~objflag::kSelected;
  // Eight 6-by-6 squares around the rectangle, each inverted.
  SSRect squares[8];
  ssObjHandleSquares(SSRect{e->x, e->y, e->width, e->height}, squares);
  EXPECT_EQ(Differ(before, marked), 8 * 36);
  for (const SSRect& s : squares)
    EXPECT_NE(before.at(s.x + 2, s.y + 2), marked.at(s.x + 2, s.y + 2)) << s.x << "," << s.y;

  // A click where the two overlap selects the upper one.
  const int x = e->x + 5, y = e->y + 5;
  Press(x, y);
  Release(x, y);
  EXPECT_NE(upper->flags & objflag::kSelected, 0u);
  EXPECT_EQ(GetNamedObj(ctx(), "Lower")->flags & objflag::kSelected, 0u);
  EXPECT_EQ(e->handlesDrawn, 1);
  EXPECT_EQ(Differ(marked, Shot("object_selected")), 0);
  char status[1024];
  ssObjsStatusText(ctx(), status);
  EXPECT_STREQ(status, "Selected Object(s): Upper");

  // Plain motion over the bottom-right handle gives its pointer and handle.
  Motion(e->x + e->width - 2, e->y + e->height - 2, 0);
  EXPECT_EQ(ctx()->screen.objectHandle, 5);
  EXPECT_EQ(SSPointerShapeForObj(ctx(), upper, e->x + e->width, e->y + e->height), 12);
}

TEST_F(ObjectMarksX11Test, InsertedRowsMoveTheObjectsInTheWindow) {
  SSObject* o = Put("Moved", SSRange{3, 5, 1, 0, 2, 0});
  SSFormatGrObjs(ctx());
  const int32_t y = Entry("Moved")->y;
  const SSRange at{1, 1, -1, 0, -1, 0};
  ASSERT_EQ(FixInsertGraphicObjects(ctx(), &at, 0, 2, nullptr, 0), 1);
  EXPECT_EQ(o->anchor.firstRow, 5);
  EXPECT_EQ(o->anchor.lastRow, 7);
  SSFormatGrObjs(ctx());
  SSView* view = ssWindowViewPtr(ctx());
  EXPECT_EQ(Entry("Moved")->y,
            y + ssConvertRowToLoc(ctx(), view, 5) - ssConvertRowToLoc(ctx(), view, 3));
  int32_t row = 0, column = 0;
  CompGrObjBounds(ctx(), &row, &column, 0, 0);
  EXPECT_EQ(row, 7);
}

}  // namespace
}  // namespace gridwork::testing
