// Dragging the selected cells by their border on a constructed sheet (rows
// 18 pixels, columns 83, layout_fixture.h): when the range object is armed
// and its edge a hot spot, a drop where the drag began, a Control-drag copy,
// and the drops that are refused (protected cells, the grid's edge, too
// small a move), none of which takes the user's copy away.
#include <gtest/gtest.h>

#include <initializer_list>

#include "../display/layout_fixture.h"
#include "display/range_objects.h"
#include "display/window_fit.h"
#include "formula/compiler/ref_parse.h"
#include "model/doc_globals.h"
#include "model/messages/message_numbers.h"
#include "model/preferences.h"
#include "model/selection_marks.h"
#include "model/sheet_cells.h"
#include "objects/object_geometry.h"
#include "objects/object_hits.h"
#include "objects/object_screen.h"
#include "objects/sheet_object.h"
#include "state/stroke_state.h"
#include "views/doc_position_cache.h"

namespace gridwork::testing {
namespace {

class RangeObjectTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ctx()->units.charWidthUnzoomedPx = 8;
    SSWindowRec* w = Win();
    w->widthPx = 639;
    w->heightPx = 479;
    w->origin.gridX = w->gridLeft, w->origin.gridY = w->gridTop;
    ssVfyWindow(ctx(), 0);
    ssUpdateRowColDocPosition(ctx(), View());
    option_ = SSdragCopyPaste;
    SSdragCopyPaste = 1;
  }
  void TearDown() override {
    SSdragCopyPaste = option_;
    LayoutTest::TearDown();
  }
  SSRange R(const char* text) {
    SSRange r{};
    EXPECT_TRUE(PrsArea(ctx(), text, &r)) << text;
    return r;
  }
  void Select(std::initializer_list<const char*> ranges, const char* current) {
    MarksKill(ctx());
    for (const char* t : ranges) {
      const SSRange r = R(t);
      PutMark(ctx(), &r);
    }
    const SSRange c = R(current);
    Win()->currentCell = SSCoord{c.firstRow, c.firstColumn, c.firstSheet};
  }
  // The screen rectangle of a range's cells.
  SSRect Screen(const char* text) {
    const SSRange r = R(text);
    SSRect a{}, b{};
    const SSCoord first{r.firstRow, r.firstColumn, 0}, last{r.lastRow, r.lastColumn, 0};
    SSCvtCellToScreenPos(ctx(), &first, &a);
    SSCvtCellToScreenPos(ctx(), &last, &b);
    return SSRect{a.x, a.y, b.x + b.width - a.x, b.y + b.height - a.y};
  }
  SSObject* Range() { return ctx()->ui.drag.rangeObject; }
  // A drag of the armed range object from (x, y) to (x2, y2) with the
  // handle, as the pointer code drives it: -1 when the press refuses it,
  // else the drop's result.
  int Drag(int handle, int x, int y, int x2, int y2) {
    SSObject* o = Range();
    SSStrokeState stroke{};
    ctx()->screen.objectHandle = handle;
    ctx()->ui.drag.objPress[0] = x, ctx()->ui.drag.objPress[1] = y;
    if (!SSStartDragMoveRngObj(ctx(), o)) return -1;
    SSStartDragging(ctx(), o, x, y, &stroke);
    SSMoveDragging(ctx(), o, x2, y2, &stroke);
    return SSEndDragging(ctx(), ctx()->ui.drag.savedObject, o);
  }
  double Value(const char* cell) {
    const SSRange r = R(cell);
    const uint32_t id = GetCell(ctx(), r.firstColumn, r.firstRow, 0);
    return id != 0 ? Cell(id)->value : -1;
  }
  void UserCopied(const char* text) {
    g()->clipState = copymode::kCopy;
    g()->clipRange = R(text);
  }
  void ExpectUserCopyKept(const char* text) {
    EXPECT_EQ(g()->clipState, copymode::kCopy);
    const SSRange r = R(text);
    EXPECT_EQ(g()->clipRange.firstRow, r.firstRow);
    EXPECT_EQ(g()->clipRange.lastColumn, r.lastColumn);
  }

  int16_t option_ = 0;
};

void ExpectRange(const SSRange& got, const SSRange& want) {
  EXPECT_EQ(got.firstRow, want.firstRow);
  EXPECT_EQ(got.lastRow, want.lastRow);
  EXPECT_EQ(got.firstColumn, want.firstColumn);
  EXPECT_EQ(got.lastColumn, want.lastColumn);
}

TEST_F(RangeObjectTest, ArmedOnlyForOneBlockHoldingTheCurrentCellOrTheCellAlone) {
  struct Case {
    int option;
    std::initializer_list<const char*> marks;
    const char* current;
    const char* armedAs;  // null: not armed
  };
  const Case cases[] = {
      {1, {}, "C4", "C4"},
      {1, {"B2..C3"}, "C3", "B2..C3"},
      {1, {"B2..C3"}, "E5", nullptr},
      {1, {"B2..C3", "E5"}, "B2", nullptr},
      {0, {"B2..C3"}, "B2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.armedAs ? c.armedAs : c.current);
    // Armed from an earlier selection first: a case that does not arm it
    // must also disarm it.
    Select({"A1"}, "A1");
    ASSERT_EQ(SSInitRangeObj(ctx()), 1);
    SSdragCopyPaste = static_cast<int16_t>(c.option);
    Select(c.marks, c.current);
    const int armed = SSInitRangeObj(ctx());
    SSdragCopyPaste = 1;
    ASSERT_NE(Range(), nullptr);
    EXPECT_EQ(armed, c.armedAs ? 1 : 0);
    EXPECT_EQ((Range()->flags & objflag::kSelected) != 0, c.armedAs != nullptr);
    const SSRect edge = Screen(c.armedAs ? c.armedAs : "B2..C3");
    SSStrokeState stroke{};
    SSObject* hit = IsGraphicObjHotSpot(ctx(), edge.x + 10, edge.y + 1, &stroke);
    if (c.armedAs == nullptr) {
      EXPECT_EQ(hit, nullptr) << "no hot spot on the selection's border";
      continue;
    }
    ExpectRange(Range()->anchor, R(c.armedAs));
    const SSRect& outline = Win()->rangeOutline;
    EXPECT_EQ(outline.x, edge.x);
    EXPECT_EQ(outline.y, edge.y);
    // Its far sides reach the first pixel past the cells (the fractions 1.0).
    EXPECT_NEAR(outline.width, edge.width, 1);
    EXPECT_NEAR(outline.height, edge.height, 1);
    EXPECT_EQ(hit, Range());
    EXPECT_EQ(stroke.hotKind, 3);
    // Inside the border band's inner side the cells are no hot spot.
    EXPECT_EQ(IsGraphicObjHotSpot(ctx(), edge.x + 10, edge.y + 8, &stroke), nullptr);
  }
}

TEST_F(RangeObjectTest, ADropWhereTheDragBeganChangesNothingAndKeepsTheUsersCopy) {
  PutNumber(1, 1, 0, 1);
  PutNumber(2, 2, 0, 2);
  UserCopied("A9");
  const SSRect edge = Screen("B2..C3");
  // Released where pressed, and moved within the same cells: the move snaps
  // to whole cells, so the outline is back where it began.
  for (int dx : {0, 20}) {
    Select({"B2..C3"}, "B2");
    ASSERT_EQ(SSInitRangeObj(ctx()), 1);
    EXPECT_EQ(Drag(1, edge.x + 10, edge.y + 1, edge.x + 10 + dx, edge.y + 1), 0) << dx;
    EXPECT_EQ(ctx()->ui.drag.outlineStyle, outline::kNone) << "no outline stays";
    EXPECT_EQ(InfoMarks(ctx(), 0), 0) << "the selection is taken away";
    EXPECT_EQ(Value("B2"), 1);
    EXPECT_EQ(Value("C3"), 2);
    ExpectUserCopyKept("A9");
  }
}

TEST_F(RangeObjectTest, AControlDragCopiesAndLeavesTheCurrentCellOnTheTargetStillArmed) {
  PutNumber(1, 1, 0, 1);
  PutNumber(2, 2, 0, 2);
  Select({"B2..C3"}, "B2");
  ASSERT_EQ(SSInitRangeObj(ctx()), 1);
  const SSRect edge = Screen("B2..C3");
  // Two columns right and three rows down.
  ASSERT_EQ(Drag(11, edge.x + 10, edge.y + 1, edge.x + 10 + 2 * 83, edge.y + 1 + 3 * 18), 1);
  EXPECT_EQ(Value("D5"), 1);
  EXPECT_EQ(Value("E6"), 2);
  EXPECT_EQ(Value("B2"), 1) << "the source stays";
  EXPECT_EQ(Win()->currentCell.row, 4);
  EXPECT_EQ(Win()->currentCell.column, 3);
  EXPECT_TRUE(Range()->flags & objflag::kSelected);
  ExpectRange(Range()->anchor, R("D5..E6"));
  SSRange mark{};
  ASSERT_EQ(InfoMarks(ctx(), 0), 1);
  ASSERT_EQ(GetMark(ctx(), 0, 0, &mark), 0);
  ExpectRange(mark, R("D5..E6"));
  EXPECT_EQ(g()->clipState, copymode::kCopy);
  ExpectRange(g()->clipRange, R("B2..C3"));
  EXPECT_EQ(ctx()->ui.drag.outlineStyle, outline::kNone);
}

TEST_F(RangeObjectTest, RefusedDropsChangeNoCellAndKeepTheUsersCopy) {
  PutNumber(1, 1, 0, 1);
  PutNumber(3, 1, 0, 3);
  PutNumber(4, 6, 0, 9);
  const SSCoord e7{6, 4, 0};
  CellProtect(ctx(), &e7);
  struct Case {
    const char* name;
    int handle;
    const char* source;
    SSCoord targetCorner;
    int shiftX;     // pixels added to the target's place (a small move)
    unsigned bell;  // 0: none
  };
  const Case cases[] = {
      {"copy onto protected cells", 11, "B2..D3", SSCoord{5, 3, 0}, 0, kMsgTargetProtected},
      {"move onto protected cells", 1, "B2..D3", SSCoord{5, 3, 0}, 0, kMsgTargetProtected},
      {"copy past the last column", 11, "B2..D3", SSCoord{1, 700, 0}, 0, kMsgOffGrid},
      {"move past the last row", 1, "B2..D3", SSCoord{32766, 1, 0}, 0, kMsgOffGrid},
      {"moved less than 6 points", 1, "B2..D3", SSCoord{1, 1, 0}, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hosttest::ClearShownMessages();
    UserCopied("A9");
    Select({c.source}, c.source);
    ASSERT_EQ(SSInitRangeObj(ctx()), 1);
    SSObject orig = *Range();
    orig.dragRect = Win()->rangeOutline;
    SSObject* o = Range();
    SSRect at{};
    SSCvtCellToScreenPos(ctx(), &c.targetCorner, &at);
    o->dragRect = SSRect{at.x + c.shiftX, at.y, orig.dragRect.width, orig.dragRect.height};
    const int done =
        c.handle == 1 ? SSDragMoveRngObj(ctx(), &orig, o) : SSDragCopyRngObj(ctx(), &orig, o);
    EXPECT_EQ(done, 0);
    if (c.bell != 0) {
      EXPECT_TRUE(Shown(c.bell)) << c.bell;
    }
    EXPECT_EQ(Value("B2"), 1);
    EXPECT_EQ(Value("D2"), 3);
    EXPECT_EQ(Value("E7"), 9);
    EXPECT_EQ(GetCell(ctx(), 700, 1, 0), 0u);
    EXPECT_EQ(GetCell(ctx(), 1, 32766, 0), 0u);
    ExpectUserCopyKept("A9");
  }
}

}  // namespace
}  // namespace gridwork::testing
