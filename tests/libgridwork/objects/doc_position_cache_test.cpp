// The document-position cache of a view: the first update, a height change
// in one block, and the cell at a document position.
#include "objects/doc_position_cache.h"

#include <gtest/gtest.h>

#include "../display/layout_fixture.h"
#include "model/sheet_cells.h"

namespace gridwork {
namespace {

class DocPositionTest : public testing::LayoutTest {
 protected:
  int32_t Word(int i) { return ssDocCache(View())[i]; }
};

TEST_F(DocPositionTest, FirstUpdateSumsEveryVisibleRow) {
  ASSERT_NE(ssDocCache(View()), nullptr);
  EXPECT_TRUE(ssDocRowDamaged(ctx(), View(), 0));
  ssUpdateRowColDocPosition(ctx(), View());
  EXPECT_FALSE(ssDocRowDamaged(ctx(), View(), 0));
  EXPECT_EQ(Word(461), 32767 * 18);
  EXPECT_EQ(Word(456), Word(461));
  EXPECT_EQ(Word(kDocRowBlocks + 49), 702 * 83);
}

TEST_F(DocPositionTest, AHeightChangeShiftsOnlyLaterBlocks) {
  ssUpdateRowColDocPosition(ctx(), View());
  int32_t before[kDocRowBlocks];
  for (int i = 0; i < kDocRowBlocks; ++i) before[i] = Word(i);
  const int32_t row = 10 * kDocRowsPerBlock + 5;  // in block 10
  SSSetRowHeight(ctx(), View(), static_cast<uint16_t>(row), 24, 1);
  SSRange r{row, row, 0, 0, 0, 0};
  ssTouchDocPositionFlags(ctx(), View(), &r);
  ssUpdateRowColDocPosition(ctx(), View());
  const int32_t delta = Word(10) - before[10];
  EXPECT_EQ(delta, (30 + 3) - 18);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Word(i), before[i]) << i;
  for (int i = 11; i < kDocRowBlocks; ++i) EXPECT_EQ(Word(i) - before[i], delta) << i;
}

TEST_F(DocPositionTest, ABoundaryBelongsToTheSecondCell) {
  ssUpdateRowColDocPosition(ctx(), View());
  int32_t row = -1, column = -1;
  double fx = 1, fy = 1;
  ssDocPosToRowCol(ctx(), View(), 0, 10 * 18, &row, &column, &fx, &fy);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(fy, 0.0);
  ssDocPosToRowCol(ctx(), View(), 83 + 40, 10 * 18 + 9, &row, &column, &fx, &fy);
  EXPECT_EQ(column, 1);
  EXPECT_DOUBLE_EQ(fx, 40.0 / 83);
  EXPECT_DOUBLE_EQ(fy, 0.5);
  EXPECT_EQ(ssConvertRowToLoc(ctx(), View(), 10), 10 * 18);
  // A whole-column range starts at row 0 in the caller's record too.
  SSRange whole{-1, 32766, 3, 0, 3, 0};
  ssTouchDocPositionFlags(ctx(), View(), &whole);
  EXPECT_EQ(whole.firstRow, 0);
}

}  // namespace
}  // namespace gridwork
