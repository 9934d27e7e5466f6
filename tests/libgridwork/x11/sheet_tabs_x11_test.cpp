// The sheet-tab strip over the fixture's X server: a document of four
// sheets shows four tabs, the current one pressed and the scroll buttons
// insensitive; an XTest press on a tab switches the window to its sheet; a
// shift push extends the selection across sheets; the scroll buttons page
// the tabs and the new-sheet button calls the suite's macro.
#include <gtest/gtest.h>
// Xlib after gtest: its macros collide with gtest's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>

#include "display/tabs/sheet_tabs.h"
#include "host/testing/interpreter_testing.h"
#include "model/plate_record.h"
#include "model/row_table.h"
#include "model/selection_marks.h"
#include "model/view_record.h"
#include "model/window_record.h"
#include "model/zarray.h"
#include "paint_fixture.h"
#include "views/view_names.h"

namespace gridwork::testing {
namespace {

class SheetTabsTest : public PaintTest {
 protected:
  bool Attached() const override { return true; }
  void SetUp() override {
    PaintTest::SetUp();
    for (int sheet = 1; sheet < 4; ++sheet) mkplate(ctx(), sheet);
    ctx()->viewNames = ssReCreateViewNameStrs(ctx(), ctx()->viewNames, ctx()->viewNameCount);
    ctx()->viewNameCount = getViewStrSize(ctx());
    ASSERT_EQ(ctx()->viewNameCount, 4);
    ASSERT_EQ(DezoAddPlates(Win()->hostWindow), 0);
    ASSERT_NE(Win()->tabStripWidget, nullptr);
    Pass();
    ASSERT_NE(Data(), nullptr);
  }

  SSPlatesData* Data() { return static_cast<SSPlatesData*>(Win()->tabStripData); }
  WqWidget Tab(int i) { return Data()->tabs[i].widget; }
  static bool Pressed(WqWidget w) {
    intptr_t set = 0;
    const WqArg get[] = {{WQN_SET, reinterpret_cast<intptr_t>(&set)}};
    WqXtGetValues(w, get, 1);
    return set != 0;
  }
  static bool Insensitive(WqWidget w) { return (w->flags & WQ_WIDGET_INSENSITIVE) != 0; }

  // The whole frame, the strip below the work window included.
  void FrameShot(const std::string& name) {
    WqSync();
    const auto info = hosttest::HostWindowOf(Win()->hostWindow);
    XWindowAttributes a{};
    XGetWindowAttributes(test_, info->frame, &a);
    gwtest::WritePng(gwtest::Grab(test_, info->frame, 0, 0, static_cast<unsigned>(a.width),
                                  static_cast<unsigned>(a.height)),
                     gwtest::ShotPath(name));
  }

  // Presses and releases the first button over the widget's middle, shift
  // held when asked.
  void PushThroughServer(WqWidget w, bool shift = false) {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(test_, w->window, DefaultRootWindow(test_), w->width / 2, w->height / 2,
                          &x, &y, &child);
    gwtest::MovePointer(test_, x, y);
    const KeyCode shiftKey = XKeysymToKeycode(test_, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(test_, shiftKey, True, CurrentTime);
    gwtest::Click(test_, 1);
    if (shift) XTestFakeKeyEvent(test_, shiftKey, False, CurrentTime);
    XSync(test_, False);
  }

  // Waits as the main loop does: the host runs the push's callback inside
  // the wait, and the tab's own message is handed on as the loop hands it.
  // True when a push message came.
  // Other messages (timer items) may come first: wait by the clock, not by
  // a count of messages, so a loaded machine still sees the push.
  // Lets the host run the callbacks queued for this task (inside message
  // waits) until done holds, twenty seconds at most.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < end)
      if (WqTimedGetMessage(20, nullptr, nullptr, nullptr, nullptr, nullptr) == 0)
        WqMessageAbsorbed();
    return done();
  }

  bool RunPush() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      void* data = nullptr;
      int32_t length = 0, type = 0;
      if (WqTimedGetMessage(20, &data, &length, &type, nullptr, nullptr) != 0) continue;
      const bool push = type == kPlatePushMessage && length == kPlatePushLength;
      if (push) ssHandlePPushedMsg(ctx(), static_cast<const char*>(data) + kPlatePushShift);
      WqMessageAbsorbed();
      if (push) return true;
    }
    return false;
  }
};

TEST_F(SheetTabsTest, FourSheetsShowFourTabsWithTheCurrentOnePressed) {
  ASSERT_EQ(Data()->tabCount, 4);
  EXPECT_TRUE(Pressed(Tab(0)));
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(Pressed(Tab(i))) << i;
  EXPECT_STREQ(Data()->tabs[1].text, ctx()->viewNames[1].text);
  EXPECT_EQ(Win()->firstTab, 0);
  EXPECT_EQ(Win()->lastTab, 3);
  // The first tab shown and every tab fitting: all four buttons insensitive.
  for (WqWidget b : {Data()->first, Data()->previous, Data()->next, Data()->last})
    EXPECT_TRUE(Insensitive(b));
  EXPECT_FALSE(Insensitive(Data()->newSheet));
  EXPECT_EQ(Tab(0)->x, 92);
  EXPECT_EQ(Data()->newSheet->x, Data()->stripWidth - 22);
  FrameShot("sheet_tabs_four");
}

TEST_F(SheetTabsTest, APressOnATabSwitchesTheWindowToItsSheet) {
  Number(0, 0, 1.0);
  const SSCoord onB{0, 0, 1};
  ASSERT_NE(PutCell(ctx(), kPutCheckLimit, &onB, 200, 222.0, 0, 0, 0), 0u);
  Pass();
  const auto before = Shot();
  PushThroughServer(Tab(1));
  ASSERT_TRUE(RunPush());
  Pass();
  EXPECT_EQ(Win()->currentCell.sheet, 1);
  EXPECT_TRUE(Pressed(Tab(1)));
  EXPECT_FALSE(Pressed(Tab(0)));
  const auto after = Shot();
  FrameShot("sheet_tabs_switched");
  // B:A1 holds a wider number than A:A1: the box of A1 shows more ink.
  EXPECT_GT(BoxInk(after, 0, 0), BoxInk(before, 0, 0));
}

TEST_F(SheetTabsTest, AShiftPushTwoSheetsOnRunsTheBlockThroughThreeSheets) {
  const SSRange block{2, 4, 1, 0, 2, 0};  // B3..C5 on sheet A
  PutMark(ctx(), &block);
  Win()->currentCell = SSCoord{2, 1, 0};
  PushThroughServer(Tab(2), true);
  ASSERT_TRUE(RunPush());
  const auto marks = static_cast<uint32_t>(Win()->selection);
  ASSERT_GT(zSizeArray(ctx(), marks), 0);
  SSRange last{};
  zReadArray(ctx(), marks, nullptr, zSizeArray(ctx(), marks) - 1, &last);
  EXPECT_EQ(last.firstSheet, 0);
  EXPECT_EQ(last.lastSheet, 2);
  EXPECT_EQ(last.firstRow, 2);
  EXPECT_EQ(last.lastColumn, 2);
  const auto views = static_cast<uint32_t>(g()->handles[handle::kViews]);
  for (int32_t i = 0; i < zSizeArray(ctx(), views); ++i) {
    const auto* v = static_cast<const SSView*>(
        ObjPtr(ctx(), static_cast<uint32_t>(zReadArray(ctx(), views, nullptr, i, nullptr))));
    if (v->sheet > 2) continue;
    EXPECT_EQ(v->openCell.row, 2) << v->sheet;
    EXPECT_EQ(v->openCell.column, 1) << v->sheet;
  }
  EXPECT_EQ(Win()->currentCell.sheet, 2);
  EXPECT_EQ(Win()->currentCell.row, 2);
}

TEST_F(SheetTabsTest, TheScrollButtonsPageTheTabs) {
  // A narrow window shows fewer tabs.
  Win()->desc.width = static_cast<int16_t>(SSxpixtomil(ctx(), 260));
  SSTmModify(ctx(), &Win()->desc, 0);
  Win()->firstTab = 2;
  SSPlatesDisplayIsOutOfDate(ctx(), Win()->hostWindow);
  Pass();
  ASSERT_GE(Data()->tabCount, 1);
  ASSERT_LT(Data()->tabCount, 4);
  EXPECT_FALSE(Insensitive(Data()->first));
  const int32_t oldFirst = Win()->firstTab;
  cbackAllLeft(Data()->first, task_);
  Pass();
  // The page filled backwards from the old first index - 1 starts at the
  // first tab; the tabs laid out from there reach at least that index.
  EXPECT_EQ(Win()->firstTab, 0);
  EXPECT_GE(Win()->lastTab, oldFirst - 1);
  EXPECT_TRUE(Insensitive(Data()->first));
  EXPECT_TRUE(Insensitive(Data()->previous));
  cbackLeft(Data()->previous, task_);  // already at the first: nothing
  EXPECT_EQ(Win()->firstTab, 0);
  cbackRight(Data()->next, task_);
  Pass();
  EXPECT_EQ(Win()->firstTab, 1);
  FrameShot("sheet_tabs_paged");
}

TEST_F(SheetTabsTest, TheNewSheetButtonCallsTheSuitesMacro) {
  int calls = 0;
  hosttest::RegisterMoxFunction("ss_new_sheet@", [&](std::span<const MoxData> args) -> MoxData {
    EXPECT_TRUE(args.empty());
    ++calls;
    return 0;
  });
  PushThroughServer(Data()->newSheet);
  EXPECT_TRUE(PumpUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  hosttest::UnregisterMoxFunction("ss_new_sheet@");
}

TEST_F(SheetTabsTest, TwoQuickPushesStartTheRenameDialogWithTheNameQuoted) {
  // A sheet name with a quote and a backslash arrives as it is.
  const char name[] = "a\"b\\c";
  g()->sheets[1].name = static_cast<char*>(TaskAlloc(OwnerTask(ctx()), sizeof name));
  std::memcpy(g()->sheets[1].name, name, sizeof name);
  ctx()->viewNames = ssReCreateViewNameStrs(ctx(), ctx()->viewNames, ctx()->viewNameCount);
  SSPlatesDisplayIsOutOfDate(ctx(), -1);
  Pass();
  int tab = -1;
  for (int i = 0; i < Data()->tabCount; ++i)
    if (std::strstr(Data()->tabs[i].text, name)) tab = i;
  ASSERT_GE(tab, 0);
  const std::string text = Data()->tabs[tab].text;
  std::string received;
  hosttest::RegisterMoxFunction("ss_change_sheet_name_dlg$",
                                [&](std::span<const MoxData> args) -> MoxData {
                                  if (!args.empty() && WqIsString(args[0]))
                                    received = WqStrPtrFromDataPtr(args[0]);
                                  return 0;
                                });
  // Quick is within the double-click time, long enough here that a loaded
  // machine does not part the two pushes.
  const uint32_t savedDouble = DoubleMillisec;
  DoubleMillisec = 10000;
  PushThroughServer(Tab(tab));
  ASSERT_TRUE(RunPush());
  PushThroughServer(Tab(tab));
  EXPECT_TRUE(PumpUntil([&] { return !received.empty(); }));
  DoubleMillisec = savedDouble;
  hosttest::UnregisterMoxFunction("ss_change_sheet_name_dlg$");
  // The text in double quotes, its quote and backslash escaped: unquoted,
  // it is the tab's text again.
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received.front(), '"');
  EXPECT_EQ(received.back(), '"');
  std::string unquoted;
  for (size_t i = 1; i + 1 < received.size(); ++i) {
    if (received[i] == '\\') ++i;
    unquoted += received[i];
  }
  EXPECT_EQ(unquoted, text);
  EXPECT_TRUE(Pressed(Tab(tab)));
}

}  // namespace
}  // namespace gridwork::testing
