// Widths, hidden rows, grid lines and the address box changed from macros in
// a live sheet window on the budget: each change shows on the screen at the
// places the window's layout gives.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>

#include "display/paint/painter_services.h"
#include "interaction/column_widths.h"
#include "model/doc_globals.h"
#include "model/window_flags.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class ViewWidthsTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Open(Example()));
  }
  gwtest::Shot Shot(const char* name) {
    EXPECT_TRUE(Settle(run_));
    return WorkArea(window_, name);
  }
  // The dark pixels of the dotted grid line at x over rows 10 to 12, where
  // the budget has no text.
  int Dots(const gwtest::Shot& s, int x) {
    int top = 0, height = 0;
    InTask(run_, [&](SSContext* ctx) {
      top = ScrRowY(ctx, 9);
      height = ScrRowY(ctx, 12) - top;
    });
    return height - s.count(x, top, 1, height, 0xffffffu);
  }
  int GridLineRightOf(int screenColumn) {
    int x = 0;
    InTask(run_, [&](SSContext* ctx) { x = ScrColX(ctx, screenColumn + 1) - 2; });
    return x;
  }
  bool Viewable(unsigned long window) {
    if (window == 0) return false;
    XWindowAttributes a{};
    return XGetWindowAttributes(test_, window, &a) != 0 && a.map_state == IsViewable;
  }
  unsigned long HeaderWindow() {
    unsigned long w = 0;
    InTask(run_, [&](SSContext* ctx) { w = ctx->curWin->colHdr.window; });
    return w;
  }
};

TEST_F(ViewWidthsTest, WidthsHiddenRowsGridLinesAndTheAddressBoxShowOnTheScreen) {
  int oldWidth = 0, charWidth = 0;
  InTask(run_, [&](SSContext* ctx) {
    oldWidth = GetColWidth(ctx, 1);
    charWidth = ctx->units.charWidthPx;
  });
  const int oldLine = GridLineRightOf(1);
  const gwtest::Shot before = Shot("macro_widths_before");
  ASSERT_GT(Dots(before, oldLine), 0);

  // 1. Column B at 20 characters: its right grid line moves with it.
  MoxData b20 = WqAddIntToArray(Texts({"B"}), 1, 20);
  ASSERT_EQ(Call(1148, {b20}), 0);
  const gwtest::Shot wide = Shot("macro_widths_b20");
  const int newLine = GridLineRightOf(1);
  EXPECT_EQ(newLine - oldLine, (20 - oldWidth) * charWidth);
  EXPECT_EQ(Dots(wide, oldLine), 0);
  EXPECT_EQ(Dots(wide, newLine), Dots(before, oldLine));

  // 2. Rows 3 to 5 hidden: row 6 comes directly under row 2.
  ASSERT_EQ(Call(1172, {WqMakeStrData(-1, ""), WqMakeStrData(-1, "3..5")}), 0);
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [](SSContext* ctx) {
    ASSERT_GE(ctx->curWin->numScrRows, 3);
    EXPECT_EQ(ctx->curWin->scrRowSheetRow[0], 0);
    EXPECT_EQ(ctx->curWin->scrRowSheetRow[1], 1);
    EXPECT_EQ(ctx->curWin->scrRowSheetRow[2], 5);
  });
  MoxData info = 0;
  ASSERT_EQ(Call(1267, {WqMakeIntData(27), 0}, &info), 0);
  const MoxData rows = WqArrayFromArray(info, 3);
  ASSERT_GE(WqArraySize(rows), 3);
  EXPECT_EQ(WqIntFromArray(rows, 0), 0);
  EXPECT_EQ(WqIntFromArray(rows, 1), 1);
  EXPECT_EQ(WqIntFromArray(rows, 2), 5);
  WqFreeData(info);

  // 3. No grid lines: the line right of B is gone.
  ASSERT_EQ(Call(1136, {WqAddIntToArray(WqMakeArray(0), 0, 0)}), 0);
  const gwtest::Shot plain = Shot("macro_widths_no_grid");
  EXPECT_EQ(Dots(plain, newLine), 0);
  ASSERT_EQ(Call(1015, {}), 0);
  EXPECT_EQ(Dots(Shot("macro_widths_grid_again"), newLine), Dots(before, oldLine));

  // 4. The address box (the header strips) hidden, then shown again.
  ASSERT_TRUE(Viewable(HeaderWindow()));
  ASSERT_EQ(Call(1157, {}), 0);
  ASSERT_TRUE(Settle(run_));
  EXPECT_FALSE(Viewable(HeaderWindow()));
  ASSERT_EQ(Call(1158, {WqAddIntToArray(WqMakeArray(0), 0, 0)}), 0);  // already hidden
  ASSERT_EQ(Call(1157, {}), 0);
  ASSERT_TRUE(Settle(run_));
  EXPECT_TRUE(Viewable(HeaderWindow()));
  Shot("macro_widths_headers_again");
}

}  // namespace
}  // namespace gridwork
