// The arrow keys over real windows: synchronised windows move together, a
// plain entry is accepted by an arrow while a formula in point mode moves
// its picked reference, and Shift with an arrow grows and shrinks the
// selection range at the opposite corner of the cursor.
#include "pointer_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include "formula/compiler/ref_text.h"
#include "interaction/arrow_keys.h"
#include "interaction/point_mode.h"
#include "model/doc_globals.h"

namespace gridwork {
namespace {

class KeyboardSelectionTest : public testing::PointerTest {};

TEST_F(KeyboardSelectionTest, WithSynchronisedScrollingUpMovesEveryWindow) {
  const int32_t view = Win()->view;
  AddSecondWindow();
  Win()->view = view;
  ASSERT_EQ(PaintAll(ctx()), 0);
  // A third window, made as the second one was.
  ssInitWindow(ctx(), 2);
  auto* info =
      static_cast<SSWinInfo*>(TaskRealloc(OwnerTask(ctx()), ctx()->winInfo, 3 * sizeof(SSWinInfo)));
  ASSERT_NE(info, nullptr);
  ctx()->winInfo = info;
  info[2] = info[0];
  UpdateWinTitle(ctx(), 2, 0);
  ctx()->curWinIndex = 2;
  SSSetCurWin(ctx(), 2);
  ASSERT_EQ(SSAddWindow(ctx(), 2, 3), 0);
  Win()->view = view;
  ASSERT_EQ(PaintAll(ctx()), 0);
  ASSERT_EQ(ctx()->winCount, 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_GT(ctx()->windows[i].numScrRows, 6);
    ctx()->windows[i].currentCell = SSCoord{5, 1, 0};
  }
  ctx()->curWinIndex = 0;
  SSSetCurWin(ctx(), 0);
  g()->options |= docopt::kBit3;
  EXPECT_EQ(UpDownKeys(ctx(), -1), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ctx()->windows[i].currentCell.row, 4) << "window " << i;
  g()->options &= ~docopt::kBit3;
  UpDownKeys(ctx(), -1);
  EXPECT_EQ(ctx()->windows[0].currentCell.row, 3);
  EXPECT_EQ(ctx()->windows[1].currentCell.row, 4);
  EXPECT_EQ(ctx()->windows[2].currentCell.row, 4);
}

TEST_F(KeyboardSelectionTest, DownStoresAPlainEntryAndMovesTheReferenceInPointMode) {
  Go(1, 1);
  Type("42");
  EXPECT_EQ(SSUpDownKeys(ctx(), 0, 1, 0, nullptr), 1);
  EXPECT_FALSE(EditIsOpen(ctx()->edit));
  EXPECT_EQ(Value(1, 1), 42.0);
  EXPECT_EQ(Current(), (SSCoord{2, 1, 0}));
  Type("=1+");
  ASSERT_TRUE(ssPointModeOn(ctx()));
  EXPECT_EQ(SSUpDownKeys(ctx(), 0, 1, 0, nullptr), 0);
  EXPECT_EQ(SSUpDownKeys(ctx(), 0, 1, 0, nullptr), 0);
  EXPECT_TRUE(EditIsOpen(ctx()->edit));
  EXPECT_EQ(Current(), (SSCoord{2, 1, 0}));
  char ref[64] = {};
  getfullstrcord(ctx(), ref, sizeof ref, SSCoord{4, 1, 0});
  EXPECT_EQ(std::string(Line()->text), std::string("=1+") + ref);
  EXPECT_EQ(ctx()->pointMode.cell, (SSCoord{4, 1, 0}));
}

TEST_F(KeyboardSelectionTest, ShiftRightGrowsABlockAtTheFarSideAndShiftLeftShrinksItBack) {
  Go(1, 1);
  Mark(Block(1, 1, 2, 2));
  ShiftRightArrowKey(ctx());
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], Block(1, 1, 3, 2));
  EXPECT_EQ(Current(), (SSCoord{1, 1, 0}));
  ShiftLeftArrowKey(ctx());
  EXPECT_EQ(Marks()[0], Block(1, 1, 2, 2));
  EXPECT_EQ(Current(), (SSCoord{1, 1, 0}));
  ShiftDownArrowKey(ctx());
  EXPECT_EQ(Marks()[0], Block(1, 1, 2, 3));
}

TEST_F(KeyboardSelectionTest, ShiftArrowWithoutAMarkMakesATwoCellMark) {
  Go(3, 3);
  ShiftUpArrowKey(ctx());
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0], Block(3, 2, 3, 3));
  EXPECT_EQ(Current(), (SSCoord{3, 3, 0}));
}

TEST_F(KeyboardSelectionTest, CornersOfWholeColumnsReadRowZero) {
  const SSRange columns{-1, 32766, 2, 0, 4, 0};
  SSCoord c{};
  getRngCorner(ctx(), &columns, &c, 1);
  EXPECT_EQ(c, (SSCoord{0, 2, 0}));
  getRngCorner(ctx(), &columns, &c, 4);
  EXPECT_EQ(c, (SSCoord{32766, 4, 0}));
  const SSCoord top{0, 4, 0};
  EXPECT_EQ(getRngCornerType(ctx(), &columns, &top), 3);
  const SSCoord inside{5, 3, 0};
  EXPECT_EQ(getRngCornerType(ctx(), &columns, &inside), -1);
}

}  // namespace
}  // namespace gridwork
