// The work window's pointer events over a real window: exposures gathered
// into one repaint, keys ignored while a button is held, picks and double
// clicks told apart by time and target, what a pick of a header or the
// corner selects and tells the dialogs, and the selection strokes: plain,
// extending, adding, from a header, past the edge with scrolling, and with
// the corner box switched off.
#include "pointer_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include "formula/compiler/ref_text.h"
#include "interaction/cell_hooks.h"
#include "interaction/pointer_hotspots.h"
#include "interaction/stroke_events.h"
#include "interaction/work_picks.h"
#include "model/preferences.h"

namespace gridwork {
namespace {

class PointerEventsTest : public testing::PointerTest {
 protected:
  // The bottom of the grid area: below it a drag scrolls.
  int Bottom() { return Win()->gridTop + Win()->gridHeightPx; }
};

TEST(StrokeStatesTest, ButtonsAndModifiersGiveTheStateOfTheLook) {
  struct Case {
    int openLook;
    unsigned button, modifiers;
    int state;
  } cases[] = {
      {0, Button1, 0, 2},
      {0, Button1, ShiftMask, 3},
      {0, Button1, ControlMask, 4},
      {0, Button1, ShiftMask | ControlMask, 2},
      {0, Button2, 0, 5},
      {0, Button2, ShiftMask, 5},
      {0, Button3, 0, 1},
      {1, Button1, 0, 2},
      {1, Button1, ControlMask, 4},
      {1, Button1, ShiftMask, 2},
      {1, Button1, ShiftMask | ControlMask, 2},
      {1, Button2, 0, 3},
      {1, Button3, ControlMask, 1},
  };
  const int32_t saved = WqOpenLook;
  for (const Case& c : cases) {
    WqOpenLook = c.openLook;
    EXPECT_EQ(ss_stroke_state(nullptr, c.modifiers, c.button), c.state)
        << "look " << c.openLook << " button " << c.button << " modifiers " << c.modifiers;
    EXPECT_EQ(ss_motion_state(nullptr, c.modifiers | (Button1Mask << (c.button - 1))), c.state);
  }
  WqOpenLook = saved;
  EXPECT_EQ(ss_motion_state(nullptr, ShiftMask), 1);  // no button held
}

TEST_F(PointerEventsTest, ExposuresAreGatheredIntoOneRepaintOfTheirUnion) {
  Number(1, 1, 12.0);
  Number(3, 3, 34.0);
  Pass();
  const gwtest::Shot clean = Shot();
  // Spoil two cells behind the sheet's back, as an uncovered window would.
  GC gc = XCreateGC(Dpy, Win()->xWindow, 0, nullptr);
  XSetForeground(Dpy, gc, BlackPixel(Dpy, DefaultScreen(Dpy)));
  XFillRectangle(Dpy, Win()->xWindow, gc, X(1), Y(1), static_cast<unsigned>(W(1)),
                 static_cast<unsigned>(H(1)));
  XFillRectangle(Dpy, Win()->xWindow, gc, X(3), Y(3), static_cast<unsigned>(W(3)),
                 static_cast<unsigned>(H(3)));
  XFreeGC(Dpy, gc);
  const gwtest::Shot spoilt = Shot();
  auto expose = [&](int c, int r, int count) {
    XEvent ev{};
    ev.xexpose.type = Expose;
    ev.xexpose.x = X(c);
    ev.xexpose.y = Y(r);
    ev.xexpose.width = W(c);
    ev.xexpose.height = H(r);
    ev.xexpose.count = count;
    return Send(ev);
  };
  EXPECT_EQ(expose(1, 1, 2), 0);
  EXPECT_EQ(expose(3, 3, 1), 0);
  EXPECT_EQ(Shot().rgb, spoilt.rgb);  // nothing painted before the last one
  EXPECT_EQ(expose(2, 2, 0), 1);
  EXPECT_EQ(Shot("exposed_union").rgb, clean.rgb);
  EXPECT_EQ(ctx()->ui.exposeCount, 0);
}

TEST_F(PointerEventsTest, AKeyPressWithAButtonHeldIsIgnored) {
  XEvent ev{};
  ev.xkey.type = KeyPress;
  ev.xkey.keycode = XKeysymToKeycode(Dpy, XK_7);
  ev.xkey.state = Button1Mask;
  ev.xkey.time = 5;
  EXPECT_EQ(Send(ev), 0);
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  ev.xkey.state = 0;
  Send(ev);
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_STREQ(Line()->text, "7");
}

TEST_F(PointerEventsTest, PressesCloseInTimeOnOneCellAreADoubleClickOnTwoCellsTwoPicks) {
  Press(Cx(1), Cy(1));
  Release(Cx(1), Cy(1));
  Press(Cx(2), Cy(2), 0, 1, 1);  // 1 ms later on another cell
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kDoubleClick));
  Release(Cx(2), Cy(2));
  EXPECT_EQ(Current(), (SSCoord{2, 2, 0}));
  // Within the double-click time on the same cell, even moved inside it.
  Press(Cx(2) + 3, Cy(2) - 2, 0, 1, DoubleMillisec - 10);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kDoubleClick));
  Release(Cx(2), Cy(2));
  // Too late for a double click.
  Press(Cx(2), Cy(2), 0, 1, DoubleMillisec + 10);
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kDoubleClick));
  Release(Cx(2), Cy(2));
}

TEST_F(PointerEventsTest, PicksOfTheCornerAndTheHeadersSelectWholeRowsColumnsAndTheSheet) {
  SSPickEvent(ctx(), 2, HeaderY(), 2, S());
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], (SSRange{-1, 32766, -1, 0, 701, 0}));
  EXPECT_EQ(Current(), (SSCoord{0, 0, 0}));
  const SSRange sheet = Marks()[0];
  EXPECT_EQ(ssPickPokeFor(ctx(), &sheet).code, 10303);

  SSPickEvent(ctx(), Cx(2), HeaderY(), 2, S());
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], (SSRange{-1, 32766, 2, 0, 2, 0}));
  EXPECT_EQ(Current(), (SSCoord{0, 2, 0}));
  const SSRange column = Marks()[0];
  EXPECT_EQ(ssPickPokeFor(ctx(), &column).code, 10303);

  SSPickEvent(ctx(), HeaderX(), Cy(3), 2, S());
  EXPECT_EQ(Marks()[0], (SSRange{3, 3, -1, 0, 701, 0}));
  EXPECT_EQ(Current(), (SSCoord{3, 0, 0}));
  const SSRange row = Marks()[0];
  EXPECT_EQ(ssPickPokeFor(ctx(), &row).code, 10305);

  SSPickEvent(ctx(), Cx(1), Cy(4), 2, S());
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(Current(), (SSCoord{4, 1, 0}));
  const SSRange cell = Block(1, 4, 1, 4);
  const SSPickPoke poke = ssPickPokeFor(ctx(), &cell);
  EXPECT_EQ(poke.code, 10301);
  char full[64] = {};
  getfullstrcord(ctx(), full, sizeof full, SSCoord{4, 1, 0});
  EXPECT_EQ(poke.text, full);
  const SSRange block = Block(1, 1, 2, 3);
  EXPECT_EQ(ssPickPokeFor(ctx(), &block).code, 10301);
}

TEST_F(PointerEventsTest, AHeaderClickWhileEditingIsRefused) {
  Type("5");
  ASSERT_TRUE(EditIsOpen(ctx()->edit));
  hosttest::ClearShownMessages();
  SSPickEvent(ctx(), Cx(2), HeaderY(), 2, S());
  char text[1024] = {};
  getStr(20538, text);
  EXPECT_TRUE(Shown(text)) << text;
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_TRUE(Marks().empty());
}

TEST_F(PointerEventsTest, ADragLeavesOneMarkAndThePointerBackOnTheStartChangesNothing) {
  Drag(1, 1, 3, 4);
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], Block(1, 1, 3, 4));
  EXPECT_EQ(Current(), (SSCoord{1, 1, 0}));
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kStrokeActive));
  EXPECT_EQ(S()->strokeActive, 0);
  EXPECT_EQ(XGetSelectionOwner(Dpy, XA_PRIMARY), Win()->xWindow);
  // Dragged back onto the start cell: the last range stays until release,
  // which makes the stroke a pick.
  Press(Cx(1), Cy(1));
  Motion(Cx(2), Cy(2));
  Motion(Cx(1), Cy(1));
  EXPECT_EQ(Marks()[0], Block(1, 1, 2, 2));
  Release(Cx(1), Cy(1));
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(Current(), (SSCoord{1, 1, 0}));
}

TEST_F(PointerEventsTest, PressAndReleaseOnOneCellIsAPick) {
  Mark(Block(0, 0, 2, 2));
  Press(Cx(3), Cy(3));
  Release(Cx(3), Cy(3));
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(Current(), (SSCoord{3, 3, 0}));
}

TEST_F(PointerEventsTest, ShiftExtendsTheMarkAtTheCurrentCellOrAppendsOne) {
  Drag(1, 1, 2, 2);
  ASSERT_EQ(Current(), (SSCoord{1, 1, 0}));
  Drag(4, 5, 4, 6, ShiftMask);
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], Block(1, 1, 4, 6));
  // No mark has the current cell at a corner: the span is appended.
  MarksKill(ctx());
  Mark(Block(3, 3, 4, 4));
  Drag(6, 7, 6, 8, ShiftMask);
  ASSERT_EQ(Marks().size(), 2u);
  EXPECT_EQ(Marks()[0], Block(3, 3, 4, 4));
  EXPECT_EQ(Marks()[1], Block(1, 1, 6, 8));
}

TEST_F(PointerEventsTest, ControlKeepsTheOldCellAsAOneCellMark) {
  PostFrd(ctx(), 0);
  Go(1, 1);
  Drag(3, 3, 4, 4, ControlMask);
  ASSERT_EQ(Marks().size(), 2u);
  EXPECT_EQ(Marks()[0], Block(1, 1, 1, 1));
  EXPECT_EQ(Marks()[1], Block(3, 3, 4, 4));
  EXPECT_EQ(Current(), (SSCoord{3, 3, 0}));
}

TEST_F(PointerEventsTest, ADragBegunInTheColumnHeaderSelectsColumnsAndNeverScrollsDown) {
  Press(Cx(2), HeaderY());
  Motion(Cx(4), HeaderY());
  Motion(Cx(4), Bottom() + 60);  // far below the grid
  EXPECT_EQ(S()->scrolling, 0);
  EXPECT_NE(ctx()->ui.waitTimeout, 0);  // nothing to step: the loop does not poll
  Replay();
  Release(Cx(4), Bottom() + 60);
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], (SSRange{-1, 32766, 2, 0, 4, 0}));
  EXPECT_EQ(Win()->topLeft.row, 0);
}

TEST_F(PointerEventsTest, WithThePointerHeldBelowTheGridEveryReplayScrollsOneRow) {
  Press(Cx(1), Cy(1));
  Motion(Cx(1), Cy(2));
  ASSERT_EQ(Win()->topLeft.row, 0);
  Motion(Cx(1), Bottom() + 40);
  EXPECT_EQ(ctx()->ui.waitTimeout, 0);
  EXPECT_EQ(S()->repeatState, 3);
  EXPECT_EQ(Win()->topLeft.row, 1);
  for (int step = 2; step <= 4; ++step) {
    Replay();
    EXPECT_EQ(Win()->topLeft.row, step);
  }
  // The selection followed the scrolled rows.
  EXPECT_EQ(Marks()[0].firstRow, 1);
  EXPECT_GT(Marks()[0].lastRow, Win()->scrRowSheetRow[0]);
  // Back inside: the steps stop.
  Motion(Cx(1), Cy(2));
  EXPECT_EQ(S()->repeatState, 0);
  const int32_t top = Win()->topLeft.row;
  Release(Cx(1), Cy(2));
  EXPECT_EQ(Win()->topLeft.row, top);
}

TEST_F(PointerEventsTest, WithTheCornerBoxOffItSelectsNothingAndACornerEndsAtTheFirstCell) {
  const int16_t saved = SSSelectCornerButtonOff;
  SSSelectCornerButtonOff = 1;
  Mark(Block(2, 2, 3, 3));
  Press(2, HeaderY());
  Release(2, HeaderY());
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(S()->wholeGrid, 0);
  // The corner rule: the corner stands for the first scrollable cell.
  struct Case {
    int32_t from[3], to[3], wantFrom[3], wantTo[3];
  } cases[] = {
      {{-1, -1, 0}, {-1, -1, 0}, {0, 0, 0}, {0, 0, 0}},
      {{-1, -1, 0}, {3, -1, 0}, {0, -1, 0}, {3, -1, 0}},
      {{-1, -1, 0}, {-1, 4, 0}, {-1, 0, 0}, {-1, 4, 0}},
      {{-1, -1, 0}, {2, 5, 0}, {0, 0, 0}, {2, 5, 0}},
      {{3, -1, 0}, {-1, -1, 0}, {3, -1, 0}, {0, -1, 0}},
      {{-1, 4, 0}, {-1, -1, 0}, {-1, 4, 0}, {-1, 0, 0}},
      {{2, 5, 0}, {-1, -1, 0}, {2, 5, 0}, {0, 0, 0}},
  };
  for (Case& c : cases) {
    strokes::ApplyCornerRule(ctx(), c.from, c.to);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(c.from[i], c.wantFrom[i]);
      EXPECT_EQ(c.to[i], c.wantTo[i]);
    }
  }
  // A drag from C3 into the corner box ends at A1.
  Press(Cx(2), Cy(2));
  Motion(2, HeaderY());
  Release(2, HeaderY());
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], Block(0, 0, 2, 2));
  SSSelectCornerButtonOff = saved;
  // Switched on, the corner selects the whole sheet.
  Press(2, HeaderY());
  EXPECT_EQ(S()->wholeGrid, 1);
  EXPECT_EQ(Marks()[0], (SSRange{-1, 32766, -1, 0, 701, 0}));
  Release(2, HeaderY());
  EXPECT_EQ(S()->wholeGrid, 0);
}

TEST_F(PointerEventsTest, TheLastMarkShrinksTowardsAPointInsideAndGrowsToOneOutside) {
  Mark(Block(1, 1, 5, 5));
  // D3 lies nearer the end of the columns and the start of the rows.
  SSCoord inside{2, 3, 0};
  ExtendShrinkSelection(ctx(), &inside, S());
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], Block(1, 2, 3, 5));
  // The stroke goes on from the corner opposite the point.
  EXPECT_EQ(S()->start[0], 1);
  EXPECT_EQ(S()->start[1], 5);
  SSCoord outside{8, 7, 0};
  ExtendShrinkSelection(ctx(), &outside, S());
  EXPECT_EQ(Marks()[0], Block(1, 2, 7, 8));
  SSCoord header{-1, 4, 0};
  ExtendShrinkSelection(ctx(), &header, S());
  EXPECT_EQ(Marks()[0], (SSRange{-1, 32766, 1, 0, 7, 0}));
}

TEST_F(PointerEventsTest, TwoCornersReplaceTheLastStrokeRangeAndAHeaderTakesTheWholeLine) {
  EXPECT_EQ(SetZmarking(ctx(), 3, 4, 0, 1, 2, 0, 0, S()), 1);
  EXPECT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], Block(1, 2, 3, 4));
  EXPECT_EQ(SetZmarking(ctx(), 1, 2, 0, 3, 4, 0, 0, S()), 0);
  EXPECT_EQ(SetZmarking(ctx(), 2, -1, 0, 2, 6, 0, 0, S()), 1);
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], (SSRange{-1, 32766, 2, 0, 2, 0}));
  // A single cell with both scroll directions allowed is no mark.
  S()->hScrollOk = S()->vScrollOk = 1;
  EXPECT_EQ(SetZmarking(ctx(), 5, 5, 0, 5, 5, 0, 0, S()), 1);
  EXPECT_TRUE(Marks().empty());
}

}  // namespace
}  // namespace gridwork
