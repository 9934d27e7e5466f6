// The dialog module's boxes on a live sheet window, through the X server:
// the insert rows box, left open while the user picks a cell in the sheet,
// takes the new selection into its "range" at once, and Return inserts the
// row there; Format > Character Settings... with Bold ticked makes the
// selection bold and nothing else, and Control+S says in the status line
// that the document was saved; Control+Home runs the go-home procedure.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <functional>
#include <string>
#include <vector>

#include "../../support/mox_call_text.h"
#include "display/paint/painter_services.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/tasks_testing.h"
#include "macros/mox_install.h"
#include "model/attr_accessors.h"
#include "model/cell_store.h"
#include "model/ss_context.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

std::function<void()> gMacro;
void MacroTask(int, char**) { gMacro(); }

class SsDlgWindowTest : public testing::MacroWindowTest {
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
  std::string Cell(const char* cell) {
    MoxData out = 0;
    MoxData ref = WqMakeStrData(-1, cell);
    const int32_t status = Call(1000, {ref, WqMakeIntData(1)}, &out);
    const std::string text = std::to_string(status) + " " + hosttest::DescribeValue(out);
    WqFreeData(out);
    return text;
  }
};

TEST_F(SsDlgWindowTest, TheInsertBoxTakesTheCellPickedInTheSheet) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  ASSERT_EQ(SSMoxInstall(), 0);
  const std::string folders = Cell("A4");
  ASSERT_NE(folders.find("Folders"), std::string::npos) << folders;
  const int32_t sheet = run_.uid;
  gMacro = [sheet] {
    MoxbSetMacroSheet(sheet);
    gwtest::CallByNameText("ss_insert_rows_dlg@", {});
  };
  const uint64_t before = hosttest::DialogPaints();
  const char* argv[] = {"macro", nullptr};
  const TaskId task = WqStartTask("ss-dlg-macro", &MacroTask, 1, argv, 0);
  const unsigned long box = hosttest::WaitForDialogPaint(before, 20000);
  ASSERT_NE(box, 0u);
  // The box away from the grid, then a click on C4.
  XMoveWindow(test_, box, 700, 500);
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
  // The poke's repaint, then Return on the box inserts one row at row 4.
  const uint64_t poked = hosttest::DialogPaints();
  hosttest::WaitForDialogPaint(poked, 3000);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, box, &a));
  gwtest::WritePng(gwtest::Grab(test_, box, 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height)),
                   gwtest::ShotPath("ss_dlg_insert_rows_poked"));
  XSetInputFocus(test_, box, RevertToParent, CurrentTime);
  XSync(test_, False);
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(hosttest::WaitTaskEnded(task, 20000));
  EXPECT_NE(Cell("A5").find("Folders"), std::string::npos) << Cell("A5");
  EXPECT_EQ(Cell("A4").find("Folders"), std::string::npos) << Cell("A4");
}

TEST_F(SsDlgWindowTest, BoldFromTheCharacterBoxKeepsColourAndSizeAndTheSaveIsTold) {
  ASSERT_NO_FATAL_FAILURE(Open(Example()));
  ASSERT_EQ(SSMoxInstall(), 0);
  // The pointer in the screen's far corner: over a part of the window the
  // keys would go to that part, and F10 is the frame's.
  gwtest::MovePointer(test_, DisplayWidth(test_, DefaultScreen(test_)) - 2,
                      DisplayHeight(test_, DefaultScreen(test_)) - 2);
  Focus(window_);
  struct Look {
    int bold, colour, size;
  };
  const auto look = [&](int row) {
    Look l{};
    InTask(run_, [&](SSContext* ctx) {
      const uint32_t id = GetCell(ctx, 3, row, 0);
      l = {SS_GET_CELL_BOLD(ctx, id) != 0 ? 1 : 0, SS_GET_CELL_COLOR(ctx, id),
           SS_GET_CELL_FSIZE(ctx, id)};
    });
    return l;
  };
  const Look plain = look(1);
  ASSERT_EQ(plain.bold, 0);
  // D2..D4 by the keys, then Format (the fifth menu), its second item.
  for (const KeySym k : {XK_Right, XK_Right, XK_Right, XK_Down}) gwtest::PressKey(test_, k);
  gwtest::PressKey(test_, XK_Down, XK_Shift_L);
  gwtest::PressKey(test_, XK_Down, XK_Shift_L);
  ASSERT_TRUE(Settle(run_));
  const uint64_t before = hosttest::DialogPaints();
  // Each key once the menu shows what the one before did.
  const auto menuAt = [](int menu, int highlight) {
    for (int waited = 0; waited < 20000; waited += 10) {
      const hosttest::MenuBarInfo m = hosttest::LastMenuBar();
      if (m.shown && m.menu == menu && m.highlight == highlight) return true;
      WqDelay(10);
    }
    return false;
  };
  gwtest::PressKey(test_, XK_F10);
  ASSERT_TRUE(menuAt(0, 0));
  for (int i = 1; i <= 4; ++i) {
    gwtest::PressKey(test_, XK_Right);
    ASSERT_TRUE(menuAt(i, 0)) << i;
  }
  gwtest::PressKey(test_, XK_Down);
  ASSERT_TRUE(menuAt(4, 1));
  ASSERT_EQ(hosttest::LastMenuBar().labels.at(1), "Character Settings...");
  gwtest::PressKey(test_, XK_Return);
  const unsigned long box = hosttest::WaitForDialogPaint(before, 20000);
  ASSERT_NE(box, 0u);
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(test_, box, &a));
  gwtest::WritePng(gwtest::Grab(test_, box, 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height)),
                   gwtest::ShotPath("ss_dlg_character_settings"));
  // Bold has the focus: Space ticks it, Return is OK.
  XSetInputFocus(test_, box, RevertToParent, CurrentTime);
  XSync(test_, False);
  gwtest::PressKey(test_, XK_space);
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    for (int row = 1; row <= 3; ++row)
      if (SS_GET_CELL_BOLD(ctx, GetCell(ctx, 3, row, 0)) == 0) return false;
    return true;
  }));
  const std::vector<hosttest::ShownDialog> shown = hosttest::ShownDialogs();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().resource, "sstypstl");
  for (int row = 1; row <= 3; ++row) {
    const Look l = look(row);
    EXPECT_EQ(l.colour, plain.colour) << "row " << row << ": the colour not touched stays";
    EXPECT_EQ(l.size, plain.size) << "row " << row;
  }
  Focus(window_);
  ASSERT_TRUE(Settle(run_));
  WorkArea(window_, "ss_dlg_bold_cells");

  gwtest::PressKey(test_, XK_s, XK_Control_L);
  std::string status;
  for (int waited = 0; waited < 20000 && status.find("saved") == std::string::npos; waited += 20) {
    const auto info = hosttest::HostWindowOf(window_);
    status = info ? info->statusText : "";
    WqDelay(20);
  }
  EXPECT_EQ(status, "budget.ms saved");

  // Control+Home from F20 (from D2, where the selection began) goes to A1.
  for (int i = 0; i < 2; ++i) gwtest::PressKey(test_, XK_Right);
  for (int i = 0; i < 18; ++i) gwtest::PressKey(test_, XK_Down);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.column == 5 && ctx->curWin->currentCell.row == 19;
  }));
  gwtest::PressKey(test_, XK_Home, XK_Control_L);
  EXPECT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.column == 0 && ctx->curWin->currentCell.row == 0;
  }));
}

}  // namespace
}  // namespace gridwork
