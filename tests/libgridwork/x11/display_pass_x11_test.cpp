// The display pass over a real window: painting stops after a row while a
// key or button press waits and resumes where it stopped, starts again from
// the top when a stored cell left an obsolete one above, is never stopped
// by motion or exposures, and an interrupted first window leaves the
// others and the document's flags for the next pass.
#include "paint_fixture.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "display/paint/cell_cursor.h"
#include "host/window_desc.h"
#include "model/current_window.h"

namespace gridwork {
namespace {

class DisplayPassTest : public testing::PaintTest {
 protected:
  void TearDown() override {
    Drain();
    PaintTest::TearDown();
  }
  // An X event of the type waiting in the task's queue, as the host's event
  // reader hands it over.
  void Waiting(int type) {
    XEvent ev{};
    ev.type = type;
    ev.xany.window = Win()->xWindow;
    ASSERT_EQ(WqSendMes(task_, &ev, static_cast<int32_t>(sizeof ev), WQ_MSG_X_EVENT), 0);
  }
  void Drain() {
    void* data = nullptr;
    while (WqTimedGetMessage(0, &data, nullptr, nullptr, nullptr, nullptr) == 0)
      WqMessageAbsorbed();
  }
  void AllRowsChanged() {
    for (int r = 0; r < Win()->numScrRows; ++r)
      SetRowChanged(ctx(), 0, Win()->scrRowSheetRow[r], ctx()->curWinNum, 1);
  }
  bool Changed(int r) {
    return GetRowChanged(ctx(), 0, Win()->scrRowSheetRow[r], ctx()->curWinNum) != 0;
  }
};

TEST_F(DisplayPassTest, AKeyPressStopsThePassAfterARowAndItResumesThere) {
  ASSERT_GE(Win()->numScrRows, 10);
  for (int r = 0; r < Win()->numScrRows; ++r) Number(0, r, r);
  AllRowsChanged();
  SetWinFlag(Win(), SSWinFlag::kInterrupted);  // the last pass stopped before row 3
  Win()->resumeRow = 3;
  Waiting(KeyPress);
  SSPaintPass pass{1, 1, 0};
  EXPECT_EQ(RedispAll(ctx(), &pass), 0);
  EXPECT_TRUE(WinFlag(Win(), SSWinFlag::kInterrupted));
  EXPECT_EQ(Win()->resumeRow, 4);
  EXPECT_TRUE(Changed(2));
  EXPECT_FALSE(Changed(3));
  EXPECT_TRUE(Changed(4));
  EXPECT_EQ(ssHasXInput(ctx()), 1);  // the press stays waiting
  // A cell stored meanwhile with an obsolete cell above the resume point:
  // the pass starts again at the top.
  Win()->resumeRow = 3;
  CellPtr(ctx(), GetCell(ctx(), 0, Win()->scrRowSheetRow[1], 0))->flags |= cellflag::kObsolete;
  SetFlag(ctx(), ctxflag::kCellsChanged);
  pass.calcObsolete = 0;
  EXPECT_EQ(RedispAll(ctx(), &pass), 0);
  EXPECT_EQ(Win()->resumeRow, 1);
  EXPECT_FALSE(Changed(0));
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kCellsChanged));
}

TEST_F(DisplayPassTest, MotionAndExposuresNeverStopThePass) {
  AllRowsChanged();
  Waiting(MotionNotify);
  Waiting(Expose);
  Waiting(ButtonRelease);
  EXPECT_EQ(ssHasXInput(ctx()), 0);
  SSPaintPass pass{1, 1, 0};
  EXPECT_EQ(RedispAll(ctx(), &pass), 1);
  for (int r = 0; r < Win()->numScrRows; ++r) EXPECT_FALSE(Changed(r)) << r;
}

TEST_F(DisplayPassTest, AKeyPressSentThroughTheServerCounts) {
  ASSERT_TRUE(gwtest::HasXTest(test_));
  Window child = 0;
  int x = 0, y = 0;
  XTranslateCoordinates(test_, Win()->xWindow, DefaultRootWindow(test_), 40, 40, &x, &y, &child);
  gwtest::MovePointer(test_, x, y);
  gwtest::PressKey(test_, XK_a);
  int found = 0;
  for (int waited = 0; waited < 20000 && !found; waited += 10) {
    found = ssHasXInput(ctx());
    if (!found) WqDelay(10);
  }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(ssHasXInput(ctx()), 1);
}

TEST_F(DisplayPassTest, AnInterruptedFirstWindowLeavesTheOthersAndTheFlags) {
  for (int r = 0; r < 30; ++r) Number(0, r, r);
  AddSecondWindow();
  Win()->view = ctx()->windows[0].view;  // both windows show the sheet's view
  ASSERT_EQ(PaintAll(ctx()), 0);
  ASSERT_GT(Win()->numScrRows, 0);
  ctx()->curWinIndex = 0;
  SSResetCurWin(ctx());
  Pass();
  for (int w = 0; w < 2; ++w)
    for (int r = 0; r < ctx()->windows[w].numScrRows; ++r)
      SetRowChanged(ctx(), 0, ctx()->windows[w].scrRowSheetRow[r], w, 1);
  SetFlag(ctx(), ctxflag::kRedisplayAllObjects);
  SetWinFlag(&ctx()->windows[1], SSWinFlag::kRefit);
  Waiting(ButtonPress);
  Pass();
  EXPECT_TRUE(WinFlag(&ctx()->windows[0], SSWinFlag::kInterrupted));
  EXPECT_EQ(SSDisplayInterrupted(ctx()), 1);
  EXPECT_EQ(GetRowChanged(ctx(), 0, ctx()->windows[1].scrRowSheetRow[0], 1), 1);
  EXPECT_TRUE(WinFlag(&ctx()->windows[1], SSWinFlag::kRefit));
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kRedisplayAllObjects));
  EXPECT_EQ(ctx()->curWin, &ctx()->windows[ctx()->curWinIndex]);
  Drain();
  Pass();
  EXPECT_EQ(SSDisplayInterrupted(ctx()), 0);
  EXPECT_EQ(GetRowChanged(ctx(), 0, ctx()->windows[1].scrRowSheetRow[0], 1), 0);
  EXPECT_FALSE(TestFlag(ctx(), ctxflag::kRedisplayAllObjects));
}

TEST_F(DisplayPassTest, TheStatusLineNotesAZoomOtherThan100) {
  const auto status = [&] { return hosttest::HostWindowOf(Win()->hostWindow)->statusText; };
  g()->options &= ~docopt::kBackCalc;  // background calculation keeps the line for itself
  SSUpdateStatusLine(ctx(), &Win()->currentCell);
  EXPECT_EQ(status(), "");
  g()->zoom = 75;
  SSUpdateStatusLine(ctx(), &Win()->currentCell);
  EXPECT_EQ(status(), " 75%  zoom");
  g()->zoom = 100;
}

}  // namespace
}  // namespace gridwork
