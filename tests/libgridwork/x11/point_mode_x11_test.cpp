// Point mode and the in-cell editor over a real window: picks put
// references into a formula being typed (inserting after an operator,
// replacing the last pick, closing a parenthesis, stretching to a range
// after '.'), and the in-cell editor sits on the open cell in its font at
// the zoom, widens over whole columns, wraps at the grid's edge and hides
// while the cell is scrolled away.
#include "pointer_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>

#include "formula/compiler/ref_text.h"
#include "interaction/edit_line/edit_session.h"
#include "interaction/edit_line/in_cell_editor.h"
#include "interaction/key_bindings.h"
#include "interaction/point_mode.h"
#include "interaction/scroll_steps.h"
#include "interaction/work_picks.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"

namespace gridwork {
namespace {

class PointModeTest : public testing::PointerTest {
 protected:
  std::string Ref(int column, int row) {
    return getstrcord(ctx(), SSCoord{row, static_cast<int16_t>(column), 0});
  }
  std::string FullRange(int c0, int r0, int c1, int r1) {
    char text[128] = {};
    getfullrngstr(ctx(), text, sizeof text, Block(c0, r0, c1, r1));
    return text;
  }
  void Pick(int c, int r) { SSPickEvent(ctx(), Cx(c), Cy(r), 2, S()); }
};

TEST_F(PointModeTest, PicksInsertAfterAnOperatorAndReplaceTheLastPick) {
  Go(4, 4);
  Type("=(");
  ASSERT_TRUE(ssPointModeOn(ctx()));
  Pick(0, 0);
  const std::string a1 = Ref(0, 0);
  EXPECT_EQ(std::string(Line()->text), "=(" + a1);
  EXPECT_STREQ(InCell()->text, Line()->text);
  Pick(1, 1);
  EXPECT_EQ(std::string(Line()->text), "=(" + Ref(1, 1));
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_EQ(Current(), (SSCoord{4, 4, 0}));
  // After the separator a new pick inserts.
  const std::string first = Line()->text;
  Type(std::string(1, ctx()->argSeparator));
  Pick(2, 2);
  EXPECT_EQ(std::string(Line()->text), first + ctx()->argSeparator + Ref(2, 2));
}

TEST_F(PointModeTest, AfterALetterAPickInsertsNothingAndAnOpenParenthesisIsClosed) {
  Go(4, 4);
  Type("=A");
  EXPECT_FALSE(ssPointModeOn(ctx()));
  EXPECT_EQ(SSHandlePointMode(ctx(), 0, 1, 1, 1, 1), 0);
  EXPECT_STREQ(Line()->text, "=A");
  EditOff(ctx());
  Go(4, 4);
  Type("=SUM(A1");
  EXPECT_EQ(SSHandlePointMode(ctx(), 0, 1, 1, 1, 1), 0);
  EXPECT_STREQ(Line()->text, "=SUM(A1)");
  EXPECT_STREQ(InCell()->text, "=SUM(A1)");
  EXPECT_EQ(canClose(ctx(), "=SUM(A1)"), 0);
  EXPECT_EQ(canClose(ctx(), "=(("), 0);
  EXPECT_EQ(canClose(ctx(), "=F(1"), 1);
}

TEST_F(PointModeTest, ADotAfterAPickedCellStartsARangeTheNextPickCompletes) {
  Go(4, 4);
  Type("=(");
  Pick(0, 0);
  const std::string a1 = Ref(0, 0);
  Type(".");
  EXPECT_EQ(std::string(Line()->text), "=(" + a1 + ".." + a1);
  Pick(2, 3);
  EXPECT_EQ(std::string(Line()->text), "=(" + FullRange(0, 0, 2, 3));
  EXPECT_STREQ(InCell()->text, Line()->text);
}

TEST_F(PointModeTest, ADragWhileAFormulaIsTypedPicksTheRangeAndLeavesTheSelection) {
  Mark(Block(6, 6, 7, 7));
  Go(5, 9);
  Type("=SUM(");
  Drag(0, 0, 1, 2);
  EXPECT_EQ(std::string(Line()->text), "=SUM(" + FullRange(0, 0, 1, 2));
  EXPECT_STREQ(InCell()->text, Line()->text);
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_EQ(ctx()->pointMode.shown, 1);
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], Block(6, 6, 7, 7));
  EXPECT_EQ(Current(), (SSCoord{9, 5, 0}));
}

TEST_F(PointModeTest, APlainEntryIsNeverInPointModeAndAPickAcceptsIt) {
  Go(4, 4);
  Type("12");
  EXPECT_FALSE(ssPointModeOn(ctx()));
  Pick(1, 1);
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  EXPECT_EQ(Value(4, 4), 12.0);
  EXPECT_EQ(Current(), (SSCoord{1, 1, 0}));
}

class InCellEditorTest : public testing::PointerTest {
 protected:
  struct Geometry {
    int x, y;
    unsigned width, height;
    bool mapped;
  };
  Geometry Editor() {
    WqSync();
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(Dpy, InCell()->window, &root, &x, &y, &width, &height, &border, &depth);
    XWindowAttributes a{};
    XGetWindowAttributes(Dpy, InCell()->window, &a);
    return {x, y, width, height, a.map_state != IsUnmapped};
  }
  // The row's pixel height without the grid gap.
  int CellHeight(int r) {
    int size = 0;
    ssGetOpenCellLocInPix(ctx(), Win()->view, Win()->scrRowSheetRow[r], &size, 0);
    return size;
  }
};

TEST_F(InCellEditorTest, ACellsFontAtTheZoomSetsTheEditorOnTheCellsBottomLine) {
  SSCell* cell = At(Number(2, 2, 1.0));
  ssSetCellFont(ctx(), cell,
                MakeFontWord(static_cast<uint32_t>(SS_GET_DEF_FACE(ctx())), 24, 0, 0, 0));
  g()->zoom = 50;
  Go(2, 2);
  Type("7");
  g()->zoom = 100;
  EXPECT_EQ(InCell()->fontSize, 12);
  const Geometry e = Editor();
  EXPECT_TRUE(e.mapped);
  int width = 0;
  EXPECT_EQ(e.x, Win()->gridLeft + ssGetOpenCellLocInPix(ctx(), 0, 2, &width, 1) + 1);
  EXPECT_EQ(e.x, X(2));
  EXPECT_EQ(e.y + InCell()->lineHeight, Y(2) + CellHeight(2));
  const gwtest::Shot shot = Shot("in_cell_zoomed_font");
  EXPECT_GT(static_cast<int>(e.width * e.height) - shot.count(e.x, e.y, static_cast<int>(e.width),
                                                              static_cast<int>(e.height), White()),
            0);
}

TEST_F(InCellEditorTest, ALongTextWidensOverWholeColumnsAndWrapsAtTheGridsEdge) {
  Go(1, 1);
  Type("a");
  const Geometry one = Editor();
  EXPECT_EQ(static_cast<int>(one.width), W(1));
  const std::string text(3 * W(1) / InCell()->glyphWidth + 4, 'w');
  Type(text.substr(1));
  const Geometry wide = Editor();
  const int need = ssReqWidthForChars(ctx(), InCell(), InCell()->text,
                                      static_cast<int>(std::strlen(InCell()->text)));
  // Whole columns, together more than the text + 20 pixels.
  int columns = W(1), next = 2;
  while (columns <= need + 20) columns += ctx()->units.colGapPx + W(next++);
  EXPECT_EQ(static_cast<int>(wide.width), columns);
  EXPECT_EQ(wide.height, one.height);
  gwtest::WritePng(Shot(), gwtest::ShotPath("in_cell_widened"));
  EditOff(ctx());
  // In the last whole column the text soon passes the grid's right edge.
  const int last = Win()->numScrCols - 2;
  Go(last, 1);
  const int room = Win()->gridLeft + Win()->gridWidthPx - X(last) + 1;
  for (int typed = 0; InCell()->lineCount < 2 && typed < 300; ++typed) Type("w");
  const Geometry wrapped = Editor();
  EXPECT_EQ(static_cast<int>(wrapped.width), room);
  EXPECT_GT(wrapped.height, one.height);
  EXPECT_GT(InCell()->lineCount, 1);
  gwtest::WritePng(Shot(), gwtest::ShotPath("in_cell_wrapped"));
}

TEST_F(InCellEditorTest, AnEditorNarrowerThanTheWidestGlyphStaysUnmapped) {
  const int last = Win()->numScrCols - 1;
  Go(last, 1);
  // The grid ends two pixels right of the cell's left edge.
  const int32_t width = Win()->gridWidthPx;
  Win()->gridWidthPx = X(last) - Win()->gridLeft + 1;
  Type("x");
  EXPECT_FALSE(Editor().mapped);
  EXPECT_STREQ(Line()->text, "x");  // the edit line still works
  Win()->gridWidthPx = width;
}

TEST_F(InCellEditorTest, ScrollingTheOpenCellAwayHidesTheEditorAndBackShowsIt) {
  Go(1, 1);
  Type("3");
  ASSERT_TRUE(Editor().mapped);
  ScrollRows(ctx(), 4);
  Pass();
  EXPECT_GT(Win()->topLeft.row, 1);
  EXPECT_FALSE(Editor().mapped);
  ScrollRows(ctx(), -4);
  Pass();
  EXPECT_EQ(Win()->topLeft.row, 0);
  const Geometry back = Editor();
  EXPECT_TRUE(back.mapped);
  EXPECT_EQ(back.x, X(1));
}

}  // namespace
}  // namespace gridwork
