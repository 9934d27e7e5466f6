// Widths, hidden rows, grid lines and the address box changed from macros in
// a live sheet window on the budget: each change shows on the screen at the
// places the window's layout gives. Deleting a view two windows show, and
// best fit from a double click on a header border (XTest).
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "display/column_widths.h"
#include "display/paint/painter_services.h"
#include "host/x11.h"
#include "model/doc_globals.h"
#include "model/selection_marks.h"
#include "model/window_flags.h"
#include "model/window_record.h"
#include "views/named_views.h"
#include "views/row_col_geometry.h"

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

TEST_F(ViewWidthsTest, DeletingAViewTwoWindowsShowPutsBothOnTheSheetsOwnView) {
  ASSERT_EQ(Call(1168, {Texts({"plan"})}), 0);
  ASSERT_EQ(Call(1174, {Texts({"plan"})}), 0);
  ASSERT_EQ(Call(1055, {}), 0);
  ASSERT_TRUE(Settle(run_));
  uint32_t plan = 0, own = 0;
  InTask(run_, [&](SSContext* ctx) {
    ASSERT_EQ(ctx->winCount, 2);
    plan = ssViewIdAt(ctx, GetView(ctx, "plan", 0), false);
    own = ssViewIdAt(ctx, GetView(ctx, "", 0), false);
    EXPECT_EQ(static_cast<uint32_t>(ctx->windows[0].view), plan);
    EXPECT_EQ(static_cast<uint32_t>(ctx->windows[1].view), plan);
  });
  ASSERT_NE(plan, 0u);
  ASSERT_EQ(Call(1175, {Texts({"plan"})}), 0);
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [&](SSContext* ctx) {
    EXPECT_LT(GetView(ctx, "plan", 0), 0);
    EXPECT_EQ(static_cast<uint32_t>(ctx->windows[0].view), own);
    EXPECT_EQ(static_cast<uint32_t>(ctx->windows[1].view), own);
  });
}

class HeaderBestFitTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    std::string doc = Read(Example());
    doc.insert(doc.find("*END SPREADSHEETS"),
               "('||) A!F1: a long text in column F of the first sheet\n"
               "('||) B!B1: a rather long text in column B\n"
               "('||) B!D1: another text in column D of the second sheet\n");
    ASSERT_NO_FATAL_FAILURE(Open(Write("fit.ms", doc)));
    Focus(window_);
    const auto info = hosttest::HostWindowOf(window_);
    Window child = 0;
    XTranslateCoordinates(test_, info->work, DefaultRootWindow(test_), 0, 0, &ox_, &oy_, &child);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Two quick clicks on the border right of screen column c in the header.
  void DoubleClickBorderRightOf(int c) {
    int x = 0, y = 0;
    InTask(run_, [&](SSContext* ctx) {
      x = ScrColX(ctx, c + 1) - 1;
      y = ctx->curWin->colHdrTop + 3;
    });
    gwtest::MovePointer(test_, ox_ + x, oy_ + y);
    XSync(test_, False);
    for (int i = 0; i < 2; ++i) {
      gwtest::PressButton(test_, 1);
      gwtest::ReleaseButton(test_, 1);
    }
    XSync(test_, False);
  }
  int32_t Width(const char* columns) {
    MoxData out = 0;
    EXPECT_EQ(Call(1024, {Texts({columns})}, &out), 0);
    const int32_t w = WqIntFromArray(out, 0);
    WqFreeData(out);
    return w;
  }
  int ox_ = 0, oy_ = 0;
};

TEST_F(HeaderBestFitTest, ADoubleClickOnAMarkedColumnsBorderFitsEveryMarkedColumnOnEverySheet) {
  int standard = 0;
  InTask(run_, [&](SSContext* ctx) {
    const SSRange marks{-1, 32766, 1, 0, 3, 1};  // A:B..B:D, whole columns
    PutMark(ctx, &marks);
    standard = GetColWidth(ctx, 4);
  });
  const uint32_t savedDouble = DoubleMillisec;
  DoubleMillisec = 10000;       // a loaded machine does not part the two clicks
  DoubleClickBorderRightOf(3);  // D's right border
  int best[2][4] = {};
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
    return GetColWidth(ctx, 3) == GetBestColWidth(ctx, 3, 0) &&
           GetColWidth(ctx, 1) == GetBestColWidth(ctx, 1, 0);
  }));
  ASSERT_TRUE(Settle(run_));
  InTask(run_, [&](SSContext* ctx) {
    for (int s = 0; s < 2; ++s)
      for (int c = 1; c <= 3; ++c) best[s][c] = GetBestColWidth(ctx, c, s);
    const SSView* second = ssViewOf(ctx, ssViewIdAt(ctx, GetView(ctx, "", 1), false));
    ASSERT_NE(second, nullptr);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(getColWidth(ctx, second, c), best[1][c]) << c;
    EXPECT_EQ(GetColWidth(ctx, 5), standard);  // F is not marked
  });
  EXPECT_EQ(Width("B"), best[0][1]);
  EXPECT_EQ(Width("C"), best[0][2]);
  EXPECT_EQ(Width("D"), best[0][3]);
  EXPECT_NE(best[1][1], standard);
  MoxData kind = 0;
  ASSERT_EQ(Call(1181, {}, &kind), 0);
  EXPECT_EQ(WqIntFromDataPtr(kind), 0);
  WqFreeData(kind);

  // F's border: F alone, its text's width.
  WqDelay(50);
  DoubleClickBorderRightOf(5);
  int fBest = 0;
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
    fBest = GetBestColWidth(ctx, 5, 0);
    return GetColWidth(ctx, 5) == fBest;
  }));
  DoubleMillisec = savedDouble;
  EXPECT_GT(fBest, standard);
  EXPECT_EQ(Width("F"), fBest);
  WorkArea(window_, "macro_best_fit");
}

}  // namespace
}  // namespace gridwork
