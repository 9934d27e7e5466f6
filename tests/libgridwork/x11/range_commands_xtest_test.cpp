// The reference commands in a live sheet window over the budget example:
// commands come as a macro sends them (MoxbSSCall), keys and the pointer
// through the X server. The absolute markers of a formula marked by a drag
// in the edit line are cycled while it is typed, and Return stores what the
// edit line shows; a scroll to a cell puts it at the top left, with its row
// number in the top row header.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include "../../support/x11_fixture.h"

#include <string>
#include <vector>

#include "commands/mox_dispatch.h"
#include "display/paint/painter_services.h"
#include "formula/compiler/formula_print.h"
#include "host/interpreter.h"
#include "host/macro_values.h"
#include "host/testing/x11_testing.h"
#include "interaction/edit_line/edit_layout.h"
#include "macro_window_fixture.h"
#include "model/cell_store.h"
#include "model/window_record.h"
#include "state/edit_state.h"

namespace gridwork {
namespace {

class RangeCommandWindowTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Open(Example()));
    Focus(window_);
  }
  std::string EditText() {
    EXPECT_TRUE(Settle(run_));
    std::string text;
    InTask(run_, [&](SSContext* ctx) { text = EditLineOf(ctx->curWin)->text; });
    return text;
  }
  // The cursor moved down by keys, the top row staying.
  void Down(int rows) {
    for (int r = 0; r < rows; ++r) gwtest::PressKey(test_, XK_Down);
    ASSERT_TRUE(Settle(run_));
  }
  // The root position of the edit line's text at a character position.
  void EditLineAt(int position, int* rx, int* ry) {
    unsigned long window = 0;
    int x = 0, y = 0, height = 0;
    InTask(run_, [&](SSContext* ctx) {
      SSEditLineRec* r = EditLineOf(ctx->curWin);
      window = r->window;
      XYFromEditPos(ctx, r, position, &x, &y);
      height = r->windowHeight;
    });
    Window child = 0;
    XTranslateCoordinates(test_, window, DefaultRootWindow(test_), x, height / 2, rx, ry, &child);
  }
  // The row header beside screen row r, from a shot of the work area.
  std::vector<uint32_t> RowHeader(const gwtest::Shot& shot, int r) {
    int32_t right = 0, top = 0, height = 0;
    InTask(run_, [&](SSContext* ctx) {
      right = ScrColX(ctx, 0);
      top = ScrRowY(ctx, r);
      height = ScrRowPixelHeight(ctx, r);
    });
    std::vector<uint32_t> pixels;
    for (int32_t y = top + 1; y < top + height - 1; ++y)
      for (int32_t x = 1; x < right - 1; ++x) pixels.push_back(shot.at(x, y));
    return pixels;
  }
};

TEST_F(RangeCommandWindowTest, MarkersOfADraggedSpanCycleWhileTheFormulaIsTyped) {
  for (int c = 0; c < 2; ++c) gwtest::PressKey(test_, XK_Right);
  for (int r = 0; r < 4; ++r) gwtest::PressKey(test_, XK_Down);
  const std::string formula = "=A1+B2..C3";
  gwtest::TypeText(test_, formula);
  ASSERT_EQ(EditText(), formula);

  // A drag over the whole text in the edit line marks it.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  EditLineAt(0, &x0, &y0);
  EditLineAt(static_cast<int>(formula.size()), &x1, &y1);
  gwtest::MovePointer(test_, x0 + 1, y0);
  gwtest::PressButton(test_, 1);
  gwtest::MovePointer(test_, x0 + 2, y0);
  gwtest::MovePointer(test_, (x0 + x1) / 2, y0);
  gwtest::MovePointer(test_, x1 + 2, y1);
  gwtest::ReleaseButton(test_, 1);
  ASSERT_TRUE(Settle(run_));
  int marked = 0, start = -1, end = -1;
  InTask(run_, [&](SSContext* ctx) {
    const SSEditLineRec* r = EditLineOf(ctx->curWin);
    marked = r->marked;
    start = r->markStart;
    end = r->markEnd;
  });
  ASSERT_TRUE(marked);
  ASSERT_EQ(start, 0);
  ASSERT_EQ(end, static_cast<int>(formula.size()) - 1);

  ASSERT_EQ(Call(1156, {}), 0);
  EXPECT_EQ(EditText(), "=$A$1+$B$2..$C$3");
  ASSERT_EQ(Call(1156, {}), 0);
  EXPECT_EQ(EditText(), "=A$1+B$2..C$3");
  WorkArea(window_, "range_commands_markers_cycled");

  gwtest::PressKey(test_, XK_Return);
  ASSERT_TRUE(Settle(run_));
  std::string stored;
  bool open = true;
  InTask(run_, [&](SSContext* ctx) {
    open = EditIsOpen(ctx->edit);
    const uint32_t id = GetCell(ctx, 2, 4, 0);
    if (id == 0) return;
    stored = GetDspForm(ctx, static_cast<uint32_t>(CellPtr(ctx, id)->objId), 2, 4, 0);
  });
  EXPECT_FALSE(open);
  EXPECT_EQ(stored, "=A$1+B$2..C$3");
}

TEST_F(RangeCommandWindowTest, AScrollToACellPutsItsRowNumberInTheTopHeader) {
  ASSERT_EQ(Call(1267, {WqMakeIntData(19), WqMakeStrData(-1, "M500")}), 0);
  ASSERT_TRUE(Settle(run_));
  MoxData origin = 0;
  ASSERT_EQ(Call(1267, {WqMakeIntData(12), 0}, &origin), 0);
  std::vector<int> cell;
  for (int32_t i = 0; i < WqArraySize(origin); ++i) cell.push_back(WqIntFromArray(origin, i));
  WqFreeData(origin);
  EXPECT_EQ(cell, (std::vector<int>{12, 499, 0}));
  std::string line;
  InTask(run_, [&](SSContext* ctx) { line = EditLineOf(ctx->curWin)->text; });
  EXPECT_EQ(line, "") << "the edit line shows the new current cell, M500, empty";
  const gwtest::Shot at500 = WorkArea(window_, "range_commands_top_row_500");
  // The current row's header is drawn highlighted: the cursor goes down
  // the screen, out of the rows compared.
  Down(5);
  const std::vector<uint32_t> top = RowHeader(WorkArea(window_), 0);

  // One row higher, 500 is the second row's number: the same pixels.
  ASSERT_EQ(Call(1267, {WqMakeIntData(19), WqMakeStrData(-1, "M499")}), 0);
  ASSERT_TRUE(Settle(run_));
  Down(6);
  const gwtest::Shot at499 = WorkArea(window_, "range_commands_top_row_499");
  int ink = 0;  // pixels unlike the header's background in its corner
  for (uint32_t p : top) ink += p != top.front();
  EXPECT_GT(ink, 0) << "the top header holds a number";
  EXPECT_EQ(RowHeader(at499, 1), top);
  EXPECT_NE(RowHeader(at499, 0), top);
}

}  // namespace
}  // namespace gridwork
