// Sheet and clipboard commands in a live sheet window over the budget
// example: commands come as a macro sends them (MoxbSSCall), keys through
// the X server. Shift+F11 starts the new-sheet macro, whose command adds a
// tab and shows the sheet; a macro's copy and paste reach the screen once
// the window's loop has run the paste; hiding the tab strip takes it off
// the frame; sorted rows and a moved sheet are saved at their new places, as
// the launcher's dump shows; a tab clicked while a formula is typed picks
// the reference on its sheet, through the sheets with shift.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "commands/cell_values.h"
#include "display/paint/painter_services.h"
#include "display/tabs/sheet_tabs.h"
#include "host/testing/interpreter_testing.h"
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "macro_window_fixture.h"
#include "model/doc_globals.h"
#include "model/row_table.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "state/edit_state.h"

namespace gridwork {
namespace {

// Tests act from outside the sheet's task: window and document state is read in InTask lambdas
// that copy it into locals, while input and screen grabs go over the test's own X connection,
// test_.
class SheetClipboardWindowTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    // A fatal assertion returns only from the function it stands in. The wrapper makes a failed
    // base SetUp or Open end this one too, before window_ is used.
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    path_ = Example();
    ASSERT_NO_FATAL_FAILURE(Open(path_));
    Focus(window_);
  }
  // The cell's text as the command 1000 reads it.
  std::string Shown(const char* cell) {
    std::string text;
    InTask(run_, [&](SSContext* ctx) {
      MoxData ref = WqMakeStrData(-1, cell);
      MoxData v = GiveCellToMox(ctx, ref, 0);
      WqFreeData(ref);
      // Element 3 of the command's answer is the text. An answer that is no array leaves the
      // result empty.
      if (WqIsArray(v)) text = WqStrFromArray(v, 3);
      WqFreeData(v);
    });
    // Trailing blanks are cut, so "4.5  " compares as "4.5". A text of blanks alone has no last
    // character to find and gives the empty string.
    const size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
  }
  // The whole frame, the tab strip below the work window included.
  gwtest::Shot Frame(const std::string& name) {
    WqSync();
    const auto info = hosttest::HostWindowOf(window_);
    XWindowAttributes a{};
    // The size is asked from the server at each shot because showing or hiding the strip changes
    // the frame's height, which a test compares.
    XGetWindowAttributes(test_, info->frame, &a);
    gwtest::Shot shot = gwtest::Grab(test_, info->frame, 0, 0, static_cast<unsigned>(a.width),
                                     static_cast<unsigned>(a.height));
    gwtest::WritePng(shot, gwtest::ShotPath(name));
    return shot;
  }
  // An XTest click on the tab of the strip's entry, shift held when asked.
  void ClickTab(int entry, bool shift = false) {
    unsigned long window = 0;
    int width = 0, height = 0;
    InTask(run_, [&](SSContext* ctx) {
      const auto* data = static_cast<const SSPlatesData*>(ctx->curWin->tabStripData);
      // This returns from the lambda only. With no strip, or an entry beyond the tabs laid out,
      // window stays 0 and the assertion below reports it.
      if (data == nullptr || entry >= data->tabCount) return;
      window = data->tabs[entry].widget->window;
      width = data->tabs[entry].widget->width;
      height = data->tabs[entry].widget->height;
    });
    ASSERT_NE(window, 0u);
    int x = 0, y = 0;
    Window child = 0;
    // The pointer is moved in root coordinates, so the middle of the tab is translated from the
    // tab's own window first.
    XTranslateCoordinates(test_, window, DefaultRootWindow(test_), width / 2, height / 2, &x, &y,
                          &child);
    gwtest::MovePointer(test_, x, y);
    const KeyCode shiftKey = XKeysymToKeycode(test_, XK_Shift_L);
    // Key and button events go over one connection, so the server sees shift down, click, shift up
    // in that order. Without the release, shift would stay held for later keys and clicks.
    if (shift) XTestFakeKeyEvent(test_, shiftKey, True, CurrentTime);
    gwtest::Click(test_, 1);
    if (shift) XTestFakeKeyEvent(test_, shiftKey, False, CurrentTime);
    XSync(test_, False);
  }
  // What `gridwork --dump` prints of the file.
  static std::string Dumped(const std::string& path) {
    // The single quotes keep the shell from splitting a path that has blanks in it.
    const std::string command = std::string(GW_LAUNCHER) + " --dump '" + path + "'";
    std::string out;
    // If the launcher can't be started the result is empty, and a test searching it for an
    // expected cell fails there.
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[4096];
      // Each chunk is appended by its length, since fread does not terminate the buffer. A read of
      // 0 ends the loop.
      for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
      pclose(p);
    }
    return out;
  }
  // Sheets added by the new-sheet command until there are n; the window
  // then shows the first again.
  void AddSheetsUpTo(int n) {
    int32_t sheets = 0;
    InTask(run_, [&](SSContext* ctx) { sheets = ctx->docGlobals->sheetCount; });
    // The count is read once and then kept here: from one sheet to n = 4 the command runs three
    // times, and with n sheets or more it does not run.
    for (; sheets < n; ++sheets) ASSERT_EQ(Call(1252, {}), 0);
    // Adding a sheet also switches the window to it, so A has to be shown again before a test
    // relies on the current cell.
    ASSERT_EQ(Call(1253, {WqMakeStrData(-1, "A")}), 0);
    ASSERT_TRUE(Settle(run_));
  }
  std::string EditText() {
    std::string text;
    InTask(run_, [&](SSContext* ctx) { text = EditLineOf(ctx->curWin)->text; });
    return text;
  }
  std::string path_;
};

TEST_F(SheetClipboardWindowTest, ShiftF11AddsASheetWhoseTabTheStripShows) {
  int32_t before = 0;
  InTask(run_, [&](SSContext* ctx) { before = ctx->docGlobals->sheetCount; });
  // Sheet indexes start at 0, so the old count is the new sheet's index: with one sheet before,
  // 'A' + 1 gives "B". A single letter covers the first 26 sheets.
  const std::string expected(1, static_cast<char>('A' + before));
  // Starting at -1 makes the check below fail if the key never reaches the macro.
  int32_t status = -1;
  std::string made;
  hosttest::RegisterMoxFunction("ss_new_sheet@", [&](std::span<const MoxData>) -> MoxData {
    MoxData out = 0;
    status = Call(1252, {}, &out);
    // The name is copied out before the value holding it is freed.
    if (WqIsString(out)) made = WqStrPtrFromDataPtr(out);
    WqFreeData(out);
    return 0;
  });
  gwtest::PressKey(test_, XK_F11, XK_Shift_L);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
    return ctx->docGlobals->sheetCount == before + 1 && ctx->curWin->currentCell.sheet == before;
  }));
  ASSERT_TRUE(Settle(run_));
  hosttest::UnregisterMoxFunction("ss_new_sheet@");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(made, expected);
  std::string last;
  int32_t tabs = 0;
  InTask(run_, [&](SSContext* ctx) {
    const auto* data = static_cast<const SSPlatesData*>(ctx->curWin->tabStripData);
    if (data == nullptr) return;
    tabs = data->tabCount;
    if (tabs > 0 && data->tabs[tabs - 1].text) last = data->tabs[tabs - 1].text;
  });
  EXPECT_EQ(tabs, before + 1);
  EXPECT_NE(last.find(expected), std::string::npos) << last;
  Frame("sheet_clipboard_new_sheet_tab");
}

TEST_F(SheetClipboardWindowTest, AMacrosCopyAndPasteReachTheScreenThroughTheLoop) {
  ASSERT_EQ(Call(1121, {Texts({"A1..B2"})}), 0);
  ASSERT_EQ(Call(1123, {Texts({"D5"})}), 0);
  // The paste command can return with the paste still pending. The cells are read only after the
  // window's loop has cleared it.
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->transfer.pendingPaste == 0; }));
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(Shown("D5"), "Item");
  EXPECT_EQ(Shown("E5"), "Cost");
  EXPECT_EQ(Shown("D6"), "Paper");
  EXPECT_EQ(Shown("E6"), "4.5");
  MoxData outcome = 0;
  ASSERT_EQ(Call(1267, {WqMakeIntData(14), 0}, &outcome), 0);
  EXPECT_EQ(outcome, 0u) << "a paste that went well leaves no outcome";
  int32_t x = 0, y = 0, w = 0, h = 0;
  InTask(run_, [&](SSContext* ctx) {
    // Screen columns and rows count from 0: the two-by-two block pasted at D5 covers columns 3 and
    // 4 and rows 4 and 5.
    x = ScrColX(ctx, 3);
    y = ScrRowY(ctx, 4);
    w = ScrColPixelWidth(ctx, 3) + ScrColPixelWidth(ctx, 4);
    h = ScrRowPixelHeight(ctx, 4) + ScrRowPixelHeight(ctx, 5);
  });
  const gwtest::Shot shot = WorkArea(window_, "sheet_clipboard_pasted_d5");
  int ink = 0;
  // Only pure black pixels count, and two pixels are left off each side to keep lines along the
  // block's outer edge out of the sum.
  for (int32_t py = y + 2; py < y + h - 2; ++py)
    for (int32_t px = x + 2; px < x + w - 2; ++px) ink += shot.at(px, py) == 0u;
  EXPECT_GT(ink, 40) << "the pasted texts are drawn";
}

TEST_F(SheetClipboardWindowTest, HidingTheTabStripTakesItOffTheFrame) {
  ASSERT_TRUE(hosttest::HostWindowOf(window_)->plates);
  const int frameBefore = Frame("sheet_clipboard_strip_shown").height;
  MoxData shown = 0;
  ASSERT_EQ(Call(1245, {}, &shown), 0);
  // Before any 1246 call the shown strip is reported as -1, not 1. After hiding, the answer is 0.
  EXPECT_EQ(WqIntFromDataPtr(shown), -1);
  WqFreeData(shown);

  ASSERT_EQ(Call(1246, {WqMakeIntData(0)}), 0);
  ASSERT_TRUE(Settle(run_));
  EXPECT_FALSE(hosttest::HostWindowOf(window_)->plates);
  ASSERT_EQ(Call(1245, {}, &shown), 0);
  EXPECT_EQ(WqIntFromDataPtr(shown), 0);
  WqFreeData(shown);
  EXPECT_EQ(Frame("sheet_clipboard_strip_hidden").height, frameBefore - kPlatesHeight)
      << "the frame loses the strip's height";

  ASSERT_EQ(Call(1246, {WqMakeIntData(1)}), 0);
  ASSERT_TRUE(Settle(run_));
  EXPECT_TRUE(hosttest::HostWindowOf(window_)->plates);
}

TEST_F(SheetClipboardWindowTest, SortedRowsAreSavedInTheirNewOrder) {
  MoxData sort = Texts({"A1..C5", "A1"});
  // The order flag goes in slot 2, behind the range and the key cell. The array is taken back from
  // the call that adds to it.
  sort = WqAddIntToArray(sort, 2, 1);  // descending
  ASSERT_EQ(Call(1152, {sort}), 0);
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(Shown("A1"), "Pens");
  ASSERT_EQ(Call(1120, {}), 0);
  ASSERT_EQ(Call(1010, {}), 0);
  // The dump comes from another process that reads the file, so the commands above must have
  // written the sorted rows first.
  const std::string dump = Dumped(path_);
  const size_t pens = dump.find("A:A1: Pens"), paper = dump.find("A:A2: Paper"),
               item = dump.find("A:A3: Item"), folders = dump.find("A:A4: Folders");
  EXPECT_NE(pens, std::string::npos) << dump;
  EXPECT_NE(paper, std::string::npos) << dump;
  EXPECT_NE(item, std::string::npos) << dump;
  EXPECT_NE(folders, std::string::npos) << dump;
  EXPECT_NE(dump.find("A:B1: 1.25"), std::string::npos) << "the row's other cells go with it";
}

TEST_F(SheetClipboardWindowTest, AMovedSheetIsSavedAtItsNewPlace) {
  AddSheetsUpTo(4);
  // Position 3 counts before the move: A goes in front of the fourth sheet, giving the order B, C,
  // A, D. Letters follow position, so its cells are now found under C.
  ASSERT_EQ(Call(1286, {WqMakeStrData(-1, "A"), WqMakeIntData(3)}), 0);
  ASSERT_TRUE(Settle(run_));
  ASSERT_EQ(Call(1120, {}), 0);
  ASSERT_EQ(Call(1010, {}), 0);
  std::ifstream in(path_);
  std::stringstream saved;
  saved << in.rdbuf();
  EXPECT_NE(saved.str().find("C!A1: Item"), std::string::npos) << saved.str();
  // The formula's references name no sheet, so its text stays the same after the move.
  EXPECT_NE(saved.str().find("C!D6; 105  =SUM(D2..D4)"), std::string::npos) << saved.str();
  EXPECT_EQ(saved.str().find("A!A1: Item"), std::string::npos);
  const std::string dump = Dumped(path_);
  EXPECT_NE(dump.find("C:A1: Item"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("A:A1: Item"), std::string::npos) << dump;
}

TEST_F(SheetClipboardWindowTest, ATabClickedWhileAFormulaIsTypedPicksTheCellOnItsSheet) {
  AddSheetsUpTo(2);
  // Two steps right and four down from A1 lead to C5, which is column 2 and row 4 counted from 0.
  for (int c = 0; c < 2; ++c) gwtest::PressKey(test_, XK_Right);
  for (int r = 0; r < 4; ++r) gwtest::PressKey(test_, XK_Down);
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [](SSContext* ctx) {
    ASSERT_EQ(ctx->curWin->currentCell.row, 4);
    ASSERT_EQ(ctx->curWin->currentCell.column, 2);
  });
  gwtest::TypeText(test_, "+");
  ASSERT_TRUE(Settle(run_));
  ASSERT_EQ(EditText(), "+");
  ClickTab(1);
  // The text changing from "+" shows that the click has been handled. Reading it straight after
  // ClickTab could still give the old text.
  ASSERT_TRUE(WaitFor(
      run_, [](SSContext* ctx) { return std::strcmp(EditLineOf(ctx->curWin)->text, "+") != 0; }));
  ASSERT_TRUE(Settle(run_));
  const std::string picked = EditText();
  EXPECT_EQ(picked.substr(0, 3), "+B:") << picked;
  Frame("sheet_clipboard_point_tab_b");

  ClickTab(0);
  // Matching from the start of the text proves that the second pick replaces the first: an
  // appended one would still begin with "+B:".
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return std::strncmp(EditLineOf(ctx->curWin)->text, "+A:", 3) == 0;
  }));
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(EditText().substr(0, 3), "+A:") << "the pick follows the tab: " << EditText();

  // Shift through the sheets from the anchor's. B was pushed a moment ago:
  // no press counts as the second of a double click here.
  const uint32_t savedDouble = DoubleMillisec;
  DoubleMillisec = 0;
  const std::string single = EditText();
  ClickTab(1, true);
  // The outcome is kept instead of asserted here, so that the double-click time is put back even
  // when the wait fails.
  const bool changed =
      WaitFor(run_, [&](SSContext* ctx) { return EditLineOf(ctx->curWin)->text != single; });
  DoubleMillisec = savedDouble;
  ASSERT_TRUE(changed);
  ASSERT_TRUE(Settle(run_));
  EXPECT_EQ(EditText(), "+A:A1..B:A1") << "the anchor's cell through both sheets";
  Frame("sheet_clipboard_point_tabs_a_b");
  gwtest::PressKey(test_, XK_Escape);
  ASSERT_TRUE(Settle(run_));
}

}  // namespace
}  // namespace gridwork
