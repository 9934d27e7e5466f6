// The sheet's dialogs reached as a user reaches them, over the fixture's X
// server with XTest input and the compiled modules installed: rows inserted
// through the popup menu's "Insert Rows..." and taken back with Control+Z,
// Format > Numbers... opening the number styles, and Control+G going to the
// cell typed into its box.
#include "loop_task_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <functional>
#include <string>

#include "display/paint/painter_services.h"
#include "host/menus.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/x11_testing.h"
#include "macros/mox_install.h"
#include "model/cell_store.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

// Tries the condition 2000 times with a delay of 10 after each failed try, so it gives up at
// 20000. Only the delays are counted: a slow condition makes the whole wait longer. It serves for
// what the host reports to the test; what stands in the sheet's context is waited for with
// WaitFor.
bool WaitUntil(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return false;
}

class ReachingTest : public testing::LoopTaskTest {
 protected:
  // Both lists are emptied before the test acts, so the tests can take ShownDialogs()[0] as the
  // first dialog of their own.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoopTaskTest::SetUp());
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
  }
  void TearDown() override {
    LoopTaskTest::TearDown();
    hosttest::ResetInterpreter();
  }
  // An ASSERT here returns from this method only, so the tests must call it inside
  // ASSERT_NO_FATAL_FAILURE to stop as well. The root position of the work window and the cell
  // geometry are read once: moving the window or changing a row's height later makes them stale.
  void OpenBudget() {
    ASSERT_NO_FATAL_FAILURE(Open(Example()));
    ASSERT_EQ(SSMoxInstall(), 0);
    Focus(window_);
    const auto info = hosttest::HostWindowOf(window_);
    Window child = 0;
    XTranslateCoordinates(test_, info->work, DefaultRootWindow(test_), 0, 0, &ox_, &oy_, &child);
    InTask(run_, [&](SSContext* ctx) {
      for (int r = 0; r < 8; ++r) y_[r] = ScrRowY(ctx, r), h_[r] = ScrRowPixelHeight(ctx, r);
      for (int c = 0; c < 4; ++c) x_[c] = ScrColX(ctx, c), w_[c] = ScrColPixelWidth(ctx, c);
    });
  }
  void ClickAt(int x, int y, unsigned button) {
    gwtest::MovePointer(test_, ox_ + x, oy_ + y);
    gwtest::Click(test_, button);
  }
  // Dark pixels in the box of a screen cell.
  static int Ink(const gwtest::Shot& s, int x, int y, int w, int h) {
    int ink = 0;
    // Two pixels on each side are left out, so lines along the cell's edge do not count: a box of
    // 60 by 20 is read as 56 by 16. Only the lowest byte of a pixel decides whether it is dark.
    for (int j = y + 2; j < y + h - 2; ++j)
      for (int i = x + 2; i < x + w - 2; ++i) ink += (s.at(i, j) & 0xff) < 0x80 ? 1 : 0;
    return ink;
  }
  // Waits for the next dialog box's window, gives it the focus.
  Window NextBox(uint64_t before) {
    // The count must be read before the action that opens the box, or its first paint may already
    // be included and the wait would run out. The result is 0 on a timeout, and the focus is then
    // left alone.
    const Window box = hosttest::WaitForDialogPaint(before, 20000);
    if (box) {
      XSetInputFocus(test_, box, RevertToParent, CurrentTime);
      XSync(test_, False);
    }
    return box;
  }
  // A key to the box, then its repaint.
  void BoxKey(unsigned long sym) {
    // Read before the key goes out, so that a quick repaint is not missed. The result of the wait
    // is ignored: a key that repaints nothing costs time but does not fail the test.
    const uint64_t before = hosttest::DialogPaints();
    gwtest::PressKey(test_, sym);
    hosttest::WaitForDialogPaint(before, 5000);
  }

  int ox_ = 0, oy_ = 0;
  int x_[4] = {}, w_[4] = {}, y_[8] = {}, h_[8] = {};
};

TEST_F(ReachingTest, RowsInsertedThroughThePopupMoveRowThreeDownAndUndoTakesThemBack) {
  ASSERT_NO_FATAL_FAILURE(OpenBudget());
  const gwtest::Shot before = WorkArea(window_, "reaching_rows_before");
  // Row 3's header (left of column A) selects the row.
  ClickAt(x_[0] / 2, y_[2] + h_[2] / 2, 1);
  // The click is handled in the sheet's task, so the selection must be seen there before the right
  // click; otherwise the popup could open on the old selection.
  ASSERT_TRUE(WaitFor(
      run_, [](SSContext* ctx) { return InfoMarks(ctx, 1) == 1 && MarkType(ctx, 0) == 3; }));
  ClickAt(x_[1] + w_[1] / 2, y_[2] + h_[2] / 2, 3);
  ASSERT_TRUE(WaitUntil([] {
    const hosttest::PopupMenuInfo m = hosttest::LastPopupMenu();
    return m.shown && m.paints > 0;
  }));
  const hosttest::PopupMenuInfo menu = hosttest::LastPopupMenu();
  // If the label is missing, the index ends at the size of the list and the assertion below stops
  // the test before a wrong entry is clicked.
  size_t row = 0;
  while (row < menu.labels.size() && menu.labels[row] != "Insert Rows...") ++row;
  ASSERT_LT(row, menu.labels.size());
  int mx = 0, my = 0;
  Window child = 0;
  // Aims at the middle of an entry, taking 20 pixels for each label after a 3 pixel edge: index 2
  // gives 3 + 40 + 10 = 53. A label of another height above it would shift the click.
  XTranslateCoordinates(test_, menu.xWindow, DefaultRootWindow(test_), 20,
                        3 + static_cast<int>(row) * 20 + 10, &mx, &my, &child);
  const uint64_t painted = hosttest::DialogPaints();
  gwtest::MovePointer(test_, mx, my);
  gwtest::Click(test_, 1);
  // "ssinsert": the range has the focus, "number" (1) comes next.
  ASSERT_NE(NextBox(painted), 0u);
  BoxKey(XK_Tab);
  // Removes the 1 that is already in the field, so that the typed 2 stands alone.
  BoxKey(XK_BackSpace);
  gwtest::TypeText(test_, "2");
  gwtest::PressKey(test_, XK_Return);
  // What was on row 3 (D3, 30) is now on row 5; rows 3 and 4 are empty.
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    // GetCell takes column, row and sheet counted from 0, and 0 as a result means no cell. D3 is
    // (3, 2), and two rows further down it is D5, (3, 4).
    return GetCell(ctx, 3, 4, 0) != 0 && GetCell(ctx, 3, 2, 0) == 0 && GetCell(ctx, 3, 3, 0) == 0;
  }));
  ASSERT_TRUE(Settle(run_));
  const gwtest::Shot inserted = WorkArea(window_, "reaching_rows_inserted");
  // Without this check two blank cells would have equal counts and the comparison below would
  // prove nothing.
  EXPECT_GT(Ink(before, x_[3], y_[2], w_[3], h_[2]), 10);
  // The box of row 5 was measured before the insertion, so this relies on the row heights staying
  // as they were.
  EXPECT_EQ(Ink(inserted, x_[3], y_[4], w_[3], h_[4]), Ink(before, x_[3], y_[2], w_[3], h_[2]))
      << "row 3's D cell shows on row 5";
  const auto shown = hosttest::ShownDialogs();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().resource, "ssinsert");
  EXPECT_EQ(shown.back().title, "Insert Rows");

  // Control+Z takes the rows back.
  Focus(window_);
  gwtest::PressKey(test_, XK_z, XK_Control_L);
  // Both halves are needed: D3 filled again and D5 empty show that the cell moved back and was not
  // just copied.
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return GetCell(ctx, 3, 2, 0) != 0 && GetCell(ctx, 3, 4, 0) == 0;
  }));
}

TEST_F(ReachingTest, FormatNumbersOpensTheNumberStyles) {
  ASSERT_NO_FATAL_FAILURE(OpenBudget());
  const auto info = hosttest::HostWindowOf(window_);
  const hosttest::MenuTitle format = [&] {
    for (const hosttest::MenuTitle& t : hosttest::MenuBarTitles(window_))
      if (t.title == "Format") return t;
    // An empty title makes the assertion below fail when the bar has no Format menu.
    return hosttest::MenuTitle{};
  }();
  ASSERT_EQ(format.title, "Format");
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, info->menuBar, DefaultRootWindow(test_), format.x + format.width / 2,
                        TM_MENUBAR_HEIGHT / 2, &x, &y, &child);
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  // The first label is checked as well as the paint count: it tells this menu from another, and
  // the click below goes to the first entry by a fixed offset.
  ASSERT_TRUE(WaitUntil([] {
    const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
    return m.shown && m.paints > 0 && !m.labels.empty() && m.labels[0] == "Numbers...";
  }));
  const hosttest::MenuBarInfo menu = hosttest::LastMenuBar();
  XTranslateCoordinates(test_, menu.xWindow, DefaultRootWindow(test_), 20, 3 + 10, &x, &y, &child);
  const uint64_t painted = hosttest::DialogPaints();
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  const Window box = NextBox(painted);
  ASSERT_NE(box, 0u);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, box, &a));
  gwtest::WritePng(gwtest::Grab(test_, box, 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height)),
                   gwtest::ShotPath("reaching_format_numbers"));
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(WaitUntil([] { return !hosttest::ShownDialogs().empty(); }));
  EXPECT_EQ(hosttest::ShownDialogs()[0].resource, "ssnumber");
}

TEST_F(ReachingTest, ControlGGoesToTheTypedCell) {
  ASSERT_NO_FATAL_FAILURE(OpenBudget());
  const uint64_t painted = hosttest::DialogPaints();
  gwtest::PressKey(test_, XK_g, XK_Control_L);
  ASSERT_NE(NextBox(painted), 0u);
  gwtest::TypeText(test_, "C7");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    // C7 counted from 0 is row 6, column 2.
    return ctx->curWin->currentCell.row == 6 && ctx->curWin->currentCell.column == 2;
  }));
  ASSERT_FALSE(hosttest::ShownDialogs().empty());
  EXPECT_EQ(hosttest::ShownDialogs()[0].resource, "ssgocell");
}

}  // namespace
}  // namespace gridwork
