// The popup menu over the fixture's X server: the right button pressed in a
// sheet window's work area opens the menu of the selection at the pointer,
// and a click on an item starts that item's macro and closes the menu;
// Escape closes it too, so the next click reaches the grid.
#include <gtest/gtest.h>
// gtest before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <string>
#include <vector>

#include "../../support/x11_fixture.h"
#include "display/paint/painter_services.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/x11_testing.h"
#include "loop_task_fixture.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

using PopupMenuX11Test = testing::LoopTaskTest;

bool WaitUntil(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return false;
}

TEST_F(PopupMenuX11Test, RightButtonOpensTheMenuAndAnItemStartsItsMacro) {
  std::atomic<int> copies{0};
  hosttest::RegisterMoxFunction("SS_COPY_DLG@", [&](std::span<const MoxData>) -> MoxData {
    ++copies;
    return 0;
  });
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  const auto info = hosttest::HostWindowOf(window_);
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(test_, info->work, DefaultRootWindow(test_), 160, 120, &rx, &ry, &child);
  gwtest::MovePointer(test_, rx, ry);
  gwtest::Click(test_, 3);
  // Shown is set when the menu is mapped; its rows are drawn at its first
  // exposure, which the picture below waits for.
  ASSERT_TRUE(WaitUntil([] {
    const hosttest::PopupMenuInfo m = hosttest::LastPopupMenu();
    return m.shown && m.paints > 0;
  }));
  const hosttest::PopupMenuInfo menu = hosttest::LastPopupMenu();
  EXPECT_EQ(menu.window, window_);
  ASSERT_GE(menu.labels.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(menu.labels.begin(), menu.labels.begin() + 6),
            (std::vector<std::string>{"Cut", "Copy", "Paste", "Paste Values Only", "Numbers... ",
                                      "Character Settings... "}));

  // The menu opens at the pointer, one row of text per item.
  WqSync();
  XWindowAttributes a{};
  ASSERT_NE(XGetWindowAttributes(test_, menu.xWindow, &a), 0);
  int mx = 0, my = 0;
  XTranslateCoordinates(test_, menu.xWindow, DefaultRootWindow(test_), 0, 0, &mx, &my, &child);
  EXPECT_EQ(mx, rx);
  EXPECT_EQ(my, ry);
  EXPECT_EQ(a.height, static_cast<int>(menu.labels.size()) * 20 + 6);
  const gwtest::Shot shot = gwtest::Grab(test_, menu.xWindow, 0, 0, static_cast<unsigned>(a.width),
                                         static_cast<unsigned>(a.height));
  gwtest::WritePng(shot, gwtest::ShotPath("popup_menu_open"));
  const uint32_t background = shot.at(a.width - 4, 4);
  for (size_t row = 0; row < menu.labels.size(); ++row) {
    int ink = 0;
    for (int y = 3 + static_cast<int>(row) * 20; y < 3 + static_cast<int>(row + 1) * 20; ++y)
      for (int x = 4; x < a.width / 2; ++x) ink += shot.at(x, y) != background ? 1 : 0;
    EXPECT_GT(ink, 10) << "row " << row << " holds no text";
  }

  // A click on "Copy" starts its macro for this window and closes the menu.
  gwtest::MovePointer(test_, mx + 20, my + 3 + 20 + 10);
  gwtest::Click(test_, 1);
  EXPECT_TRUE(WaitUntil([&] { return copies.load() == 1; }));
  EXPECT_TRUE(WaitUntil([] { return !hosttest::LastPopupMenu().shown; }));
  InTask(run_, [&](SSContext* ctx) { EXPECT_EQ(ctx->ui.macroLaunchWin, window_); });

  // A press elsewhere closes a menu without starting anything.
  gwtest::MovePointer(test_, rx, ry);
  gwtest::Click(test_, 3);
  ASSERT_TRUE(WaitUntil([] { return hosttest::LastPopupMenu().shown; }));
  gwtest::MovePointer(test_, rx - 60, ry - 40);
  gwtest::Click(test_, 1);
  EXPECT_TRUE(WaitUntil([] { return !hosttest::LastPopupMenu().shown; }));
  EXPECT_EQ(copies.load(), 1);
  hosttest::UnregisterMoxFunction("SS_COPY_DLG@");
}

// With the pointer over the menu (where the focus follows it) and with the
// pointer back over the grid alike.
TEST_F(PopupMenuX11Test, EscapeClosesTheMenuAndTheNextClickSelectsTheClickedCell) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  Focus(window_);
  const auto info = hosttest::HostWindowOf(window_);
  int ox = 0, oy = 0;
  Window child = 0;
  XTranslateCoordinates(test_, info->work, DefaultRootWindow(test_), 0, 0, &ox, &oy, &child);
  for (const bool overMenu : {true, false}) {
    gwtest::MovePointer(test_, ox + 160, oy + 120);
    gwtest::Click(test_, 3);
    ASSERT_TRUE(WaitUntil([] {
      const hosttest::PopupMenuInfo m = hosttest::LastPopupMenu();
      return m.shown && m.paints > 0;
    }));
    if (overMenu) gwtest::MovePointer(test_, ox + 175, oy + 135);
    gwtest::PressKey(test_, XK_Escape);
    ASSERT_TRUE(WaitUntil([] { return !hosttest::LastPopupMenu().shown; })) << overMenu;
    // A6 ("Sum"), then C6: each click selects its cell.
    const int16_t column = overMenu ? 0 : 2;
    int x = 0, y = 0;
    InTask(run_, [&](SSContext* ctx) {
      x = ScrColX(ctx, column) + 10;
      y = ScrRowY(ctx, 5) + 5;
    });
    gwtest::MovePointer(test_, ox + x, oy + y);
    gwtest::Click(test_, 1);
    EXPECT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
      return ctx->curWin->currentCell.row == 5 && ctx->curWin->currentCell.column == column;
    })) << overMenu;
  }
}

}  // namespace
}  // namespace gridwork
