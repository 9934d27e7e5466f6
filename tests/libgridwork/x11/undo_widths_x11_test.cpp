// The undo key and the width keys of a sheet window, pressed through XTest:
// undo takes back the last entry and paints the cell as it was, a second
// undo has nothing left, and widening moves the column's grid line.
#include "loop_task_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>

#include "display/column_widths.h"
#include "display/paint/painter_services.h"
#include "host/testing/texts_testing.h"
#include "host/testing/x11_testing.h"
#include "host/x11.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/window_record.h"
#include "state/edit_state.h"

namespace gridwork {
namespace {

class UndoWidthsTest : public testing::LoopTaskTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoopTaskTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Open(Write("sparse.ms",
                                       "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n"
                                       "Spreadsheet Dump Rev 4.41 Line Length 80\n"
                                       "('||) A!F9: x\n*END SPREADSHEETS\n")));
    Focus(window_);
  }
  gwtest::Shot Shot(const char* name) { return WorkArea(window_, name); }
  // The pixels inside a cell, clear of its grid lines and the cursor outline.
  std::vector<uint32_t> Inside(const gwtest::Shot& shot, int column, int row) {
    std::vector<uint32_t> px;
    InTask(run_, [&](SSContext* ctx) {
      const int x0 = ScrColX(ctx, column) + 3, x1 = ScrColX(ctx, column + 1) - 5;
      const int y0 = ScrRowY(ctx, row) + 3, y1 = ScrRowY(ctx, row + 1) - 5;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) px.push_back(shot.at(x, y));
    });
    return px;
  }
  void Enter(const char* text) {
    gwtest::TypeText(test_, text);
    ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) {
      return EditIsOpen(ctx->edit) && std::string(EditLineOf(ctx->curWin)->text) == text;
    }));
    gwtest::PressKey(test_, XK_Return);
    ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return !EditIsOpen(ctx->edit); }));
    Settle(run_);
  }
};

TEST_F(UndoWidthsTest, TheUndoKeyTakesBackTheLastEntryOnce) {
  Enter("abc");  // Return moves the cursor down to A2
  const std::vector<uint32_t> emptyA2 = Inside(Shot("undo_before_a2"), 0, 1);
  Enter("=A1");
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return GetCell(ctx, 0, 1, 0) != 0; }));
  EXPECT_NE(Inside(Shot("undo_a2_typed"), 0, 1), emptyA2);

  hosttest::ClearShownMessages();
  gwtest::PressKey(test_, XK_z, XK_Control_L);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return GetCell(ctx, 0, 1, 0) == 0; }));
  Settle(run_);
  EXPECT_EQ(Inside(Shot("undo_a2_undone"), 0, 1), emptyA2);
  InTask(run_, [](SSContext* ctx) {
    const uint32_t a1 = GetCell(ctx, 0, 0, 0);
    ASSERT_NE(a1, 0u);
    EXPECT_STREQ(SharedText(ctx, static_cast<uint32_t>(CellPtr(ctx, a1)->objId)), "abc");
    EXPECT_EQ(ctx->curWin->currentCell.row, 1);  // back on the cell that was open
  });
  EXPECT_TRUE(hosttest::ShownMessages().empty());

  gwtest::PressKey(test_, XK_z, XK_Control_L);
  Settle(run_);
  bool told = false;
  for (int i = 0; i < 100 && !told; ++i) {
    for (const auto& m : hosttest::ShownMessages()) told = told || m.shown == "!Nothing to undo";
    if (!told) WqDelay(20);
  }
  EXPECT_TRUE(told);
}

TEST_F(UndoWidthsTest, TheWidenKeyMovesTheColumnsGridLine) {
  gwtest::PressKey(test_, XK_Right);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return ctx->curWin->currentCell.column == 1; }));
  Settle(run_);
  int32_t before = 0, charWidth = 0, y = 0;
  InTask(run_, [&](SSContext* ctx) {
    before = ScrColX(ctx, 2) - 2;  // B's right grid line
    charWidth = ctx->units.charWidthPx;
    y = ScrRowY(ctx, 4) + 4;
  });
  const gwtest::Shot narrow = Shot("widths_before");
  gwtest::PressKey(test_, XK_equal, XK_Control_L);
  gwtest::PressKey(test_, XK_equal, XK_Control_L);
  ASSERT_TRUE(
      WaitFor(run_, [&](SSContext* ctx) { return ScrColX(ctx, 2) - 2 == before + 2 * charWidth; }));
  Settle(run_);
  const gwtest::Shot wide = Shot("widths_widened");
  // The grid lines are dotted: count the dark pixels down a stretch of rows.
  auto dark = [&](const gwtest::Shot& shot, int x) {
    int n = 0;
    for (int dy = 0; dy < 40; ++dy) n += shot.at(x, y + dy) != 0xffffffu;
    return n;
  };
  EXPECT_GT(dark(narrow, before), 10);
  EXPECT_EQ(dark(wide, before), 0);
  EXPECT_EQ(dark(wide, before + 2 * charWidth), dark(narrow, before));

  // The best width of a column with a 30-character text that does not wrap.
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(GetBestColWidth(ctx, 4, 0), GetColWidth(ctx, 4));
    SSCoord at{3, 3, 0};
    PutCell(ctx, kPutCheckLimit, &at, 201, 0.0,
            static_cast<int32_t>(mkshared(ctx, std::string(30, '0').c_str())), 0, 0);
    EXPECT_EQ(GetBestColWidth(ctx, 3, 0), 31);
  });
}

}  // namespace
}  // namespace gridwork
