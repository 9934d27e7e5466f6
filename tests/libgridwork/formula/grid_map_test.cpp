// Grid maps: sizes by the sheet's cell count, the blocks a range occupies
// (residue classes that wrap), and one record per distinct range.
#include <algorithm>

#include "grid_fixture.h"

namespace gridwork::testing {
namespace {

class GridMapTest : public GridTest {
 protected:
  // The records listed in block (row, column) of sheet 0.
  std::vector<SSGridRangeRec*> Block(int row, int column) {
    std::vector<SSGridRangeRec*> out;
    const SSGridBlock* b = ssGetGridCellList(ctx(), 0, row, column);
    for (int i = 0; i < GridBlockCount(b); ++i) out.push_back(GridBlockEntry(b, i));
    return out;
  }
  // Block rows of block column 0 that list the record (once per entry).
  std::vector<int> BlockRows(SSGridRangeRec* rec) {
    std::vector<int> rows;
    for (int r = 0; r < Sheet().gridMapHeight; ++r)
      for (SSGridRangeRec* e : Block(r, 0))
        if (e == rec) rows.push_back(r);
    return rows;
  }
  static std::vector<int> Span(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
  }
};

TEST_F(GridMapTest, SizeBandsOfTheCellCount) {
  struct Case {
    int32_t cells;
    int rows, columns;
  } cases[] = {{0, 100, 16}, {999, 100, 16}, {1000, 200, 32}, {9999, 200, 32}, {10000, 400, 40}};
  for (const Case& c : cases) {
    Sheet().cellCount = c.cells;
    EXPECT_EQ(ssGetNumGridMapRows(ctx(), &Sheet()), c.rows) << c.cells;
    EXPECT_EQ(ssGetNumGridMapCols(ctx(), &Sheet()), c.columns) << c.cells;
  }
}

TEST_F(GridMapTest, MapIsSizedWhenMadeAndKeepsItsSize) {
  EXPECT_EQ(ssGetGridCellList(ctx(), 0, 0, 0), nullptr);  // no map yet
  const int32_t cells = Sheet().cellCount;
  Sheet().cellCount = 1000;
  const SSRange a = Rng(0, 0, 0, 0);
  ssAddRngToGrid(ctx(), &a);
  EXPECT_EQ(Sheet().gridMapHeight, 200);
  EXPECT_EQ(Sheet().gridMapWidth, 32);
  Sheet().cellCount = 10000;
  const SSRange b = Rng(1, 1, 1, 1);
  ssAddRngToGrid(ctx(), &b);
  EXPECT_EQ(Sheet().gridMapHeight, 200);
  SSFreePlateGridMap(ctx());
  EXPECT_EQ(Sheet().gridMap, nullptr);
  Sheet().cellCount = cells;
}

TEST_F(GridMapTest, RangesOccupyResidueClassesOfBlockRows) {
  ASSERT_LT(Sheet().cellCount, 1000);  // a 100 x 16 map
  const SSRange wrap = Rng(0, 95, 0, 104), all = Rng(0, 0, 0, 150), inside = Rng(0, 3, 0, 7);
  SSGridRangeRec* w = ssAddRngToGrid(ctx(), &wrap);
  SSGridRangeRec* a = ssAddRngToGrid(ctx(), &all);
  SSGridRangeRec* in = ssAddRngToGrid(ctx(), &inside);
  std::vector<int> expected = Span(0, 4);
  for (int r : Span(95, 99)) expected.push_back(r);
  EXPECT_EQ(BlockRows(w), expected);
  EXPECT_EQ(BlockRows(a), Span(0, 99));
  EXPECT_EQ(BlockRows(in), Span(3, 7));
  // Columns wrap the same way: 14..17 on 16 block columns is 14, 15, 0, 1.
  const SSRange cols = Rng(14, 0, 17, 0);
  SSGridRangeRec* c = ssAddRngToGrid(ctx(), &cols);
  for (int col = 0; col < 16; ++col) {
    const std::vector<SSGridRangeRec*> b = Block(0, col);
    const bool listed = std::find(b.begin(), b.end(), c) != b.end();
    EXPECT_EQ(listed, col <= 1 || col >= 14) << col;
  }
  // A cell at row 195 reads block row 95.
  EXPECT_EQ(ssGetGridCellList(ctx(), 0, 195, 16), ssGetGridCellList(ctx(), 0, 95, 0));
}

TEST_F(GridMapTest, OneRangeOneRecordOneSetOfEntries) {
  const SSRange r = Rng(2, 10, 3, 12);
  SSGridRangeRec* first = ssAddRngToGrid(ctx(), &r);
  SSGridRangeRec* again = ssAddRngToGrid(ctx(), &r);
  EXPECT_EQ(first, again);
  EXPECT_EQ(Hash().rangeRecords, 1);
  EXPECT_EQ(GridBlockCount(ssGetGridCellList(ctx(), 0, 10, 2)), 1);
  int made = -1;
  EXPECT_EQ(ssGetAddRngToRngBlocks(ctx(), &r, 0, &made), first);
  EXPECT_EQ(made, 0);
  const SSRange other = Rng(2, 10, 3, 13);
  EXPECT_EQ(ssGetAddRngToRngBlocks(ctx(), &other, 0, &made), nullptr);
}

TEST_F(GridMapTest, SuspendedUpdatesAndSheetsOutsideTheDocumentEnterNoBlocks) {
  SetFlag(ctx(), ctxflag::kGridSuspended);
  const SSRange r = Rng(0, 0, 0, 0);
  ASSERT_NE(ssAddRngToGrid(ctx(), &r), nullptr);
  EXPECT_EQ(Sheet().gridMap, nullptr);
  SetFlag(ctx(), ctxflag::kGridSuspended, false);
  const SSRange beyond = Rng(0, 0, 0, 0, g()->sheetCount, g()->sheetCount);
  ssAddRngToGrid(ctx(), &beyond);
  EXPECT_EQ(Sheet().gridMap, nullptr);
  EXPECT_EQ(Hash().rangeRecords, 2);
  // The rebuild after the suspension enters the live record.
  ssAddRngBackPtr(ctx(), 77, &r);
  ssRmvRngBackPtr(ctx(), 77, &beyond);  // counts the other as empty
  SSReBuildRngBlocks(ctx());
  EXPECT_EQ(GridBlockCount(ssGetGridCellList(ctx(), 0, 0, 0)), 1);
  EXPECT_EQ(Hash().rangeRecords, 1);
}

}  // namespace
}  // namespace gridwork::testing
