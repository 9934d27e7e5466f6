// Names, links and find in a live sheet window over the budget example:
// commands come as a macro sends them (MoxbSSCall), keys through the X
// server. A defined name reaches a formula typed into the window; a find
// moves the drawn cell cursor and the edit line; a replace-all is taken back
// by the undo key; a link fills its target on screen.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include "../../support/x11_fixture.h"

#include <initializer_list>
#include <string>

#include "commands/cell_values.h"
#include "commands/mox_dispatch.h"
#include "display/paint/painter_services.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/testing/macro_testing.h"
#include "host/testing/x11_testing.h"
#include "macro_window_fixture.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class NameFindWindowTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Open(Example()));
    Focus(window_);
  }
  double ValueAt(const char* cell) {
    MoxData out = 0;
    EXPECT_EQ(Call(1290, {WqMakeStrData(-1, cell)}, &out), 0) << cell;
    const double v = out != 0 && WqIsNumber(out) ? WqFloatFromDataPtr(out) : -1;
    WqFreeData(out);
    return v;
  }
  static MoxData FindArgs(int mode, const char* find, const char* replacement) {
    MoxData a = WqMakeArray(0);
    a = WqAddIntToArray(a, 0, mode);
    a = WqAddStrToArray(a, 1, find);
    a = WqAddStrToArray(a, 2, replacement);
    for (int i = 3; i <= 6; ++i) a = WqAddIntToArray(a, i, i == 4 ? 1 : 0);
    a = WqAddStrToArray(a, 7, "");
    return WqAddIntToArray(a, 8, 0);
  }
  void Current(int column, int row) {
    InTask(run_, [&](SSContext* ctx) {
      ctx->curWin->currentCell = SSCoord{row, static_cast<int16_t>(column), 0};
      SetFlag(ctx, ctxflag::kDisplayWanted);
    });
    ASSERT_TRUE(Settle(run_));
  }
};

TEST_F(NameFindWindowTest, ANameDefinedByAMacroReachesATypedFormula) {
  ASSERT_EQ(Call(1160, {Texts({"costs", "$B$2..$B$4"})}), 0);
  Current(1, 5);
  gwtest::TypeText(test_, "=SUM(costs)");
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Settle(run_));
  EXPECT_DOUBLE_EQ(ValueAt("B6"), 7.75);
  ASSERT_EQ(Call(1159, {Texts({"costs", "costs", "$C$2..$C$4"})}), 0);
  ASSERT_TRUE(Settle(run_));
  EXPECT_DOUBLE_EQ(ValueAt("B6"), 49);
}

// The budget opens on A1.
TEST_F(NameFindWindowTest, AFindDrawsTheCursorOnTheCellAndTheEditLineShowsIt) {
  ASSERT_EQ(Call(1167, {FindArgs(0, "P*", "")}), 0);
  ASSERT_TRUE(Settle(run_));
  int32_t ax = 0, ay = 0, by = 0;
  std::string line;
  InTask(run_, [&](SSContext* ctx) {
    ax = ScrColX(ctx, 0);
    ay = ScrRowY(ctx, 1);
    by = ScrRowY(ctx, 0);
    line = EditLineOf(ctx->curWin)->text;
  });
  const gwtest::Shot shot = WorkArea(window_, "name_find_cursor_on_a2");
  // The cursor's left side runs solid one pixel left of the cell's first
  // column; elsewhere that line is the dotted grid.
  const auto solid = [&](int32_t top) {
    int black = 0;
    for (int32_t y = top + 2; y < top + 8; ++y) black += shot.at(ax - 1, y) == 0u;
    return black;
  };
  EXPECT_EQ(solid(ay), 6) << "the cursor around A2";
  EXPECT_LT(solid(by), 6) << "no cursor left on A1";
  EXPECT_EQ(line, "Paper");
}

TEST_F(NameFindWindowTest, TheUndoKeyTakesAReplaceAllBack) {
  ASSERT_EQ(Call(1167, {FindArgs(2, "Pens", "Ink")}), 0);
  ASSERT_TRUE(Settle(run_));
  std::string a3;
  const auto text = [&](SSContext* ctx) {
    MoxData ref = WqMakeStrData(-1, "A3");
    MoxData v = GiveCellToMox(ctx, ref, 0);
    WqFreeData(ref);
    const std::string seen = WqIsArray(v) ? WqStrFromArray(v, 3) : "";
    WqFreeData(v);
    return seen;
  };
  InTask(run_, [&](SSContext* ctx) { a3 = text(ctx); });
  EXPECT_EQ(a3, "Ink");
  gwtest::PressKey(test_, XK_z, XK_Control_L);
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) { return text(ctx) == "Pens"; }));
}

TEST_F(NameFindWindowTest, ALinkFillsItsTargetOnScreen) {
  const std::string source =
      Write("source.ms",
            "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
            "Spreadsheet Dump Rev 4.41 Line Length 80\n"
            "(DN||) A!A1: 1\n(DN||) A!B1: 2\n(DN||) A!A2: 3\n(DN||) A!B2: 4\n"
            "*END SPREADSHEETS\n");
  ASSERT_EQ(Call(1161, {Texts({source.c_str(), "A1..B2", "lnk", "F10"})}), 0);
  ASSERT_TRUE(Settle(run_));
  int32_t x = 0, y = 0, w = 0, h = 0;
  InTask(run_, [&](SSContext* ctx) {
    x = ScrColX(ctx, 5);
    y = ScrRowY(ctx, 9);
    w = ScrColPixelWidth(ctx, 5);
    h = ScrRowPixelHeight(ctx, 9);
  });
  const gwtest::Shot shot = WorkArea(window_, "name_find_link_f10");
  int ink = 0;
  for (int32_t py = y + 1; py < y + h - 1; ++py)
    for (int32_t px = x + 1; px < x + w - 1; ++px) ink += shot.at(px, py) == 0u;
  EXPECT_GT(ink, 5) << "F10's digit is drawn";
  EXPECT_EQ(ValueAt("F10"), 1);
  EXPECT_EQ(ValueAt("G11"), 4);
}

}  // namespace
}  // namespace gridwork
