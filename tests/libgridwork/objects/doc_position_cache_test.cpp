// The document-position cache of a view: the first update, a height change
// in one block, the cell at a document position, the block sums and cell
// search against row-by-row sizes, and the object entries' lookup.
#include "views/doc_position_cache.h"

#include <gtest/gtest.h>

#include "../display/layout_fixture.h"
#include "model/sheet_cells.h"
#include "model/view_record.h"
#include "views/view_spans.h"

namespace gridwork {
namespace {

class DocPositionTest : public testing::LayoutTest {
 protected:
  int32_t Word(int i) { return ssDocCache(View())[i]; }
  // The cached total of the row blocks before block b.
  int32_t WordBefore(int b) { return b > 0 ? Word(b - 1) : 0; }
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

// Sums and the cell search read heights in order; they must agree with the
// row-by-row sizes over hidden rows, rows of their own height (some set to
// the default), title rows and a second zoom.
TEST_F(DocPositionTest, BlockSumsAndCellSearchMatchRowByRowSizes) {
  // Title rows lie in no span.
  SetSpans({{0, 1}, {3, 3}, {7, 74}, {76, 80}, {90, 32766}}, {{0, 701}});
  TitleRows({2, 75});
  for (uint16_t row : {1, 7, 8, 71, 72, 73, 95, 143, 144})
    SSSetRowHeight(ctx(), View(), row, static_cast<uint16_t>(row % 3 == 0 ? 12 : 20 + row % 7), 1);
  for (int zoom : {100, 150}) {
    ctx()->docGlobals->zoom = zoom;
    ssInitDocRowHeight(ctx(), View());
    for (int32_t block : {0, 1, 2}) {
      for (int32_t n : {0, 1, 5, 71, 72}) {
        int32_t sum = 0;
        for (int32_t row = block * kDocRowsPerBlock; row < block * kDocRowsPerBlock + n; ++row)
          if (!IsTitleRow(ctx(), row, View())) sum += ssGetSplRowHeight(ctx(), View(), row);
        EXPECT_EQ(recalcRowElementHeight(ctx(), View(), block, n), sum)
            << "zoom " << zoom << " block " << block << " n " << n;
      }
    }
    // Past the titles the search walks every visible row from its block's start.
    const int32_t titles = ssGetTitleRowHeight(ctx(), View());
    int32_t y = WordBefore(1);
    for (int32_t row = kDocRowsPerBlock; row < 3 * kDocRowsPerBlock; ++row) {
      const int32_t h = ssGetSplRowHeight(ctx(), View(), row);
      if (h == 0) continue;
      int32_t found = -1, column = -1;
      double fx = 0, fy = -1;
      ssDocPosToRowCol(ctx(), View(), 0, titles + y + h / 2, &found, &column, &fx, &fy);
      EXPECT_EQ(found, row) << "zoom " << zoom;
      EXPECT_DOUBLE_EQ(fy, static_cast<double>(h / 2) / h);
      y += h;
    }
  }
}

// Passes look entries up in list order, from the entry found last; a lookup
// out of order, after a removal or a rename still finds the right one.
TEST_F(DocPositionTest, EntriesAreFoundInAnyOrder) {
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i)
    ssObjDoAddDocPosToView(ctx(), names[i], View(), nullptr, i, 10 * i, 1, 1);
  for (int i : {3, 0, 2, 2, 1, 3}) {
    SSViewObjPos* e = ssObjGetViewDocPosEntry(ctx(), View(), names[i], 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->x, i);
  }
  EXPECT_EQ(ssObjGetViewDocPosEntry(ctx(), View(), "E", 0), nullptr);
  ssObjRemoveObjFromAllViews(ctx(), "D", 0);  // the entry found last goes
  ssObjRemoveObjFromAllViews(ctx(), "A", 0);
  ASSERT_EQ(View()->objPosCount, 2);
  EXPECT_EQ(ssObjGetViewDocPosEntry(ctx(), View(), "C", 0)->y, 20);
  ssObjChangeNameInAllViews(ctx(), "B", 0, "D");
  EXPECT_EQ(ssObjGetViewDocPosEntry(ctx(), View(), "B", 0), nullptr);
  EXPECT_EQ(ssObjGetViewDocPosEntry(ctx(), View(), "D", 0)->y, 10);
  EXPECT_EQ(ssObjGetViewDocPosEntry(ctx(), View(), "D", 1),
            ssObjGetViewDocPosEntry(ctx(), View(), "D", 0));
  EXPECT_EQ(View()->objPosCount, 2);
}

}  // namespace
}  // namespace gridwork
