// Placing cells read from a file.
#include <gtest/gtest.h>

#include <utility>

#include "model/cell_placement.h"
#include "model/row_table.h"
#include "model/zarray.h"
#include "sheet_fixture.h"

namespace gridwork::testing {
namespace {

using CellPlacementTest = SheetTest;

TEST_F(CellPlacementTest, AddressesOutsideTheGridAreRejected) {
  const uint32_t before = objNumObjs(ctx());
  // SSCoord lists row, column and sheet in that order. Column 702, row 32767 and sheet 260 each
  // lie just past their limit.
  for (SSCoord a :
       {SSCoord{0, 702, 0}, SSCoord{32767, 0, 0}, SSCoord{0, 0, 260}, SSCoord{-1, 0, 0}}) {
    // The error field is reset for every address, so that a -1 left by the previous one cannot
    // pass for a new refusal.
    ctx()->loadErrorCell = 0;
    EXPECT_EQ(AsciiLoadPutCell(ctx(), &a, 200, 0, 0, 1.0, 0), 0u);
    EXPECT_EQ(ctx()->loadErrorCell, -1);
  }
  EXPECT_EQ(objNumObjs(ctx()), before);
  EXPECT_EQ(g()->cellPlaced, 0);
}

TEST_F(CellPlacementTest, TwoCellsOnOneRowShareTheColumnTable) {
  // The cell at column 9 goes in first, so the table already reaches past column 3. The second put
  // must fill a slot in the same table, and the last column stays 9.
  SSCoord a{4, 9, 0}, b{4, 3, 0};
  const uint32_t first = AsciiLoadPutCell(ctx(), &a, 200, 0, 0, 1.5, 0);
  const uint32_t columns = ssGetRowTable(ctx(), 0, 4);
  const uint32_t second = AsciiLoadPutCell(ctx(), &b, 200, 0, 0, 2.5, 0);
  EXPECT_EQ(ssGetRowTable(ctx(), 0, 4), columns);
  EXPECT_EQ(GetCell(ctx(), 9, 4, 0), first);
  EXPECT_EQ(GetCell(ctx(), 3, 4, 0), second);
  EXPECT_EQ(g()->sheets[0].lastColumn, 9);
  EXPECT_EQ(g()->lastRow, 4);
  EXPECT_EQ(g()->sheets[0].cellCount, 2);
  EXPECT_TRUE(Cell(first)->flags & cellflag::kTagged);
  EXPECT_TRUE(Cell(first)->flags & cellflag::kInlineDependent);
  EXPECT_EQ(g()->cellPlaced, 1);
}

TEST_F(CellPlacementTest, ContentTakesItsReferences) {
  const uint32_t sid = mkshared(ctx(), "loaded");
  SSCoord a{0, 0, 1};
  const uint32_t id = AsciiLoadPutCell(ctx(), &a, 201, 0, static_cast<int32_t>(sid), 0.0, 0);
  EXPECT_EQ(Cell(id)->objId, static_cast<int32_t>(sid));
  // mkshared hands out a string without a holder, and placing the cell takes the first reference.
  EXPECT_EQ(Refs(sid), 1);
  EXPECT_EQ(g()->sheetCount, 2);

  const uint32_t result = mkshared(ctx(), "result");
  const uint32_t formula = shareform(ctx(), LiteralFormula(mkshared(ctx(), "lit")));
  SSCoord b{1, 0, 0};
  // For kind 101 the numeric value carries the id of the result string, which gains a reference
  // just as the formula does. The last argument of 1 asks for a recalculation: the cell becomes
  // obsolete and the context is flagged.
  const uint32_t f = AsciiLoadPutCell(ctx(), &b, 101, 0, static_cast<int32_t>(formula),
                                      static_cast<double>(result), 1);
  EXPECT_EQ(Refs(result), 1);
  EXPECT_EQ(FormulaObj(ctx(), formula)->refCount, 1);
  EXPECT_TRUE(Cell(f)->flags & cellflag::kObsolete);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kLoadNeedsRecalc));
  SSCoord c{2, 0, 0};
  const uint32_t n = AsciiLoadPutCell(ctx(), &c, 100, 0, static_cast<int32_t>(formula), 0.0, 1);
  EXPECT_TRUE(Cell(n)->flags & cellflag::kRepaintAfterCalc);
}

// A row read after a row like it is filled without resizing its table, yet
// every table reads with its exact count and size; a row wider than the one
// above still grows, and a lone cell far right is placed.
TEST_F(CellPlacementTest, RowsLikeTheOneAboveAreFilledWithoutAResize) {
  const auto place = [&](int row, int column) {
    SSCoord at{row, static_cast<int16_t>(column), 0};
    return AsciiLoadPutCell(ctx(), &at, 200, 0, 0, row * 100.0 + column, 0);
  };
  for (int column = 0; column < 12; ++column) ASSERT_NE(place(0, column), 0u);
  ASSERT_NE(place(1, 0), 0u);
  const uint32_t second = ssGetRowTable(ctx(), 0, 1);
  // The address and size of the block are noted after the first cell of row 1. The twelve columns
  // of row 0 have set the room by then, so the next eleven puts must leave both as they are.
  const void* block = ObjPtr(ctx(), second);
  const size_t room = TaskBlockSize(block);
  for (int column = 1; column < 12; ++column) {
    ASSERT_NE(place(1, column), 0u);
    ASSERT_EQ(ObjPtr(ctx(), second), block) << "moved at column " << column;
    ASSERT_EQ(TaskBlockSize(block), room) << "resized at column " << column;
  }
  // Row 2 needs 40 columns where the row above had 12, so its table has to grow. Row 3 stops after
  // 3, and its spare room must not show in the counts. Row 4 is left empty.
  for (int row = 2; row < 4; ++row)
    for (int column = 0; column < (row == 2 ? 40 : 3); ++column) ASSERT_NE(place(row, column), 0u);
  ASSERT_NE(place(5, 700), 0u);
  for (auto [row, count] : {std::pair{0, 12}, {1, 12}, {2, 40}, {3, 3}, {4, 0}, {5, 701}}) {
    const uint32_t columns = ssGetRowTable(ctx(), 0, row);
    if (count == 0) {
      EXPECT_EQ(columns, 0u);
      continue;
    }
    EXPECT_EQ(zSizeArray(ctx(), columns), count) << row;
    // The object size follows the count and not the room kept in reserve: 12 columns give 12 * 4 +
    // 24 = 72 bytes. Reading at the index equal to the count gives 0.
    EXPECT_EQ(getObjSize(ctx(), columns), count * 4 + 24) << row;
    EXPECT_EQ(zReadArray(ctx(), columns, nullptr, count, nullptr), 0) << row;
  }
  // The row table covers rows 0 to 5, with a zero entry for the skipped row 4.
  EXPECT_EQ(zSizeArray(ctx(), RowTableOf(g(), 0)), 6);
  for (int row : {0, 1, 2, 3})
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(Cell(GetCell(ctx(), column, row, 0))->value, row * 100.0 + column);
  // The value encodes the address: row 5, column 700 gives 5 * 100 + 700 = 1200.
  EXPECT_EQ(Cell(GetCell(ctx(), 700, 5, 0))->value, 1200.0);
  EXPECT_EQ(GetCell(ctx(), 699, 5, 0), 0u);
}

}  // namespace
}  // namespace gridwork::testing
