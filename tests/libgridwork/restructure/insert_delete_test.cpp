// Insert and delete of rows, columns and sheets: what is refused and with
// which message (every flag clear afterwards), references pushed off the
// grid, and the copy source kept on its cells.
#include "restructure/insert_delete.h"

#include <gtest/gtest.h>

#include "formula/typed_input.h"
#include "model/view_record.h"
#include "restructure_fixture.h"
#include "state/macro_state.h"
#include "views/view_spans.h"

namespace gridwork::testing {
namespace {

using InsertDeleteTest = RestructureTest;

TEST_F(InsertDeleteTest, RowsPushedOffTheGridInvalidateTheirReferences) {
  // A range reference: a single-cell one would hold a cell down there.
  Enter({{"A1", "1"}, {"B1", "=SUM(A32765..A32766)"}});
  SSRange at{0, 0, 0, 0, 0, 0};
  ASSERT_EQ(InsertRows(ctx(), &at, 3), 1);
  EXPECT_EQ(Message(), 20689);
  EXPECT_EQ(Formula("B4"), "=SUM(ERR)");
  EXPECT_EQ(Shown("A4"), "1");
  EXPECT_EQ(CellOf("A1"), 0u);
  EXPECT_TRUE(ModesClear());
}

TEST_F(InsertDeleteTest, RefusalsSayWhyAndLeaveEveryFlagClear) {
  Enter({{"A1", "1"}});
  PutNumber(0, 32766, 0, 9);
  SSRange at{5, 5, 0, 0, 0, 0};
  EXPECT_EQ(InsertRows(ctx(), &at, 1), 0);
  EXPECT_EQ(Message(), 20485);
  EXPECT_TRUE(ModesClear());

  SSRange all{0, 32766, 0, 0, 0, 0};
  EXPECT_EQ(DeleteRows(ctx(), &all), 0);
  EXPECT_EQ(Message(), 27700);
  EXPECT_EQ(MessageText(), "Cannot delete all rows");
  EXPECT_TRUE(ModesClear());

  SSView* v = ssWindowViewPtr(ctx());
  ASSERT_NE(v, nullptr);
  v->titleRowCount = 1;
  v->titleRows[0] = 2;
  SSRange title{1, 3, 0, 0, 0, 0};
  EXPECT_EQ(DeleteRows(ctx(), &title), 0);
  EXPECT_EQ(Message(), 27712);
  v->titleRowCount = 0;
  EXPECT_TRUE(ModesClear());

  mkplate(ctx(), 1);
  ASSERT_GE(g()->sheetCount, 2);
  while (g()->sheetCount > 2) {
    SSRange last{0, 0,
                 0, static_cast<int16_t>(g()->sheetCount - 1),
                 0, static_cast<int16_t>(g()->sheetCount - 1)};
    ASSERT_EQ(DeleteSheets(ctx(), &last), 1);
  }
  SSRange beyond{0, 0, 0, 2, 0, 3};
  EXPECT_EQ(DeleteSheets(ctx(), &beyond), 0);
  EXPECT_EQ(Message(), 1);
  EXPECT_EQ(MessageText(), "Delete range extends beyond last sheet");
  SSRange both{0, 0, 0, 0, 0, 1};
  EXPECT_EQ(DeleteSheets(ctx(), &both), 0);
  EXPECT_EQ(MessageText(), "Cannot delete all sheets");
  EXPECT_TRUE(ModesClear());
  EXPECT_EQ(Shown("A1"), "1");
}

// Nothing lies beyond rows or columns that reach the grid's far edge: they
// are deleted all the same, and a row or sheet inserted there (as the undo
// of such a deletion inserts them) pushes off only what references it.
TEST_F(InsertDeleteTest, TheLastRowsColumnsAndSheetsCanBeDeletedAndInsertedAgain) {
  Enter({{"A32764", "4"},
         {"A32765", "5"},
         {"A32767", "7"},
         {"B1", "=A32767"},
         {"B2", "=SUM(A1..A32767)"},
         {"B3", "=A32764"}});
  SSRange rows{32764, 32766, 0, 0, 0, 0};
  ASSERT_EQ(DeleteRows(ctx(), &rows), 1);
  EXPECT_EQ(Message(), 0);
  EXPECT_EQ(CellOf("A32765"), 0u);
  EXPECT_EQ(CellOf("A32767"), 0u);
  EXPECT_EQ(Formula("B1"), "=ERR");
  EXPECT_EQ(Formula("B2"), "=SUM(A1..A32764)");
  EXPECT_EQ(Shown("B2"), "4");
  EXPECT_EQ(Formula("B3"), "=A32764");
  EXPECT_TRUE(ModesClear());

  Enter({{"ZX1", "2"}, {"ZZ1", "9"}, {"A5", "=ZZ1"}, {"A6", "=SUM(ZX1..ZZ1)"}});
  SSRange cols = Rng("ZY1..ZZ1");
  ASSERT_EQ(DeleteCols(ctx(), &cols), 1);
  EXPECT_EQ(Message(), 0);
  EXPECT_EQ(CellOf("ZZ1"), 0u);
  EXPECT_EQ(Formula("A5"), "=ERR");
  EXPECT_EQ(Formula("A6"), "=SUM(ZX1..ZX1)");
  EXPECT_EQ(Shown("A6"), "2");
  EXPECT_TRUE(ModesClear());

  // A range reference: a single-cell one would hold a cell down there.
  Enter({{"C1", "=SUM(A32766..A32767)"}});
  SSRange at{32766, 32766, 0, 0, 0, 0};
  ASSERT_EQ(InsertRows(ctx(), &at, 1), 1) << Message();
  EXPECT_EQ(Message(), 20689) << "the reference was pushed off";
  EXPECT_EQ(Formula("C1"), "=SUM(ERR)");
  EXPECT_EQ(Formula("B3"), "=A32764");
  EXPECT_TRUE(ModesClear());

  mkplate(ctx(), 255);
  ASSERT_EQ(g()->sheetCount, 256);
  SSRange last{0, 0, 0, 255, 0, 255};
  ASSERT_EQ(DeleteSheets(ctx(), &last), 1);
  EXPECT_EQ(g()->sheetCount, 255);
  SSRange after{0, 0, 0, 255, 0, 255};
  ASSERT_EQ(InsertSheets(ctx(), &after, 1), 1);
  EXPECT_EQ(g()->sheetCount, 256);
  EXPECT_EQ(Message(), 0);
  EXPECT_TRUE(ModesClear());
}

TEST_F(InsertDeleteTest, DeletedRowsShrinkMoveOrDropTheCopySource) {
  struct Case {
    SSRange rows;
    int32_t first, last;
    int mode;
  };
  const Case cases[] = {
      {{3, 5, 0, 0, 0, 0}, 2, 6, 1},    // rows 4..6 inside source rows 3..10 (from 1)
      {{0, 3, 0, 0, 0, 0}, 0, 5, 1},    // the start deleted: the rest moves up
      {{2, 9, 0, 0, 0, 0}, 0, 0, 0},    // the whole source deleted
      {{15, 16, 0, 0, 0, 0}, 2, 9, 1},  // below it: untouched
  };
  for (const Case& c : cases) {
    g()->clipState = 1;
    g()->clipRange = SSRange{2, 9, 0, 0, 1, 0};
    SSRange rows = c.rows;
    ASSERT_EQ(DeleteRows(ctx(), &rows), 1);
    EXPECT_EQ(g()->clipState, c.mode) << c.rows.firstRow;
    if (c.mode != 0) {
      EXPECT_EQ(g()->clipRange.firstRow, c.first) << c.rows.firstRow;
      EXPECT_EQ(g()->clipRange.lastRow, c.last) << c.rows.firstRow;
    }
  }
}

TEST_F(InsertDeleteTest, SheetsInsertedAndDeletedCarryTheirCellsAndReferences) {
  mkplate(ctx(), 2);
  Enter({{"B:A1", "4"}, {"A:A1", "=B:A1*2"}});
  SSRange at{0, 0, 0, 1, 0, 1};
  ASSERT_EQ(InsertSheets(ctx(), &at, 1), 1);
  EXPECT_EQ(Formula("A:A1"), "=C:A1*2");
  EXPECT_EQ(Shown("A:A1"), "8");
  SSRange inserted{0, 0, 0, 1, 0, 1};
  ASSERT_EQ(DeleteSheets(ctx(), &inserted), 1);
  EXPECT_EQ(Formula("A:A1"), "=B:A1*2");
  EXPECT_EQ(Shown("B:A1"), "4");
  EXPECT_TRUE(ModesClear());
}

TEST_F(InsertDeleteTest, ColumnsInsertedAndDeletedMoveCellsAndReferences) {
  Enter({{"C1", "3"}, {"A1", "=C1+1"}});
  SSRange at = Rng("B1");
  ASSERT_EQ(InsertCols(ctx(), &at, 2), 1);
  EXPECT_EQ(Formula("A1"), "=E1+1");
  EXPECT_EQ(Shown("A1"), "4");
  SSRange cols = Rng("B1..C1");
  ASSERT_EQ(DeleteCols(ctx(), &cols), 1);
  EXPECT_EQ(Formula("A1"), "=C1+1");
  EXPECT_EQ(Shown("C1"), "3");
}

TEST_F(InsertDeleteTest, ASheetDeletionSplittingAnArraySaysSheets) {
  mkplate(ctx(), 2);
  ctx()->arrayFormulas.entryRange = Rng("A:C1..B:C2");
  ctx()->macro.docFlags |= docflag::kArrayEntry;
  ctx()->curWin->currentCell = Addr("A:C1");
  LoadCell(ctx(), "=A1..A2*2");
  ctx()->macro.docFlags &= ~docflag::kArrayEntry;
  SSRange sheet{0, 0, 0, 1, 0, 1};
  EXPECT_EQ(DeleteSheets(ctx(), &sheet), 0);
  EXPECT_EQ(Message(), 27700);
  EXPECT_EQ(MessageText().find("sheets to delete contain output from formula in cell"), 2u)
      << MessageText();
  EXPECT_TRUE(ModesClear());
}

}  // namespace
}  // namespace gridwork::testing
