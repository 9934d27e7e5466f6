// The menu bar of a sheet window over the fixture's X server, driven
// through XTest: the titles of the menu file atop the frame, a click that
// opens a pull-down whose labels the sheet's macros answer, an item that
// starts its macro in the window's task, F10 and the keys of an open menu,
// and an item whose macro nothing defines, which the user is told of.
#include <gtest/gtest.h>
// gtest before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/x11_fixture.h"
#include "host/interpreter.h"
#include "host/menus.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/x11_testing.h"
#include "host/widgets.h"
#include "loop_task_fixture.h"
#include "macros/mox_install.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

bool WaitUntil(const std::function<bool()>& done) {
  for (int waited = 0; waited < 20000; waited += 10) {
    if (done()) return true;
    WqDelay(10);
  }
  return false;
}

class MenuBarTest : public testing::LoopTaskTest {
 protected:
  void TearDown() override {
    LoopTaskTest::TearDown();
    hosttest::ResetInterpreter();
  }
  // Clicks the title of the window's menu bar and waits for its pull-down.
  hosttest::MenuBarInfo OpenMenu(const std::string& title) {
    const auto info = hosttest::HostWindowOf(window_);
    for (const hosttest::MenuTitle& t : hosttest::MenuBarTitles(window_)) {
      if (t.title != title) continue;
      int x = 0, y = 0;
      Window child = 0;
      XTranslateCoordinates(test_, info->menuBar, DefaultRootWindow(test_), t.x + t.width / 2,
                            TM_MENUBAR_HEIGHT / 2, &x, &y, &child);
      gwtest::MovePointer(test_, x, y);
      gwtest::Click(test_, 1);
      EXPECT_TRUE(WaitUntil([&] {
        const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
        return m.shown && m.paints > 0 && m.labels.size() > 0 &&
               hosttest::MenuBarTitles(window_)[static_cast<size_t>(m.menu)].title == title;
      }));
      return hosttest::LastMenuBar();
    }
    ADD_FAILURE() << "no menu " << title;
    return {};
  }

  // Clicks the row of the open pull-down that shows the label.
  void ChooseItem(const hosttest::MenuBarInfo& m, const std::string& label) {
    int top = 3;
    for (size_t i = 0; i < m.labels.size(); ++i) {
      const int height = m.macros[i].empty() ? 8 : 20;
      if (m.labels[i] == label) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(test_, m.xWindow, DefaultRootWindow(test_), 20, top + height / 2, &x,
                              &y, &child);
        gwtest::MovePointer(test_, x, y);
        gwtest::Click(test_, 1);
        return;
      }
      top += height;
    }
    ADD_FAILURE() << "no item " << label;
  }
};

TEST_F(MenuBarTest, TitlesOpenTheirMenusAndAnItemRunsItsMacroInTheWindowsTask) {
  std::atomic<int> numbers{0};
  std::atomic<int32_t> sheet{0};
  hosttest::RegisterMoxFunction("SS_NUMBERS_DLG@", [&](std::span<const MoxData>) -> MoxData {
    MoxData uid = 0;
    if (MoxCallByName("MACRO_SHEET_TASK@", &uid, 0) == 0) sheet = WqIntFromDataPtr(uid);
    WqFreeData(uid);
    ++numbers;
    return 0;
  });
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  ASSERT_EQ(SSMoxInstall(), 0);  // the labels are sslib's
  std::vector<std::string> titles;
  for (const hosttest::MenuTitle& t : hosttest::MenuBarTitles(window_)) titles.push_back(t.title);
  EXPECT_EQ(titles,
            (std::vector<std::string>{"File", "Edit", "View", "Insert", "Format", "Tools", "KD5"}));

  // The bar lies atop the frame, the work window below it.
  const auto info = hosttest::HostWindowOf(window_);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, info->work, info->frame, 0, 0, &x, &y, &child);
  EXPECT_EQ(y, TM_MENUBAR_HEIGHT);

  // The Undo item's label is the sheet's answer for its last change.
  Focus(window_);
  gwtest::TypeText(test_, "5");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Settle(run_));
  hosttest::MenuBarInfo edit = OpenMenu("Edit");
  ASSERT_FALSE(edit.labels.empty());
  EXPECT_EQ(edit.labels[0], "Undo Cell Edit");
  EXPECT_EQ(edit.macros[0], "SS_UNDO@");
  XWindowAttributes a{};
  ASSERT_NE(XGetWindowAttributes(test_, edit.xWindow, &a), 0);
  gwtest::WritePng(gwtest::Grab(test_, edit.xWindow, 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height)),
                   gwtest::ShotPath("menu_bar_edit_open"));
  XGetWindowAttributes(test_, info->frame, &a);
  gwtest::WritePng(gwtest::Grab(test_, info->frame, 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height)),
                   gwtest::ShotPath("menu_bar_frame"));

  // A press on another title goes to that menu; its item runs on the sheet.
  const hosttest::MenuBarInfo format = OpenMenu("Format");
  ASSERT_FALSE(format.labels.empty());
  EXPECT_EQ(format.labels[0], "Numbers...");
  ChooseItem(format, "Numbers...");
  EXPECT_TRUE(WaitUntil([&] { return numbers.load() == 1; }));
  EXPECT_TRUE(WaitUntil([] { return !hosttest::LastMenuBar().shown; }));
  EXPECT_EQ(sheet.load(), run_.uid);
  hosttest::UnregisterMoxFunction("SS_NUMBERS_DLG@");
}

TEST_F(MenuBarTest, F10OpensTheFirstMenuItsKeysMoveAndAnUndefinedMacroIsReported) {
  // A menu file of the test's own: the second item's macro is defined
  // nowhere.
  std::filesystem::create_directories(PathOf("menus"));
  const std::string file = Write("menus/spreadsheet.menu",
                                 "menu \"First\"\n"
                                 "item \"One\" MENU_TEST_ONE@\n"
                                 "separator\n"
                                 "item \"Nowhere\" MENU_TEST_NOWHERE@ \"Ctrl+N\"\n"
                                 "menu \"Second\"\n"
                                 "item \"Two\" MENU_TEST_TWO@\n");
  const std::string folder = std::filesystem::path(file).parent_path().string();
  setenv("WQ_MENU_DIR", folder.c_str(), 1);
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  unsetenv("WQ_MENU_DIR");
  // The pointer waits in the screen's far corner: with it over a part of the
  // window (where the last test left it) the key would go to that part.
  gwtest::MovePointer(test_, DisplayWidth(test_, DefaultScreen(test_)) - 2,
                      DisplayHeight(test_, DefaultScreen(test_)) - 2);
  XSync(test_, False);
  Focus(window_);
  gwtest::PressKey(test_, XK_F10);
  ASSERT_TRUE(WaitUntil([] {
    const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
    return m.shown && m.paints > 0;
  }));
  hosttest::MenuBarInfo m = hosttest::LastMenuBar();
  EXPECT_EQ(m.menu, 0);
  EXPECT_EQ(m.highlight, 0);
  EXPECT_EQ(m.labels, (std::vector<std::string>{"One", "", "Nowhere"}));

  // Right goes to the next menu, Left back; Down passes over the separator.
  gwtest::PressKey(test_, XK_Right);
  ASSERT_TRUE(WaitUntil([] {
    const hosttest::MenuBarInfo n = hosttest::LastMenuBar();
    return n.shown && n.menu == 1;
  }));
  gwtest::PressKey(test_, XK_Left);
  ASSERT_TRUE(WaitUntil([] {
    const hosttest::MenuBarInfo n = hosttest::LastMenuBar();
    return n.shown && n.menu == 0 && n.paints > 0;
  }));
  gwtest::PressKey(test_, XK_Down);
  ASSERT_TRUE(WaitUntil([] { return hosttest::LastMenuBar().highlight == 2; }));

  // Return chooses it: the call fails, and an error box says why.
  hosttest::ClearShownDialogs();
  hosttest::QueueDialogAnswer({{}, "OK"});
  gwtest::PressKey(test_, XK_Return);
  EXPECT_TRUE(WaitUntil([] { return !hosttest::LastMenuBar().shown; }));
  ASSERT_TRUE(WaitUntil([] { return !hosttest::ShownDialogs().empty(); }));
  const hosttest::ShownDialog box = hosttest::ShownDialogs()[0];
  EXPECT_EQ(box.kind, "error");
  ASSERT_EQ(box.texts.size(), 2u);
  EXPECT_EQ(box.texts[0], "Undefined macro function");
  EXPECT_EQ(box.texts[1], "MENU_TEST_NOWHERE@");

  // Escape closes a menu without running anything; the window lives on.
  gwtest::PressKey(test_, XK_F10);
  ASSERT_TRUE(WaitUntil([] { return hosttest::LastMenuBar().shown; }));
  gwtest::PressKey(test_, XK_Escape);
  EXPECT_TRUE(WaitUntil([] { return !hosttest::LastMenuBar().shown; }));
  ASSERT_TRUE(Settle(run_));
  EXPECT_TRUE(hosttest::HostWindowOf(window_));
  EXPECT_EQ(hosttest::ShownDialogs().size(), 1u);
}

TEST_F(MenuBarTest, F10OpensTheMenuWithThePointerOverTheSheetTabs) {
  // A key goes to the part of the window under the pointer: here the strip
  // of sheet tabs, a window of the sheet's task rather than the work window.
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  unsigned long tabs = 0;
  int width = 0, height = 0;
  InTask(run_, [&](SSContext* ctx) {
    const WqWidget strip = static_cast<WqWidget>(ctx->curWin->tabStripWidget);
    if (!strip) return;
    tabs = strip->window;
    width = strip->width;
    height = strip->height;
  });
  ASSERT_NE(tabs, 0u);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(test_, tabs, DefaultRootWindow(test_), width / 3, height / 2, &x, &y,
                        &child);
  gwtest::MovePointer(test_, x, y);
  XSync(test_, False);
  Focus(window_);
  gwtest::PressKey(test_, XK_F10);
  ASSERT_TRUE(WaitUntil([] {
    const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
    return m.shown && m.menu == 0;
  }));
  gwtest::PressKey(test_, XK_Escape);
  EXPECT_TRUE(WaitUntil([] { return !hosttest::LastMenuBar().shown; }));
}

}  // namespace
}  // namespace gridwork
