// Formulas follow inserts, deletes and cut-moves: relative and absolute
// references, ranges cut by a deletion, references that lose their cells,
// the check-only use of a paste, and formulas the move does not touch.
#include "restructure/ref_adjust.h"

#include <gtest/gtest.h>

#include "restructure/cell_moves.h"
#include "restructure/copy_paste.h"
#include "restructure/insert_delete.h"
#include "restructure_fixture.h"

namespace gridwork::testing {
namespace {

using RefAdjustTest = RestructureTest;

// Types formulas in, runs an insert, a cut-move, a deletion or a paste, and reads the formulas
// back at the cells where they end up. A formula's own position and the cells it refers to can
// shift separately, so the expected addresses account for both.
TEST_F(RefAdjustTest, RowsInsertedAboveMoveTheReferencesBelow) {
  Enter({{"B3", "1"}, {"B10", "2"}, {"C20", "=B3+B10"}, {"C2", "=B10"}, {"D2", "=$B$10"}});
  SSRange at = Rng("A6");
  ASSERT_EQ(InsertRows(ctx(), &at, 2), 1);
  EXPECT_EQ(Formula("C22"), "=B3+B12");
  EXPECT_EQ(Formula("C2"), "=B12");
  EXPECT_EQ(Formula("D2"), "=$B$12");
  EXPECT_EQ(Shown("C22"), "3");
  EXPECT_TRUE(ModesClear());
}

TEST_F(RefAdjustTest, CutMoveCarriesFormulasAndWhatRefersIntoTheBlock) {
  Enter({{"A2", "5"}, {"A1", "=A2"}, {"F1", "=A2"}, {"A3", "=F1"}, {"G1", "7"}, {"H1", "=G1*2"}});
  // Kept to show later that a formula with no link to the moved block still has the same formula
  // object.
  const uint32_t untouched = static_cast<uint32_t>(CellPtr(ctx(), CellOf("H1"))->objId);
  const SSRange source = Rng("A1..A3");
  SSRange target = Rng("D1");
  ASSERT_EQ(DoPasteCut(ctx(), &source, &target, 0), 1);
  EXPECT_EQ(Formula("D1"), "=D2");
  EXPECT_EQ(Formula("F1"), "=D2");
  // This formula moved with the block, but F1 lies outside it, so the reference stays.
  EXPECT_EQ(Formula("D3"), "=F1");
  EXPECT_EQ(CellOf("A1"), 0u);
  EXPECT_EQ(Shown("F1"), "5");
  EXPECT_EQ(static_cast<uint32_t>(CellPtr(ctx(), CellOf("H1"))->objId), untouched);
}

TEST_F(RefAdjustTest, DeletedRowsCutRangesAndInvalidateLostCells) {
  Enter({{"C1", "=A4"},
         {"C2", "=A8"},
         {"C3", "=SUM(A1..A4)"},
         {"C4", "=SUM(A4..A9)"},
         {"C5", "=SUM(A3..A5)"},
         {"C6", "=SUM(A1..A10)"}});
  // Keep the formulas above the deleted rows.
  SSRange rows = Rng("A3..A5");
  const SSRange keep = Rng("C1..C6");
  // C1..C6 land in E11..E16, and deleting rows 3..5 then lifts them to E8..E13, where they are
  // read.
  SSRange to = Rng("E11");
  ASSERT_EQ(DoPasteCut(ctx(), &keep, &to, 0), 1);
  ASSERT_EQ(DeleteRows(ctx(), &rows), 1);
  EXPECT_EQ(Formula("E8"), "=ERR");
  const uint32_t lost = CellOf("E8");
  ASSERT_NE(lost, 0u);
  EXPECT_EQ(Formula("E9"), "=A5");
  EXPECT_EQ(Formula("E10"), "=SUM(A1..A2)");
  // A4 is deleted, so the range starts at the first row left, the old row 6, now 3; its end goes
  // from 9 to 6.
  EXPECT_EQ(Formula("E11"), "=SUM(A3..A6)");
  EXPECT_EQ(Formula("E12"), "=SUM(ERR)");
  EXPECT_EQ(Formula("E13"), "=SUM(A1..A7)");
  EXPECT_TRUE(ModesClear());
}

TEST_F(RefAdjustTest, APastedFormulaWhoseReferenceLeavesTheGridTurnsInvalid) {
  Enter("B2", "=A1");
  // Sets the copy source by hand. Pasting B2 into A1 shifts =A1 one row up and one column left,
  // past the grid's edge.
  g()->clipState = 1;
  g()->clipRange = Rng("B2");
  const SSRange target = Rng("A1");
  ASSERT_EQ(MultiPaste(ctx(), &target, 0, 0), 1);
  EXPECT_EQ(Formula("A1"), "=ERR");
  EXPECT_EQ(ctx()->moves.refInvalidated, 1);
  EXPECT_EQ(Formula("B2"), "=A1");
  EXPECT_TRUE(ModesClear());
}

}  // namespace
}  // namespace gridwork::testing
