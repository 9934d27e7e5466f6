// The message loop of a sheet task over the fixture's server, driven as a
// person drives it: keys pressed through XTest move the cell cursor and the
// display pass draws it, Down past the last whole row brings the next row
// on screen, the window manager's close ends the task with nothing left,
// and a selection makes the window the owner of PRIMARY.
#include <gtest/gtest.h>

#include "../../support/x11_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <string>
#include <thread>

#include "../model/sheet_task_fixture.h"
#include "display/paint/display_pass.h"
#include "display/paint/painter_services.h"
#include "display/window_fit.h"
#include "host/selection.h"
#include "host/testing/memory_testing.h"
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "interaction/work_events.h"
#include "loop_task_fixture.h"
#include "macros/mox_install.h"
#include "model/cell_store.h"
#include "model/selection_marks.h"
#include "model/window_record.h"
#include "state/edit_state.h"

namespace gridwork {
namespace {

using InteractionLoopTest = testing::LoopTaskTest;

TEST_F(InteractionLoopTest, ArrowKeysMoveTheCursorAndDownPastTheScreenScrolls) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  Focus(window_);
  gwtest::PressKey(test_, XK_Right);
  gwtest::PressKey(test_, XK_Right);
  gwtest::PressKey(test_, XK_Down);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.row == 1 && ctx->curWin->currentCell.column == 2;
  }));
  Settle(run_);
  const gwtest::Shot shot = WorkArea(window_, "loop_cursor_on_c2");
  InTask(run_, [&](SSContext* ctx) {
    // The outline one pixel inside C2's grid lines, white inside it.
    const int32_t lineLeft = ScrColX(ctx, 2) - 2, lineAbove = ScrRowY(ctx, 1) - 2;
    // Beside the corner: with the edit line shown the outline's closing point
    // is inverted twice on this server, so the corner pixel itself is white.
    EXPECT_EQ(shot.at(lineLeft + 3, lineAbove + 1), 0u);
    EXPECT_EQ(shot.at(lineLeft + 1, ScrRowY(ctx, 1) + ScrRowPixelHeight(ctx, 1) / 2), 0u);
    EXPECT_EQ(shot.at(ScrColX(ctx, 1) - 1, lineAbove + 1), 0xffffffu);  // B2's: gone
    // The "C" and "2" headers are drawn pressed: they differ from "D" and "3".
    const int hy = ctx->curWin->colHdrTop + 2;
    EXPECT_NE(shot.at(ScrColX(ctx, 2) + 3, hy), shot.at(ScrColX(ctx, 3) + 3, hy));
    const int hx = ctx->curWin->gridLeft - 4;
    EXPECT_NE(shot.at(hx, ScrRowY(ctx, 1) + 3), shot.at(hx, ScrRowY(ctx, 2) + 3));
  });

  // Down until the cursor passes the last whole row: the window scrolls.
  int32_t lastWhole = 0;
  InTask(run_, [&](SSContext* ctx) {
    const SSWindowRec* w = ctx->curWin;
    lastWhole =
        w->scrRowSheetRow[ctx->screen.bottomRowWhole ? w->numScrRows - 1 : w->numScrRows - 2];
  });
  for (int32_t row = 1; row <= lastWhole; ++row) gwtest::PressKey(test_, XK_Down);
  ASSERT_TRUE(
      WaitFor(run_, [&](SSContext* ctx) { return ctx->curWin->currentCell.row == lastWhole + 1; }));
  Settle(run_);
  InTask(run_, [&](SSContext* ctx) {
    EXPECT_GT(ctx->curWin->topLeft.row, 0);
    EXPECT_EQ(CellOnScreen(ctx, &ctx->curWin->currentCell), 1);
  });
  WorkArea(window_, "loop_scrolled_down");
}

// Keys typed in the grid open the current cell in the edit line, and Return
// accepts the text through the loop's key bindings.
TEST_F(InteractionLoopTest, TypedFormulaIsAcceptedByReturn) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  Focus(window_);
  gwtest::PressKey(test_, XK_Right);
  gwtest::PressKey(test_, XK_Right);
  gwtest::PressKey(test_, XK_Down);
  gwtest::TypeText(test_, "=B2*2");
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return EditIsOpen(ctx->edit) && std::string(EditLineOf(ctx->curWin)->text) == "=B2*2";
  }));
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    const uint32_t id = GetCell(ctx, 2, 1, 0);
    return !EditIsOpen(ctx->edit) && id && CellPtr(ctx, id)->value == 9.0;
  }));
  Settle(run_);
  gwtest::WritePng(gwtest::Grab(test_, hosttest::HostWindowOf(window_)->work, 0, 0, 720, 120),
                   gwtest::ShotPath("loop_formula_accepted"));
}

TEST_F(InteractionLoopTest, AnUncoveredPartOfTheWindowIsPaintedAgain) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  auto shot = [&] { return WorkArea(window_); };
  const gwtest::Shot before = shot();
  // A window of another client over the upper left of the grid, then gone.
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0x00ff00;
  const Window cover =
      XCreateWindow(test_, DefaultRootWindow(test_), 0, 0, 300, 120, 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(test_, cover);
  XSync(test_, False);
  XDestroyWindow(test_, cover);
  XSync(test_, False);
  // The exposures reach the task and are painted before the picture.
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot after = shot();
  gwtest::WritePng(after, gwtest::ShotPath("loop_exposed_again"));
  EXPECT_EQ(after.rgb, before.rgb);
}

TEST_F(InteractionLoopTest, TheWindowManagersCloseEndsTheTaskAndLeavesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  ASSERT_EQ(SSMoxInstall(), 0);  // the close asks the quit procedure
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = hosttest::HostWindowOf(window_)->frame;
  close.xclient.message_type = XInternAtom(test_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(test_, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(test_, close.xclient.window, False, NoEventMask, &close);
  XSync(test_, False);
  EXPECT_EQ(EndStatus(run_), 0);
  EXPECT_EQ(hosttest::LiveTaskBlocks(run_.task), 0u);
  EXPECT_FALSE(hosttest::HostWindowOf(window_).has_value());
}

TEST_F(InteractionLoopTest, TheCloseKeyEndsTheTask) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  ASSERT_EQ(SSMoxInstall(), 0);
  Focus(window_);
  gwtest::PressKey(test_, XK_w, XK_Control_L);
  EXPECT_EQ(EndStatus(run_), 0);
  EXPECT_EQ(hosttest::LiveTaskBlocks(run_.task), 0u);
}

TEST_F(InteractionLoopTest, AMarkMakesTheWindowOwnPrimaryAndClearingRegistersNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  const Atom primary = XA_PRIMARY;
  InTask(run_, [](SSContext* ctx) {
    const SSRange block{1, 2, 1, 0, 2, 0};
    PutMark(ctx, &block);
  });
  XSync(test_, False);
  WqSync();
  EXPECT_EQ(XGetSelectionOwner(test_, primary), hosttest::HostWindowOf(window_)->work);
  const auto offer = hosttest::OfferedSelection(WqXA_PRIMARY);
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->window, window_);
  EXPECT_EQ(offer->types, (std::vector<int32_t>{WqXA_SS_FILE, WqXA_WP_FILE, WqXA_MOX_DATA,
                                                WqXA_STRING, WqXA_LENGTH}));

  // Another client takes PRIMARY: the task hears of it and drops its marks.
  const Window other = XCreateSimpleWindow(test_, DefaultRootWindow(test_), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(test_, primary, other, CurrentTime);
  XSync(test_, False);
  EXPECT_TRUE(WaitFor(run_, [](SSContext* ctx) { return InfoMarks(ctx, 1) == 0; }));
  EXPECT_FALSE(hosttest::OfferedSelection(WqXA_PRIMARY).has_value());
  InTask(run_, [](SSContext* ctx) { MarksKill(ctx); });
  WqSync();
  EXPECT_EQ(XGetSelectionOwner(test_, primary), other);
  XDestroyWindow(test_, other);
}

// A document of 200 numbered rows with B2..B5 filled.
std::string NumberedRows() {
  std::string text =
      "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
      "Spreadsheet Dump Rev 4.41 Line Length 80\n";
  for (int r = 1; r <= 200; ++r)
    text += "(DN||) A!A" + std::to_string(r) + ": " + std::to_string(r) + "\n";
  for (int r = 2; r <= 5; ++r) text += "(DN||) A!B" + std::to_string(r) + ": 7\n";
  return text + "*END SPREADSHEETS\n";
}

class ScrollKeysTest : public InteractionLoopTest {
 protected:
  // The window after the task repainted it whole at the same corner.
  gwtest::Shot Whole() {
    InTask(run_, [](SSContext* ctx) {
      SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
      SetFlag(ctx, ctxflag::kDisplayWanted);
      SSUpdateDisplay(ctx);
    });
    WqSync();
    return WorkArea(window_);
  }
  static bool Same(const gwtest::Shot& a, const gwtest::Shot& b) { return a.rgb == b.rgb; }
};

TEST_F(ScrollKeysTest, PageDownAndARowScrollMoveTheViewAsAWholeRepaintShowsIt) {
  ASSERT_NO_FATAL_FAILURE(Open(Write("rows.ms", NumberedRows())));
  Focus(window_);
  int32_t shown = 0;
  InTask(run_, [&](SSContext* ctx) { shown = ctx->curWin->numScrRows; });
  gwtest::PressKey(test_, XK_Next);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) { return ctx->curWin->topLeft.row == shown - 1; }));
  Settle(run_);
  const gwtest::Shot paged = WorkArea(window_, "loop_page_down");
  EXPECT_TRUE(Same(paged, Whole()));

  int32_t bands = 0;
  InTask(run_, [&](SSContext* ctx) { bands = ctx->ui.scrollRepaint.bands; });
  gwtest::PressKey(test_, XK_Down, XK_Alt_L);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) { return ctx->curWin->topLeft.row == shown; }));
  Settle(run_);
  InTask(run_, [&](SSContext* ctx) { EXPECT_EQ(ctx->ui.scrollRepaint.bands, bands + 1); });
  const gwtest::Shot scrolled = WorkArea(window_, "loop_row_scroll");
  EXPECT_TRUE(Same(scrolled, Whole()));
}

TEST_F(ScrollKeysTest, GoToKeysMoveTheCursorAndWalkTheHistory) {
  ASSERT_NO_FATAL_FAILURE(Open(Write("rows.ms", NumberedRows())));
  Focus(window_);
  gwtest::PressKey(test_, XK_Right);
  gwtest::PressKey(test_, XK_Down);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->curWin->currentCell.row == 1; }));
  gwtest::PressKey(test_, XK_Down, XK_Control_L);  // the data edge: B5
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.row == 4 && ctx->curWin->currentCell.column == 1;
  }));
  gwtest::PressKey(test_, XK_Left, XK_Control_L);  // and left to A5
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->curWin->currentCell.column == 0; }));
  gwtest::PressKey(test_, XK_F5, XK_Shift_L);  // back to B5
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->curWin->currentCell.column == 1; }));
  Settle(run_);
  gwtest::PressKey(test_, XK_Down, XK_Control_L);  // down the empty column B: the used edge
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->curWin->currentCell.row == 199; }));
  Settle(run_);
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(CellOnScreen(ctx, &ctx->curWin->currentCell), 1);
    EXPECT_GT(ctx->curWin->topLeft.row, 100);
  });
  WorkArea(window_, "loop_goto_used_edge");
}

}  // namespace
}  // namespace gridwork
