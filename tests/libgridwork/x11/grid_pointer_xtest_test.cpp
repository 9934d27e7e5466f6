// The grid under a person's pointer: a sheet task started as the launcher
// starts it, with XTest moving the pointer and pressing the buttons and
// keys. A drag selects a block and inverts it on the screen, a header
// border dragged to the right widens its column and moves the grid line,
// and a click while a formula is typed puts the cell's reference into it.
#include "loop_task_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "display/column_widths.h"
#include "display/paint/painter_services.h"
#include "interaction/edit_line/cell_entry_text.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "state/display_context.h"
#include "state/edit_state.h"

namespace gridwork {
namespace {

class GridPointerTest : public testing::LoopTaskTest {
 protected:
  struct Layout {
    int x[10], y[20], w[10], h[20];
    int colHdrTop, charWidth;
  };
  void Open() {
    ASSERT_NO_FATAL_FAILURE(LoopTaskTest::Open(Example()));
    Focus(window_);
    const auto info = hosttest::HostWindowOf(window_);
    Window child = 0;
    XTranslateCoordinates(test_, info->work, DefaultRootWindow(test_), 0, 0, &ox_, &oy_, &child);
    InTask(run_, [&](SSContext* ctx) {
      const SSWindowRec* w = ctx->curWin;
      ASSERT_GE(w->numScrCols, 7);
      ASSERT_GE(w->numScrRows, 13);
      for (int c = 0; c < 10 && c < w->numScrCols; ++c)
        l_.x[c] = ScrColX(ctx, c), l_.w[c] = ScrColPixelWidth(ctx, c);
      for (int r = 0; r < 20 && r < w->numScrRows; ++r)
        l_.y[r] = ScrRowY(ctx, r), l_.h[r] = ScrRowPixelHeight(ctx, r);
      l_.colHdrTop = ctx->curWin->colHdrTop;
      l_.charWidth = ctx->units.charWidthPx;
    });
  }
  void MoveTo(int x, int y) {
    gwtest::MovePointer(test_, ox_ + x, oy_ + y);
    XSync(test_, False);
  }
  int Cx(int c) { return l_.x[c] + l_.w[c] / 2; }
  int Cy(int r) { return l_.y[r] + l_.h[r] / 2; }
  gwtest::Shot Work(const std::string& name) {
    Settle(run_);
    return WorkArea(window_, name);
  }

  int ox_ = 0, oy_ = 0;
  Layout l_{};
};

TEST_F(GridPointerTest, ADragFromB2ToD5SelectsTheBlockAndInvertsIt) {
  Open();
  const gwtest::Shot before = Work("pointer_drag_before");
  MoveTo(Cx(1), Cy(1));
  gwtest::PressButton(test_, 1);
  MoveTo(Cx(2), Cy(3));
  MoveTo(Cx(3), Cy(4));
  gwtest::ReleaseButton(test_, 1);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    SSRange r{};
    return InfoMarks(ctx, 1) == 1 && GetMark(ctx, 0, 0, &r) == 0 && r.firstRow == 1 &&
           r.lastRow == 4 && r.firstColumn == 1 && r.lastColumn == 3;
  }));
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(ctx->curWin->currentCell.row, 1);
    EXPECT_EQ(ctx->curWin->currentCell.column, 1);
  });
  const gwtest::Shot after = Work("pointer_drag_after");
  // C3's box is inverted; E6, outside the block, is not.
  for (int dx = 2; dx < l_.w[2] - 2; dx += 7) {
    const int x = l_.x[2] + dx, y = l_.y[2] + 2;
    EXPECT_EQ(after.at(x, y), before.at(x, y) ^ 0xffffffu) << "x " << x;
  }
  EXPECT_EQ(after.at(Cx(4), Cy(5)), before.at(Cx(4), Cy(5)));
}

TEST_F(GridPointerTest, ARowHeaderPressMovesTheHeaderHighlightWithTheCursor) {
  Open();
  MoveTo(Cx(2), Cy(6));
  gwtest::Click(test_, 1);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.row == 6 && ctx->curWin->currentCell.column == 2;
  }));
  // A pixel of a column letter's and a row number's button, clear of text
  // and bevel.
  const int letterY = l_.colHdrTop + (l_.y[0] - l_.colHdrTop) / 2;
  auto letter = [&](const gwtest::Shot& s, int c) { return s.at(l_.x[c] + 4, letterY); };
  auto number = [&](const gwtest::Shot& s, int r) { return s.at(l_.x[0] / 5, Cy(r)); };
  const gwtest::Shot c7 = Work("pointer_header_c7");
  ASSERT_NE(letter(c7, 2), letter(c7, 3));
  ASSERT_NE(number(c7, 6), number(c7, 7));
  const uint32_t pressed = letter(c7, 2), raised = letter(c7, 3);

  MoveTo(l_.x[0] / 2, Cy(8));
  gwtest::Click(test_, 1);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    SSRange r{};
    return ctx->curWin->currentCell.row == 8 && ctx->curWin->currentCell.column == 0 &&
           InfoMarks(ctx, 1) == 1 && GetMark(ctx, 0, 0, &r) == 0 && r.firstRow == 8 &&
           r.lastRow == 8;
  }));
  const gwtest::Shot row9 = Work("pointer_header_row9");
  // C and 7 are raised again; A and 9, the cursor's, are pressed.
  EXPECT_EQ(letter(row9, 2), raised);
  EXPECT_EQ(number(row9, 6), number(c7, 7));
  EXPECT_EQ(letter(row9, 0), pressed);
  EXPECT_EQ(number(row9, 8), number(c7, 6));
}

TEST_F(GridPointerTest, DraggingTheBorderOfTheBHeaderWidensColumnB) {
  Open();
  const int border = l_.x[2] - 1, y = l_.colHdrTop + 3;
  const gwtest::Shot before = Work("pointer_border_before");
  MoveTo(border, y);
  gwtest::PressButton(test_, 1);
  for (int step = 10; step <= 60; step += 10) MoveTo(border + step, y);
  gwtest::ReleaseButton(test_, 1);
  const int release = border + 60;
  const int want = (release - (l_.x[1] - 1) - l_.charWidth) / l_.charWidth + 1;
  ASSERT_TRUE(WaitFor(run_, [&](SSContext* ctx) { return GetColWidth(ctx, 1) == want; }));
  // The width is set at the release; the window's column positions follow
  // in the display pass after it.
  ASSERT_TRUE(Settle(run_));
  int moved = 0;
  InTask(run_, [&](SSContext* ctx) { moved = ScrColX(ctx, 2) - l_.x[2]; });
  EXPECT_GT(moved, 50);
  const gwtest::Shot after = Work("pointer_border_after");
  // The dotted grid line right of B (two pixels left of C's box) moved
  // right: its dots over rows 10 to 12, where no text is.
  auto dots = [&](const gwtest::Shot& s, int x) {
    const int top = l_.y[9], height = l_.y[12] - l_.y[9];
    return height - s.count(x, top, 1, height, 0xffffffu);
  };
  const int oldLine = l_.x[2] - 2, newLine = oldLine + moved;
  EXPECT_GT(dots(before, oldLine), 0);
  EXPECT_EQ(dots(after, oldLine), 0);
  EXPECT_EQ(dots(after, newLine), dots(before, oldLine));
}

TEST_F(GridPointerTest, AClickWhileAFormulaIsTypedInsertsTheCellsReference) {
  Open();
  MoveTo(Cx(5), Cy(9));
  gwtest::Click(test_, 1);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    return ctx->curWin->currentCell.row == 9 && ctx->curWin->currentCell.column == 5;
  }));
  gwtest::TypeText(test_, "=");
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) { return EditIsOpen(ctx->edit); }));
  MoveTo(Cx(0), Cy(0));
  gwtest::Click(test_, 1);
  ASSERT_TRUE(WaitFor(
      run_, [](SSContext* ctx) { return std::string(EditLineOf(ctx->curWin)->text).size() > 1; }));
  const gwtest::Shot shot = Work("pointer_formula_pick");
  // The in-cell editor on F10 shows the formula too.
  SSRect in{};
  InTask(run_, [&](SSContext* ctx) {
    const SSEditLineRec& r = ctx->curWin->inCellEditor;
    in = SSRect{r.windowX, r.windowY, r.windowWidth, r.windowHeight};
  });
  EXPECT_EQ(in.x, l_.x[5]);
  EXPECT_GT(in.width * in.height - shot.count(in.x, in.y, in.width, in.height, 0xffffffu), 0);
  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(WaitFor(run_, [](SSContext* ctx) {
    const uint32_t id = GetCell(ctx, 5, 9, 0);
    return !EditIsOpen(ctx->edit) && id != 0;
  }));
  InTask(run_, [](SSContext* ctx) {
    std::string entry;
    ssGetCellEntryStr(ctx, 5, 9, 0, &entry);
    EXPECT_EQ(entry.front(), '=');
    EXPECT_NE(entry.find("A1"), std::string::npos) << entry;
    const uint32_t id = GetCell(ctx, 5, 9, 0);
    EXPECT_TRUE(CellIsFormula(ctx, CellPtr(ctx, id)->kind)) << CellPtr(ctx, id)->kind;
  });
}

}  // namespace
}  // namespace gridwork
