// The macro library on a live sheet window, with keys and clicks through
// the X server: Shift+F11 runs the library's new-sheet procedure; the open
// dialog, typed into, loads the budget example into the window; a box that
// remains and accepts pokes follows the cell picked in the sheet; the
// real-time prompt of a document with real-time cells connects its links;
// a task bound to the window may send commands to its sheet and no other.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <span>
#include <string>

#include "../../support/mox_call_text.h"
#include "display/paint/painter_services.h"
#include "display/tabs/sheet_tabs.h"
#include "formula/rt_items.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/prefs_testing.h"
#include "host/testing/tasks_testing.h"
#include "macros/mox_install.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/doc_names.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

MoxData Text(const std::string& s) {
  return WqMakeStrData(static_cast<int32_t>(s.size()), s.data());
}

// What a macro task runs, in a task of its own while the test types.
std::function<void()> gMacro;
void MacroTask(int, char**) { gMacro(); }

class SslibWindowTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    hosttest::ClearDialogAnswers();
    hosttest::ClearShownDialogs();
  }
  void TearDown() override {
    MacroWindowTest::TearDown();
    hosttest::ResetInterpreter();
  }
  void OpenWithLibrary(const std::string& path) {
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_EQ(SSMoxInstall(), 0);
    Focus(window_);
  }

  // Starts the macro task on the window's sheet; with a box to wait for,
  // until that box is painted (its window then, else 0).
  TaskId RunMacro(const std::function<void()>& body, bool box = true) {
    const int32_t sheet = run_.uid;
    gMacro = [body, sheet] {
      MoxbSetMacroSheet(sheet);
      body();
    };
    const uint64_t before = hosttest::DialogPaints();
    const char* argv[] = {"macro", nullptr};
    const TaskId task = WqStartTask("sslib-macro", &MacroTask, 1, argv, 0);
    box_ = box ? hosttest::WaitForDialogPaint(before, 20000) : 0;
    return task;
  }
  // A key to the box, then its repaint.
  void BoxKey(unsigned long sym) {
    const uint64_t before = hosttest::DialogPaints();
    gwtest::PressKey(test_, sym);
    hosttest::WaitForDialogPaint(before, 5000);
  }
  // Waits (releasing the baton) until the condition holds, up to twenty
  // seconds.
  static bool Until(const std::function<bool()>& done) {
    for (int waited = 0; waited < 20000; waited += 5) {
      if (done()) return true;
      WqDelay(5);
    }
    return done();
  }
  std::string Cell(const char* cell) {
    MoxData out = 0;
    const int32_t status = Call(1000, {Text(cell), WqMakeIntData(1)}, &out);
    const std::string text = std::to_string(status) + " " + hosttest::DescribeValue(out);
    WqFreeData(out);
    return text;
  }

  unsigned long box_ = 0;
};

TEST_F(SslibWindowTest, ShiftF11RunsTheLibrarysNewSheetAndTheStripShowsItsTab) {
  ASSERT_NO_FATAL_FAILURE(OpenWithLibrary(Example()));
  int32_t before = 0;
  InTask(run_, [&](SSContext* ctx) { before = ctx->docGlobals->sheetCount; });
  gwtest::PressKey(test_, XK_F11, XK_Shift_L);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
    return ctx->docGlobals->sheetCount == before + 1 && ctx->curWin->currentCell.sheet == before;
  }));
  ASSERT_TRUE(Settle(run_));
  int32_t tabs = 0;
  InTask(run_, [&](SSContext* ctx) {
    if (const auto* data = static_cast<const SSPlatesData*>(ctx->curWin->tabStripData))
      tabs = data->tabCount;
  });
  EXPECT_EQ(tabs, before + 1);
  WorkArea(window_, "sslib_shift_f11_new_sheet");
}

// The open dialog over an empty sheet: the name typed into it and the
// option panel's manual-calculation toggle, then Return, load the budget
// example into the same window; Escape loads nothing.
TEST_F(SslibWindowTest, TheOpenDialogLoadsTheTypedDocumentIntoTheWindow) {
  const std::string budget = Example();
  ASSERT_NO_FATAL_FAILURE(
      OpenWithLibrary(Write("empty.ms",
                            "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                            "Spreadsheet Dump Rev 4.41 Line Length 80\n*END SPREADSHEETS\n")));
  char cwd[4096] = {};
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(budget.substr(0, budget.rfind('/')).c_str()), 0);
  std::string opened;
  TaskId task = RunMacro([&opened] { opened = gwtest::CallByNameText("ss_file_open_dlg@", {}); });
  ASSERT_NE(box_, 0u);
  // The focus starts on the folders: files, name; then types, read-only and
  // the panel's toggle.
  BoxKey(XK_Tab);
  BoxKey(XK_Tab);
  for (char c : std::string("budget.ms"))
    BoxKey(c == '.' ? XK_period : static_cast<unsigned long>(c));
  BoxKey(XK_Tab);
  BoxKey(XK_Tab);
  BoxKey(XK_Tab);
  BoxKey(XK_space);
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_EQ(opened, "0 1");
  EXPECT_EQ(gwtest::CallByNameText("SYSTEM_VAR@", {Text("!file_open_man_mode!")}), "0 1");
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(Cell("A:B2"), "0 4.5");
  EXPECT_EQ(Cell("A:A7"), "0 \"Average\"");
  InTask(run_, [&](SSContext* ctx) {
    EXPECT_NE(std::string(ssDocText(ctx, textbuf::kFullPath)).find("budget.ms"), std::string::npos);
  });
  WorkArea(window_, "sslib_open_dialog_loaded");
  const auto all = hosttest::ShownDialogs();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back().title, "Open");
  bool type = false;
  for (const std::string& t : all.back().texts) type = type || t == "Morvex Spreadsheets [*.ms]";
  EXPECT_TRUE(type);

  // Escape: nothing is opened, the sheet keeps the budget.
  task = RunMacro([&opened] { opened = gwtest::CallByNameText("ss_file_open_dlg@", {}); });
  ASSERT_NE(box_, 0u);
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_EQ(opened, "0 null");
  EXPECT_EQ(Cell("A:B2"), "0 4.5");
  ASSERT_EQ(chdir(cwd), 0);
}

// A box that remains and accepts pokes, shown by a macro of the sheet: a
// cell picked in the sheet reaches its range field through its poke
// control; Apply leaves the window up, Escape ends the loop.
TEST_F(SslibWindowTest, ARemainingBoxFollowsTheCellPickedInTheSheet) {
  ASSERT_NO_FATAL_FAILURE(OpenWithLibrary(Example()));
  hosttest::RegisterMoxFunction("follow_selection$", [](std::span<const MoxData>) -> MoxData {
    MoxData value = 0;
    MoxData name = Text("poke_selection");
    MoxCallByName("DB_CTRL_GET_VALUE@", &value, 2, 0, name);
    WqFreeData(name);
    gwtest::CallByNameText("DB_CTRL_VALUE@", {0, Text("range"), value});
    return 0;
  });
  int32_t box = 0;
  std::atomic<int> applies = 0;
  const TaskId task = RunMacro([&box, &applies] {
    MoxData texts = WqMakeArray(0);
    for (const char* t : {"Range Box", "Pick the range", "", "Apply", "r.d"})
      texts = WqAddStrToArray(texts, WqArraySize(texts), t);
    MoxData name = Text("wqdeldoc");
    MoxData record = 0;
    MoxCallByName("STD_DIALOG$", &record, 2, name, texts);
    WqFreeData(name);
    WqFreeData(texts);
    box = WqIntFromArray(record, 0);
    WqFreeData(record);
    gwtest::CallByNameText("DB_CREATE_CTRL@",
                           {WqMakeIntData(box), Text("field"), Text("range"), Text("Range:")});
    gwtest::CallByNameText("DB_CREATE_CTRL@",
                           {WqMakeIntData(box), Text("field"), Text("poke_selection"), Text(""),
                            Text(""), Text("follow_selection$")});
    gwtest::CallByNameText("DB_WINDOW_REMAIN@", {WqMakeIntData(box), WqMakeIntData(1)});
    gwtest::CallByNameText("DB_ACCEPT_POKES@", {WqMakeIntData(box), WqMakeIntData(1)});
    while (gwtest::CallByNameText("DB_DISPLAY@", {WqMakeIntData(box)}) != "0 null") ++applies;
    gwtest::CallByNameText("DB_CLOSE@", {WqMakeIntData(box)});
  });
  ASSERT_NE(box_, 0u);
  // The box away from the grid, then a click on C4.
  XMoveWindow(test_, box_, 700, 500);
  XSync(test_, False);
  int x = 0, y = 0;
  InTask(run_, [&](SSContext* ctx) {
    x = ScrColX(ctx, 2) + 10;
    y = ScrRowY(ctx, 3) + 5;
  });
  const auto info = hosttest::HostWindowOf(window_);
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(test_, info->work, DefaultRootWindow(test_), x, y, &rootX, &rootY, &child);
  gwtest::MovePointer(test_, rootX, rootY);
  gwtest::Click(test_, 1);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.column == 2 && ctx->curWin->currentCell.row == 3;
  }));
  // The box's task takes the poke and paints in one turn.
  std::string range;
  EXPECT_TRUE(Until([&] {
    range = gwtest::CallByNameText("DB_CTRL_GET_VALUE@", {WqMakeIntData(box), Text("range")});
    return range.find("C4") != std::string::npos;
  })) << range;
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, box_, &a));
  gwtest::WritePng(gwtest::Grab(test_, box_, 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height)),
                   gwtest::ShotPath("sslib_modeless_box_poked"));
  XSetInputFocus(test_, box_, RevertToParent, CurrentTime);
  XSync(test_, False);
  const uint64_t before = hosttest::DialogPaints();
  gwtest::PressKey(test_, XK_Return);
  EXPECT_TRUE(Until([&] { return applies == 1; }));
  EXPECT_EQ(hosttest::WaitForDialogPaint(before, 10000), box_) << "the box's window went";
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_EQ(applies, 1);
}

// Real-time values waiting to be registered (the automatic start off) and
// one external link.
constexpr const char* kFeeds =
    "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
    "Num ExtLinks: 1\n"
    "*LINK /nowhere/prices.ms\n"
    "Spreadsheet Dump Rev 4.41 Line Length 80\n"
    "Shadow Name, Spreadsheet: ~/nowhere/prices.ms~ DocId: 3 Name: .Src. Alias: .Pric\n"
    " es. Coordinate: A:D1..A:D3 UseExtAttrs: 0\n"
    "No Auto Start Rt: 1\n"
    "No Auto Link Update: 1\n"
    "RT VALUES START\n"
    "RtSheetStart:0\n"
    "IX!A2: 0\n"
    "IX!B2: \"tib*IBM\"\n"
    "IX!C2: 12.5\n"
    "RtSheetEnd:0\n"
    "RT VALUES END\n"
    "(DN||) A!A1: 1\n"
    "*END SPREADSHEETS\n";

// With preference 2074 set the prompt shows its title and two lines over
// the document, and Connect resets each of its links (1229): the answer is
// their number, and each feed asks for its value again.
TEST_F(SslibWindowTest, TheRealTimePromptOfADocumentWithRealTimeCellsConnectsItsLinks) {
  ASSERT_NO_FATAL_FAILURE(OpenWithLibrary(Write("feeds.ms", kFeeds)));
  hosttest::SetPreference(2074, "1");
  // The feed's state as the file left it.
  const auto state = [this] {
    double value = 99;
    InTask(run_, [&](SSContext* ctx) {
      if (const uint32_t id = GetCell(ctx, 0, 1, kRtPlate)) value = CellPtr(ctx, id)->value;
    });
    return value;
  };
  EXPECT_EQ(state(), 0.0);
  std::string answer;
  const TaskId task = RunMacro([&answer] { answer = gwtest::CallByNameText("ss_rt_prompt$", {}); });
  ASSERT_NE(box_, 0u);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, box_, &a));
  gwtest::WritePng(gwtest::Grab(test_, box_, 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height)),
                   gwtest::ShotPath("sslib_real_time_prompt"));
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  hosttest::SetPreference(2074, "");
  EXPECT_EQ(answer, "0 1");
  const auto shown = hosttest::ShownDialogs();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().title, "Real Time Connect");
  EXPECT_EQ(shown.back().texts.at(0), "This document contains Real Time Cells");
  EXPECT_EQ(shown.back().texts.at(1), "Do you want to connect to the Real Time Engine now ?");
  // The one link was reset (1229): the feed asks again.
  EXPECT_EQ(state(), kRtRequestAgain);
}

// SS_PMSG$ from a task bound to the sheet's window reaches that sheet; the
// same task unbound is refused.
TEST_F(SslibWindowTest, ATaskBoundToTheWindowSendsToItsSheetOnly) {
  ASSERT_NO_FATAL_FAILURE(OpenWithLibrary(Example()));
  const int32_t sheet = run_.uid;
  const int16_t window = window_;
  std::string bound, unbound;
  gMacro = [&] {
    const TaskId me = DezoMyPid();
    const auto send = [sheet] {
      return gwtest::CallByNameText(
          "ss_pmsg$", {WqMakeIntData(sheet), WqMakeIntData(1001), 0, 0, WqMakeArray(0)});
    };
    TaskInfo[me].flags |= WQ_TASK_BOUND;
    TaskInfo[me].bound_win = static_cast<int32_t>(static_cast<uint32_t>(window) << 16);
    bound = send();
    TaskInfo[me].flags &= ~WQ_TASK_BOUND;
    TaskInfo[me].bound_win = 0;
    unbound = send();
  };
  const char* argv[] = {"java", nullptr};
  const TaskId task = WqStartTask("bound-task", &MacroTask, 1, argv, 0);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_EQ(bound.substr(0, 2), "0 ") << bound;
  EXPECT_EQ(unbound, "4124 [\"The task is not one of this macro's documents\", \"" +
                         std::to_string(sheet) + "\"]");
}

}  // namespace
}  // namespace gridwork
