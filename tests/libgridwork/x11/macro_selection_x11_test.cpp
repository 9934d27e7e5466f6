// Selection commands from macros in a live sheet window: ranges named by a
// text or an array of texts become the selection, with the cursor on the
// first one's start and the open dialogs told its text and what lines it
// holds; select-all and clear; a text that does not parse changes nothing.
#include "macro_window_fixture.h"
// The fixture comes first: it brings gtest in before any X11 header.

#include <string>
#include <vector>

#include "../../support/dialog_poke_reader.h"
#include "display/paint/painter_services.h"
#include "host/notices.h"
#include "model/selection_marks.h"
#include "model/window_record.h"

namespace gridwork {
namespace {

class MacroSelectionTest : public testing::MacroWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MacroWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(Open(Example()));
    ASSERT_EQ(TmRegisterDialog(window_), 0);  // the test's task hears the window's pokes
    gwtest::TakeDialogPokes();
  }
  void TearDown() override {
    TmUnregisterDialog();
    MacroWindowTest::TearDown();
  }
  std::vector<SSRange> Marks() {
    std::vector<SSRange> out;
    InTask(run_, [&](SSContext* ctx) {
      for (int i = 0; i < InfoMarks(ctx, 1); ++i) {
        SSRange r{};
        if (GetMark(ctx, 0, i, &r) == 0) out.push_back(r);
      }
    });
    return out;
  }
  // The pokes the window's dialogs got, as "code text".
  std::vector<std::string> Pokes() {
    Settle(run_);
    return gwtest::TakeDialogPokeTexts();
  }
};

bool Same(const SSRange& r, int32_t r0, int16_t c0, int32_t r1, int16_t c1) {
  return r.firstRow == r0 && r.firstColumn == c0 && r.lastRow == r1 && r.lastColumn == c1 &&
         r.firstSheet == 0 && r.lastSheet == 0;
}

TEST_F(MacroSelectionTest, AReferencesTextSelectsItsRangesAndTellsTheDialogs) {
  ASSERT_EQ(Call(1205, {Texts({"B,3"})}), 0);
  std::vector<SSRange> marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].firstRow, -1);  // column B
  EXPECT_EQ(marks[0].firstColumn, 1);
  EXPECT_EQ(marks[0].lastColumn, 1);
  EXPECT_EQ(marks[1].firstColumn, -1);  // row 3
  EXPECT_EQ(marks[1].firstRow, 2);
  EXPECT_EQ(marks[1].lastRow, 2);
  InTask(run_, [](SSContext* ctx) {
    EXPECT_EQ(ctx->curWin->currentCell.row, 0);
    EXPECT_EQ(ctx->curWin->currentCell.column, 1);
  });
  EXPECT_EQ(Pokes(), (std::vector<std::string>{"10301 B", "10303 B"}));

  // The [0, text] form; whole rows only.
  MoxData rows = WqMakeArray(0);
  rows = WqAddIntToArray(rows, 0, 0);
  rows = WqAddStrToArray(rows, 1, "4..5");
  ASSERT_EQ(Call(1205, {rows}), 0);
  marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].firstColumn, -1);
  EXPECT_EQ(marks[0].firstRow, 3);
  EXPECT_EQ(marks[0].lastRow, 4);
  EXPECT_EQ(Pokes(), (std::vector<std::string>{"10301 4..5", "10305 4..5"}));

  // A text that does not parse is refused with the prompt's message and the
  // text, and leaves the selection.
  MoxData error = 0;
  const int32_t status = Call(1205, {Texts({"%%"})}, &error);
  EXPECT_NE(status, 0);
  EXPECT_EQ(WqStrFromArray(error, 1), std::string("%%"));
  WqFreeData(error);
  EXPECT_EQ(Marks().size(), 1u);
}

TEST_F(MacroSelectionTest, TheArrayFormStopsAtTheFirstTextThatDoesNotParse) {
  MoxData args = WqMakeArray(0);
  args = WqAddIntToArray(args, 0, 1);
  args = WqAddArrayToArray(args, 1, Texts({"A1", "C3..D4", "%%", "E5"}));
  ASSERT_EQ(Call(1205, {args}), 0);
  const std::vector<SSRange> marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_TRUE(Same(marks[0], 0, 0, 0, 0));
  EXPECT_TRUE(Same(marks[1], 2, 2, 3, 3));
  EXPECT_EQ(Pokes(), (std::vector<std::string>{"10301 A1"}));
  // Something that is not an array at all.
  EXPECT_EQ(Call(1205, {WqMakeIntData(3)}), 4135);
}

TEST_F(MacroSelectionTest, SelectAllClearAndTheHighlight) {
  ASSERT_EQ(Call(1201, {}), 0);
  std::vector<SSRange> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].firstSheet, 0);
  EXPECT_EQ(marks[0].lastSheet, 0);
  ASSERT_EQ(Call(1203, {}), 0);
  EXPECT_TRUE(Marks().empty());
  Settle(run_);

  int bx = 0, by = 0, bw = 0, bh = 0, dx = 0, dy = 0;
  InTask(run_, [&](SSContext* ctx) {
    bx = ScrColX(ctx, 2), by = ScrRowY(ctx, 2);
    bw = ScrColPixelWidth(ctx, 2), bh = ScrRowPixelHeight(ctx, 2);
    dx = ScrColX(ctx, 3) + ScrColPixelWidth(ctx, 3) / 2, dy = ScrRowY(ctx, 3) + 3;
  });
  const gwtest::Shot before = WorkArea(window_, "macro_select_before");
  ASSERT_EQ(Call(1205, {Texts({"B2..C3"})}), 0);
  Settle(run_);
  const gwtest::Shot after = WorkArea(window_, "macro_select_b2_c3");
  // Inside C3's box the picture is the inverse of before (B2, the current
  // cell, shows as the cell cursor); D4, outside the range, is as it was.
  int inverted = 0, looked = 0;
  for (int y = by + 4; y < by + bh - 4; y += 2)
    for (int x = bx + 4; x < bx + bw - 4; x += 3, ++looked)
      inverted += after.at(x, y) == (before.at(x, y) ^ 0xffffffu) ? 1 : 0;
  EXPECT_GT(looked, 0);
  EXPECT_EQ(inverted, looked);
  EXPECT_EQ(after.at(dx, dy), before.at(dx, dy));
  // The address box and the edit line follow the cursor to B2.
  InTask(run_,
         [](SSContext* ctx) { EXPECT_EQ(std::string(EditLineOf(ctx->curWin)->text), "4.5"); });
}

}  // namespace
}  // namespace gridwork
