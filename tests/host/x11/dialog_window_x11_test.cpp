// Dialog boxes as X windows under the fixture's server: a task shows the box
// and waits in its message wait while the test types through XTest; Tab
// moves the focus, Return presses the default (or the focused) button,
// Escape cancels, typed keys go into the focused field. A box that remains
// keeps its window between displays and takes pokes; a pixmap row shows its
// pictures and colours given to a control are drawn.
#include <gtest/gtest.h>

#include "dialog_window_task.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "../../support/mox_call_text.h"
#include "host/interpreter.h"
#include "host/notices.h"
#include "host/testing/prefs_testing.h"

namespace dialogwindowtest {
namespace {

TEST_F(DialogWindowTest, TheDialogFontFollowsThePreferences) {
  const auto height = [this](const char* size, const char* weight, const char* family) {
    hosttest::SetPreferenceByName("wqDialogMainFontSize", size);
    hosttest::SetPreferenceByName("wqDialogMainFontWeight", weight);
    hosttest::SetPreferenceByName("wqDialogMainFont", family);
    const TaskId task = Show("font");
    EXPECT_NE(window_, 0u);
    XWindowAttributes a{};
    EXPECT_TRUE(XGetWindowAttributes(test_, window_, &a));
    Shot(std::string("dialog_font_") + (*size ? size : "host") + (*family ? family : ""));
    gwtest::PressKey(test_, XK_Escape);
    End(task);
    EXPECT_EQ(gResult, "0 null");
    return a.height;
  };
  const int host = height("", "", "");
  const int large = height("24", "bold", "helvetica");
  const int none = height("24", "", "nosuchface");
  hosttest::SetPreferenceByName("wqDialogMainFontSize", "");
  hosttest::SetPreferenceByName("wqDialogMainFont", "");
  EXPECT_GT(large, host + 20);
  EXPECT_EQ(none, host);
}

TEST_F(DialogWindowTest, AYesNoBoxAnswersByItsKeys) {
  TaskId task = Show("yesno");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 1");
  task = Show("yesno");
  ASSERT_NE(window_, 0u);
  Key(XK_Tab);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 0");
  task = Show("yesno");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "0 0");
}

TEST_F(DialogWindowTest, AResourceBoxShowsItsLinesAndTheDefaultButtonEndsIt) {
  const TaskId task = Show("resource");
  ASSERT_NE(window_, 0u);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, window_, &a));
  const gwtest::Shot shot = gwtest::Grab(test_, window_, 0, 0, static_cast<unsigned>(a.width),
                                         static_cast<unsigned>(a.height));
  gwtest::WritePng(shot, gwtest::ShotPath("dialog_real_time_connect"));
  EXPECT_GT(shot.count(0, 0, a.width, a.height, 0x000000), 200) << "nothing drawn";
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 \"do\"");
  ASSERT_FALSE(hosttest::ShownDialogs().empty());
  EXPECT_EQ(hosttest::ShownDialogs().back().title, "Real Time Connect");
}

TEST_F(DialogWindowTest, TheOpenDialogTakesATypedNameAndReturn) {
  std::string opened;
  hosttest::RegisterMoxFunction("opened$", [&opened](std::span<const MoxData> args) {
    opened = WqStrFromArray(args[0], 0);
    return WqMakeIntData(1);
  });
  TaskId task = Show("open");
  ASSERT_NE(window_, 0u);
  Key(XK_Tab);
  Key(XK_Tab);
  for (char c : std::string("budget.ms")) Key(c == '.' ? XK_period : static_cast<unsigned long>(c));
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 1");
  EXPECT_EQ(opened, "/data/budget.ms");
  // Escape opens nothing.
  opened.clear();
  task = Show("open");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "0 null");
  EXPECT_TRUE(opened.empty());
}

// A poke (the sheet's, or one another task sends the box) becomes the
// value of the box's poke control, whose callback puts it into the range
// field; Apply leaves the same window up for the next
// display, and Escape ends the box, after which nobody hears pokes.
TEST_F(DialogWindowTest, ARemainingBoxKeepsItsWindowAndTakesPokes) {
  hosttest::RegisterMoxFunction("copy_selection$", [](std::span<const MoxData>) -> MoxData {
    MoxData value = Call("DB_CTRL_GET_VALUE@", {0, Text("poke_selection")});
    WqFreeData(Call("DB_CTRL_VALUE@", {0, Text("range"), value}));
    return 0;
  });
  gApplies = 0;
  const TaskId task = Show("modeless");
  ASSERT_NE(window_, 0u);
  EXPECT_EQ(TmPokeDialogs(nullptr, 10301, "A:B2..A:C4"), 1);
  // The box's task takes the poke and paints in one turn.
  EXPECT_TRUE(Until([] {
    return gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("range")}) ==
           "0 \"A:B2..A:C4\"";
  }));
  const gwtest::Shot poked = Shot("dialog_modeless_poked");
  EXPECT_GT(poked.count(0, 0, poked.width, poked.height, 0x000000), 200);
  // Another task's macro pokes the box itself, as a poke of the sheet's.
  EXPECT_EQ(gwtest::CallByNameText("DB_SEND_POKE@",
                                   {WqMakeIntData(gBox), Text("A:D5"), WqMakeIntData(10301)}),
            "0 1");
  EXPECT_TRUE(Until([] {
    return gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("range")}) ==
           "0 \"A:D5\"";
  }));
  // A macro sent to the box's task runs there while the box waits, and the
  // window shows what it changed.
  hosttest::RegisterMoxFunction("set_range_test$", [](std::span<const MoxData>) -> MoxData {
    WqFreeData(Call("DB_CTRL_VALUE@", {WqMakeIntData(gBox), Text("range"), Text("A:Z9")}));
    return 0;
  });
  const uint64_t painted = hosttest::DialogPaints();
  EXPECT_EQ(gwtest::CallByNameText("SEND_MESSAGE@",
                                   {WqMakeIntData(DezoUIDPid(task)), Text("set_range_test$")}),
            "0 1");
  EXPECT_EQ(hosttest::WaitForDialogPaint(painted, 5000), window_);
  EXPECT_EQ(gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("range")}),
            "0 \"A:Z9\"");
  const uint64_t before = hosttest::DialogPaints();
  gwtest::PressKey(test_, XK_Return);
  EXPECT_TRUE(Until([] { return gApplies == 1; }));
  EXPECT_EQ(hosttest::WaitForDialogPaint(before, 5000), window_) << "the window went";
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gApplies, 1);
  EXPECT_EQ(gResult, "[10301, \"A:B2..A:C4\"]");
  EXPECT_EQ(TmPokeDialogs(nullptr, 10301, "A:A1"), 0);
}

// A poke that comes while the box's task waits elsewhere between two displays is not lost to
// that wait: the next display takes it (its callback fills the range) and DB_GET_POKE@ has it.
TEST_F(DialogWindowTest, APokeBetweenDisplaysWaitsForTheNextDisplay) {
  hosttest::RegisterMoxFunction("copy_selection$", [](std::span<const MoxData>) -> MoxData {
    MoxData value = Call("DB_CTRL_GET_VALUE@", {0, Text("poke_selection")});
    WqFreeData(Call("DB_CTRL_VALUE@", {0, Text("range"), value}));
    return 0;
  });
  gApplies = 0;
  gBetween = gRelease = false;
  const TaskId task = Show("between");
  ASSERT_NE(window_, 0u);
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Until([] { return gBetween.load(); })) << "the first display did not end";
  EXPECT_EQ(TmPokeDialogs(nullptr, 10301, "A:E6"), 1);
  // Two whole waits of the other loop after the poke was sent: it has had the poke's message.
  const int waits = gBetweenWaits;
  ASSERT_TRUE(Until([&] { return gBetweenWaits >= waits + 2; })) << "the task's own loop stopped";
  gRelease = true;
  EXPECT_TRUE(Until([] {
    return gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(gBox), Text("range")}) ==
           "0 \"A:E6\"";
  })) << "the next display did not take the poke";
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "[10301, \"A:E6\"]");
}

// An edit box holds several lines: typed text replaces the selection, Return
// starts a new line, the arrows, End and BackSpace edit where the cursor
// is, and Tab leaves the box for the default button.
TEST_F(DialogWindowTest, AnEditBoxTakesLinesWhereItsCursorIs) {
  const std::string dir = testing::TempDir() + "/notebox_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/notebox.dlg") << "title \"Note\"\n"
                                         "field subject \"Subject:\"\n"
                                         "editbox body \"Message:\"\n"
                                         "button ok \"OK\" default\n"
                                         "button cancel \"Cancel\" cancel\n";
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("editbox");
  unsetenv("WQ_DIALOG_DIR");
  ASSERT_NE(window_, 0u);
  auto type = [&](const std::string& s) {
    for (char c : s) {
      const uint64_t before = hosttest::DialogPaints();
      gwtest::TypeText(test_, std::string(1, c));
      hosttest::WaitForDialogPaint(before, 5000);
    }
  };
  Key(XK_Tab);
  type("Hello");
  Key(XK_End);
  Key(XK_BackSpace);
  Key(XK_Down);
  Key(XK_End);
  Key(XK_Return);
  type("is ready.");
  const gwtest::Shot shot = Shot("dialog_editbox_lines");
  // Three rows of text in the box: ink on each row's band right of the label column.
  int rows = 0;
  for (int y = 40; y < shot.height - 40; y += 2)
    if (shot.count(160, y, shot.width - 180, 2, 0x000000) > 3) ++rows;
  EXPECT_GE(rows, 9);
  Key(XK_Tab);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 \"ok\"|Hello Ben\nthe budget\nis ready.|0 [30, 30]|0 \"\"");
}

// A table shows six of its rows below the titles: Down moves the current
// row (shown inverted, the view following it) and a click chooses the row
// under the pointer.
TEST_F(DialogWindowTest, ATableFollowsItsCurrentRowAndAClick) {
  const std::string dir = testing::TempDir() + "/tablebox_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/tablebox.dlg") << "title \"Messages\"\n"
                                          "table messages \"Messages:\" \"Sender|Subject\"\n"
                                          "button ok \"OK\" default\n"
                                          "button cancel \"Cancel\" cancel\n";
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("table");
  unsetenv("WQ_DIALOG_DIR");
  ASSERT_NE(window_, 0u);
  // From the current row (3) down past the last (7).
  for (int k = 0; k < 6; ++k) Key(XK_Down);
  const gwtest::Shot shot = Shot("dialog_table_rows");
  // The current row's band: the longest run of black lines at the table's
  // right end, past the texts (the rows' grid lines are hidden, the
  // titles' line is one long).
  int top = -1, row = 0;
  for (int y = 0, run = 0; y < shot.height; ++y) {
    run = shot.count(shot.width - 40, y, 24, 1, 0x000000) == 24 ? run + 1 : 0;
    if (run > row) {
      row = run;
      top = y - run + 1;
    }
  }
  ASSERT_GT(row, 8);
  // Four rows above the last in view: the second row in view.
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), 200, top - 4 * row + row / 2, &x,
                        &y, &child);
  const uint64_t before = hosttest::DialogPaints();
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  hosttest::WaitForDialogPaint(before, 5000);
  gwtest::PressKey(test_, XK_Return);
  End(task);
  EXPECT_EQ(gResult, "0 [1, 3]|0 \"ok\"|0 [3]|0 2|0 3");
}

// In a table of several selections the keys move the current row alone and
// Space adds it to the selection (or drops it).
TEST_F(DialogWindowTest, ATableOfSeveralSelectionsAddsRowsBySpace) {
  const std::string dir = testing::TempDir() + "/tablebox_dialogs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/tablebox.dlg") << "title \"Messages\"\n"
                                          "table messages \"Messages:\" \"Sender|Subject\"\n"
                                          "button ok \"OK\" default\n"
                                          "button cancel \"Cancel\" cancel\n";
  setenv("WQ_DIALOG_DIR", dir.c_str(), 1);
  const TaskId task = Show("multitable");
  unsetenv("WQ_DIALOG_DIR");
  ASSERT_NE(window_, 0u);
  Key(XK_Down);
  Key(XK_Down);
  Key(XK_space);
  Key(XK_Down);
  Key(XK_space);
  Key(XK_Up);
  Key(XK_space);
  Shot("dialog_table_several");
  gwtest::PressKey(test_, XK_Return);
  End(task);
  // Rows 1 and 4 stay selected: 3 went in and out again.
  EXPECT_EQ(gResult, "0 \"ok\"|0 [1, 4]|0 3");
}

// A menu bar: F10 opens the first menu, Down and Up pass over the grayed
// item and the separator, Return chooses and the box's loop runs the item's
// macro; a click on a title opens its menu and a click on an item chooses
// it. The express line along the foot goes when its item hides it.
TEST_F(DialogWindowTest, AMenuItemChosenByKeysOrPointerRunsItsMacro) {
  std::vector<std::string> ran;
  hosttest::RegisterMoxFunction("compose_test@", [&ran](std::span<const MoxData>) -> MoxData {
    ran.push_back("compose " + gwtest::CallByNameText("DB_EXIT_INFO@", {WqMakeIntData(gBox)}));
    return 0;
  });
  hosttest::RegisterMoxFunction("toggle_line_test@", [&ran](std::span<const MoxData>) -> MoxData {
    ran.push_back("toggle " + gwtest::CallByNameText("DB_VIEW_EXPRESSLINE@",
                                                     {WqMakeIntData(gBox), WqMakeIntData(0)}));
    return 0;
  });
  const TaskId task = Show("menubar");
  ASSERT_NE(window_, 0u);
  const gwtest::Shot closed = Shot("dialog_menu_bar");
  // The strip ends in a line across the window; the express line's text
  // sits below the line along the foot.
  int bar = 0;
  for (int y = 0; y < closed.height && bar == 0; ++y)
    if (closed.count(0, y, closed.width, 1, 0x000000) == closed.width) bar = y + 1;
  ASSERT_GT(bar, 10);
  int foot = 0;
  for (int y = closed.height - 1; y > bar && foot == 0; --y)
    if (closed.count(0, y, closed.width, 1, 0x000000) == closed.width) foot = y;
  ASSERT_GT(foot, bar);
  EXPECT_GT(closed.count(0, foot + 1, closed.width / 2, closed.height - foot - 1, 0x000000), 30)
      << "the express line's text";

  Key(XK_F10);
  // The first item is lit: a band of black under the strip, at its left.
  const gwtest::Shot open = Shot("dialog_menu_open");
  EXPECT_GT(open.count(8, bar + 2, 40, 10, 0x000000), 300) << "Compose... is not lit";
  Key(XK_Down);
  const gwtest::Shot down = Shot("dialog_menu_down");
  EXPECT_LT(down.count(8, bar + 2, 40, 10, 0x000000), 100) << "Compose... is still lit";
  Key(XK_Up);
  Key(XK_Return);
  ASSERT_TRUE(Until([&ran] { return !ran.empty(); }));
  EXPECT_EQ(ran[0], "compose 0 [\"compose_test@\", \"menu\"]");

  // The titles: runs of ink on the strip, apart by their gaps; View is the
  // second.
  const gwtest::Shot strip = Shot("dialog_menu_again");
  std::vector<std::pair<int, int>> titles;
  for (int x = 0, gap = 99; x < strip.width; ++x) {
    const bool ink = strip.count(x, 2, 1, bar - 4, 0x000000) > 0;
    if (ink && gap >= 8) titles.push_back({x, x});
    if (ink) titles.back().second = x;
    gap = ink ? 0 : gap + 1;
  }
  ASSERT_GE(titles.size(), 2u);
  int x = 0, y = 0;
  Window child = 0;
  const int viewX = (titles[1].first + titles[1].second) / 2;
  XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), viewX, bar / 2, &x, &y, &child);
  uint64_t before = hosttest::DialogPaints();
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  hosttest::WaitForDialogPaint(before, 5000);
  Shot("dialog_menu_view");
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, window_, &a));
  const int tall = a.height;
  XTranslateCoordinates(test_, window_, DefaultRootWindow(test_), viewX + 10, bar + 10, &x, &y,
                        &child);
  before = hosttest::DialogPaints();
  gwtest::MovePointer(test_, x, y);
  gwtest::Click(test_, 1);
  ASSERT_TRUE(Until([&ran] { return ran.size() == 2; }));
  EXPECT_EQ(ran[1], "toggle 0 1");
  ASSERT_TRUE(Until([&] {
    XWindowAttributes now{};
    return XGetWindowAttributes(test_, window_, &now) && now.height < tall;
  }));
  hosttest::WaitForDialogPaint(before, 5000);
  Shot("dialog_menu_no_express_line");
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult,
            "\"compose_test@\" [\"File\", \"Compose...\"]|"
            "\"toggle_line_test@\" [\"View\", \"Express Line\"]|null null|");
}

// A box's window as the builtins reach it: a notice shown without a wait
// stays (and repaints) while its task waits in a box over it; that box opens
// transient for it at the size asked for, with the focus where it was put,
// tells its resize macro the size the user gives it; the notice set aside
// (unmapped) is brought back by PROMOTE_DIALOG@.
TEST_F(DialogWindowTest, ABoxWindowIsReachedByItsBuiltins) {
  std::vector<std::string> sizes;
  hosttest::RegisterMoxFunction("resized_test$", [&sizes](std::span<const MoxData> args) {
    sizes.push_back(hosttest::DescribeValue(args[0]) + "x" + hosttest::DescribeValue(args[1]));
    return MoxData{0};
  });
  gBox = 0;
  const TaskId task = Show("boxwindow");
  ASSERT_NE(window_, 0u);
  const auto builtin = [](const char* name, int32_t box) {
    return gwtest::CallByNameText(name, {WqMakeIntData(box)});
  };
  // The paint Show saw may be either window's; the box has its focus on
  // the field once it is painted.
  ASSERT_TRUE(
      Until([&] { return gBox != 0 && builtin("DB_CURSOR_IN_ENTRY@", gBox) == "0 \"subject\""; }));
  window_ = std::stoul(builtin("DIALOG_WINDOW_ID@", gNotice).substr(2));
  const Window box = std::stoul(builtin("DIALOG_WINDOW_ID@", gBox).substr(2));
  ASSERT_NE(window_, 0u);
  ASSERT_NE(box, 0u);
  Window parent = 0;
  ASSERT_TRUE(XGetTransientForHint(test_, box, &parent));
  EXPECT_EQ(parent, window_);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, box, &a));
  EXPECT_EQ(a.width, 600);
  EXPECT_EQ(a.height, 400);
  for (char c : std::string("Budget")) {
    const uint64_t before = hosttest::DialogPaints();
    gwtest::TypeText(test_, std::string(1, c));
    hosttest::WaitForDialogPaint(before, 5000);
  }
  // The user's resize reaches the macro and the box's size.
  XResizeWindow(test_, box, 700, 450);
  XFlush(test_);
  ASSERT_TRUE(Until([&sizes] { return !sizes.empty(); }));
  EXPECT_EQ(sizes.back(), "700x450");
  EXPECT_EQ(builtin("DB_RESIZE_INFO@", gBox), "0 [700, 450]");
  // Set aside and brought back; the notice repaints while the box waits.
  EXPECT_EQ(builtin("DB_IS_SETASIDE@", gNotice), "0 0");
  XUnmapWindow(test_, window_);
  XSync(test_, False);
  ASSERT_TRUE(Until([&] { return builtin("DB_IS_SETASIDE@", gNotice) == "0 1"; }));
  // The box may repaint too as the notice comes back over it.
  const uint64_t before = hosttest::DialogPaintsOf(window_);
  EXPECT_EQ(builtin("PROMOTE_DIALOG@", gNotice), "0 1");
  EXPECT_EQ(builtin("DB_IS_SETASIDE@", gNotice), "0 0");
  EXPECT_TRUE(Until([&] { return hosttest::DialogPaintsOf(window_) > before; }));
  const gwtest::Shot notice = Shot("dialog_notice_promoted");
  EXPECT_GT(notice.count(0, 0, notice.width, notice.height, 0x000000), 50) << "Searching...";
  XSetInputFocus(test_, box, RevertToParent, CurrentTime);
  XSync(test_, False);
  gwtest::PressKey(test_, XK_Escape);
  End(task);
  EXPECT_EQ(gResult, "0 1|0 null|0 \"Budget\"");
}

// A table that takes typing: Right and Left move the cell the keys are in,
// typed keys and BackSpace change its text. A drag of the column border in
// the titles row moves it by as much (from the width the macro gave it,
// which it reads back); the marker column shows the pictures given for the
// corner and the first and third rows.

}  // namespace
}  // namespace dialogwindowtest
