// Copy, paste and clear in the user's words: tiling, overlapping pastes,
// transposing, the paste modes, clearing with and without formats, the
// refusals, and a cut that stays pending when its move does nothing.
#include "restructure/copy_paste.h"

#include <gtest/gtest.h>

#include "formula/arrays/array_formulas.h"
#include "formula/typed_input.h"
#include "model/attr_accessors.h"
#include "model/attr_pool.h"
#include "model/formats/cell_formats.h"
#include "model/selection_marks.h"
#include "restructure_fixture.h"
#include "state/macro_state.h"

namespace gridwork::testing {
namespace {

// Runs copy, paste and clear on small sheets and reads the cells back as shown values, formulas
// and kinds. Copy sets the clipboard state and range by hand and Paste hands a target to
// MultiPaste, which reads them. The cut and size tests go through PasteAtMark instead, which works
// on the marked selection made by Select. Refusals are read from the message, not from the return
// value.
class CopyPasteTest : public RestructureTest {
 protected:
  void Copy(const char* range) {
    // State 1 stands for a copy; the cut test below shows 2 for a pending cut and 0 once it is
    // done.
    g()->clipState = 1;
    g()->clipRange = Rng(range);
  }
  int Paste(const char* target, int mode = 0, int transpose = 0) {
    const SSRange t = Rng(target);
    return MultiPaste(ctx(), &t, mode, transpose);
  }
  void Select(const char* range) {
    // Old marks go first, so the new range is the sole selection.
    MarksKill(ctx());
    const SSRange r = Rng(range);
    PutMark(ctx(), &r);
  }
  void Bold(const char* cell) {
    SSAttrSet set{};
    set.font = MakeFontWord(255, 255, 1, 3, 7);
    set.style = 0xFFFF;
    // The bits field names the font as the attribute to set. The cell must have been entered
    // before, as CellOf gives 0 for a place without one.
    set.bits = setbit::kFont;
    ssSetCellAllAttrs(ctx(), CellPtr(ctx(), CellOf(cell)), &set);
  }
};

TEST_F(CopyPasteTest, ASourceIsTiledAsOftenAsItFits) {
  Enter({{"A1", "1"}, {"B1", "2"}, {"A2", "3"}, {"B2", "=A2+1"}});
  Copy("A1..B2");
  // The target has 4 columns and 5 rows, so the 2 x 2 source fits twice across and twice down, and
  // the odd fifth row stays empty. F4 comes from B2: =A2+1 moves 4 columns and 2 rows to =E4+1,
  // which is 3 + 1.
  ASSERT_EQ(Paste("C1..F5"), 1);
  for (const char* c : {"C1", "E1", "C3", "E3"}) EXPECT_EQ(Shown(c), "1") << c;
  EXPECT_EQ(Formula("F4"), "=E4+1");
  EXPECT_EQ(Shown("F4"), "4");
  EXPECT_EQ(CellOf("C5"), 0u);
  EXPECT_EQ(CellOf("G1"), 0u);
}

TEST_F(CopyPasteTest, APasteOntoItselfShiftedByARowCopiesTheValuesBefore) {
  Enter({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}});
  Copy("A1..A3");
  // The target A2..A4 overlaps the source. Copying from the top down without keeping the old
  // values would spread the 1 over every row.
  ASSERT_EQ(Paste("A2"), 1);
  EXPECT_EQ(Shown("A1"), "1");
  EXPECT_EQ(Shown("A2"), "1");
  EXPECT_EQ(Shown("A3"), "2");
  EXPECT_EQ(Shown("A4"), "3");
}

TEST_F(CopyPasteTest, ATransposedPasteExchangesRowsAndColumnsOfBlockAndReferences) {
  Enter({{"A1", "1"}, {"B1", "2"}, {"C1", "3"}, {"A2", "=B1"}, {"B2", "=$C$1"}, {"C2", "6"}});
  Copy("A1..C2");
  ASSERT_EQ(Paste("E1", 0, 1), 1);
  EXPECT_EQ(Shown("E3"), "3");
  EXPECT_EQ(Shown("F3"), "6");
  EXPECT_EQ(CellOf("G1"), 0u);
  EXPECT_EQ(CellOf("E4"), 0u);
  // A2 lands on F1. Its reference pointed one row up and one column right; exchanged, it points
  // one column left and one row down, to E2. The absolute $C$1 stays.
  EXPECT_EQ(Formula("F1"), "=E2");
  EXPECT_EQ(Formula("F2"), "=$C$1");
}

TEST_F(CopyPasteTest, ValuesOnlyGivesTextsErrorsAndFreshValues) {
  // With this mode, changing A3 does not update B3, which keeps 8 until it is recalculated. The
  // paste must give the fresh 5 x 2 = 10.
  g()->calcMode = 0;
  Enter({{"A1", "=\"word\""}, {"A2", "=1/0"}, {"A3", "4"}, {"B3", "=A3*2"}});
  ReCalc(ctx());
  Enter("A3", "5");  // B3 is now out of date
  Copy("A1..B3");
  ASSERT_EQ(Paste("D1", 3), 1);
  EXPECT_EQ(Kind("D1"), gridwork::Kind(SSCellKind::kText));
  EXPECT_EQ(Shown("D1"), "word");
  EXPECT_EQ(Kind("D2"), gridwork::Kind(SSCellKind::kErrorVal));
  EXPECT_EQ(Kind("E3"), gridwork::Kind(SSCellKind::kConstant));
  EXPECT_EQ(Shown("E3"), "10");
}

TEST_F(CopyPasteTest, ClearingWithFormatsShowsTheDefaultAndKeepingThemLeavesEmptyCells) {
  Enter({{"A1", "1"}, {"A2", "2"}});
  Bold("A1");
  Bold("A2");
  Select("A1");
  // kClearBlank takes the content but leaves an empty cell that is still bold, whereas kRemove
  // takes the cell away with its format.
  ASSERT_EQ(ClearOrDelete(ctx(), gridwork::Kind(SSCellKind::kClearBlank)), 1);
  EXPECT_EQ(Kind("A1"), gridwork::Kind(SSCellKind::kEmpty));
  EXPECT_EQ(SS_GET_CELL_BOLD(ctx(), CellOf("A1")), 1);
  Select("A2");
  ASSERT_EQ(ClearOrDelete(ctx(), gridwork::Kind(SSCellKind::kRemove)), 1);
  EXPECT_EQ(CellOf("A2"), 0u);
  const SSCoord a2 = Addr("A2");
  const int dex = getEmptyCellDex(ctx(), &a2);
  // No cell is left to ask, so the attribute index of the empty place is read; a negative index, 0
  // and the default index are all accepted as the default look.
  EXPECT_TRUE(dex < 0 || dex == 0 || dex == ctx()->defAttrDex);
}

TEST_F(CopyPasteTest, APasteOverPartOfAnArrayIsRefusedWithItsText) {
  ctx()->arrayFormulas.entryRange = Rng("C1..C2");
  // The flag must be on while LoadCell runs, so that the formula fills entryRange C1..C2 as one
  // array, and off again before E1 is entered as an ordinary cell.
  ctx()->macro.docFlags |= docflag::kArrayEntry;
  ctx()->curWin->currentCell = Addr("C1");
  LoadCell(ctx(), "=A1..A2*2");
  ctx()->macro.docFlags &= ~docflag::kArrayEntry;
  Enter("E1", "1");
  Copy("E1");
  // C2 is half of the array C1..C2. The call returns 1 here as well, so the refusal shows in the
  // message.
  EXPECT_EQ(Paste("C2"), 1);
  EXPECT_EQ(Message(), 27714);
  EXPECT_EQ(MessageText(), "Range intersects output from array formula");
}

TEST_F(CopyPasteTest, ACutPastedAtItsOwnPlaceStaysPending) {
  Enter("A1", "1");
  Select("A1");
  CopyMarked(ctx(), 1);
  EXPECT_EQ(g()->clipState, 2);
  Select("A1");
  // Moving A1 onto itself changes nothing and must not use up the cut; the paste at C3 then
  // completes it and empties A1.
  PasteAtMark(ctx(), 0, 0);
  EXPECT_EQ(g()->clipState, 2);
  Select("C3");
  PasteAtMark(ctx(), 0, 0);
  EXPECT_EQ(g()->clipState, 0);
  EXPECT_EQ(Shown("C3"), "1");
  EXPECT_EQ(CellOf("A1"), 0u);
}

TEST_F(CopyPasteTest, ACopySourceTooLargeToPasteIsRefusedWithAMessage) {
  g()->clipState = 1;
  // 32767 rows by 2 columns. The sheet holds no cells, so the refusal rests on the size of the
  // range and not on its content.
  g()->clipRange = SSRange{0, 32766, 0, 0, 1, 0};
  Select("D1");
  PasteAtMark(ctx(), 0, 0);
  EXPECT_EQ(Message(), 27700);
  EXPECT_EQ(MessageText(), "Copied range is too large to paste");
}

}  // namespace
}  // namespace gridwork::testing
