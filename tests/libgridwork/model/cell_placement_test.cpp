// Placing cells read from a file.
#include <gtest/gtest.h>

#include "model/cell_placement.h"
#include "model/row_table.h"
#include "model/zarray.h"
#include "sheet_fixture.h"

namespace gridwork::testing {
namespace {

using CellPlacementTest = SheetTest;

TEST_F(CellPlacementTest, AddressesOutsideTheGridAreRejected) {
  const uint32_t before = objNumObjs(ctx());
  for (SSCoord a :
       {SSCoord{0, 702, 0}, SSCoord{32767, 0, 0}, SSCoord{0, 0, 260}, SSCoord{-1, 0, 0}}) {
    ctx()->loadErrorCell = 0;
    EXPECT_EQ(AsciiLoadPutCell(ctx(), &a, 200, 0, 0, 1.0, 0), 0u);
    EXPECT_EQ(ctx()->loadErrorCell, -1);
  }
  EXPECT_EQ(objNumObjs(ctx()), before);
  EXPECT_EQ(g()->cellPlaced, 0);
}

TEST_F(CellPlacementTest, TwoCellsOnOneRowShareTheColumnTable) {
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
  EXPECT_EQ(Refs(sid), 1);
  EXPECT_EQ(g()->sheetCount, 2);

  const uint32_t result = mkshared(ctx(), "result");
  const uint32_t formula = shareform(ctx(), LiteralFormula(mkshared(ctx(), "lit")));
  SSCoord b{1, 0, 0};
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

}  // namespace
}  // namespace gridwork::testing
