// The dialog module's boxes on a live sheet window, through the X server:
// the insert rows box, left open while the user picks a cell in the sheet,
// takes the new selection into its "range" at once, and Return inserts the
// row there.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <functional>
#include <string>

#include "../../support/mox_call_text.h"
#include "display/paint/painter_services.h"
#include "host/interpreter.h"
#include "host/tasks.h"
#include "host/testing/dialogs_testing.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/tasks_testing.h"
#include "macros/mox_install.h"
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

}  // namespace
}  // namespace gridwork
