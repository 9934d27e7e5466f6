// A range following a move by corners and by sides, and named ranges
// following a deletion or refusing an insertion.
#include "restructure/range_adjust.h"

#include <gtest/gtest.h>

#include <string>

#include "formula/compiler/ref_parse.h"
#include "model/preferences.h"
#include "restructure/insert_delete.h"
#include "restructure_fixture.h"

namespace gridwork::testing {
namespace {

// Tests range adjustment at two levels: MvAdjRange on a bare range with a given source block and
// shift, and named ranges that DeleteCols or InsertRows has to carry along. The bare cases depend
// on the global SSMoveUsingRangeSides, which is set for each case before the call. Names are held
// by id, so they can still be looked up after the operation has changed or undefined them.
SSRange Rows(int32_t first, int32_t last, int16_t column = 0) {
  return SSRange{first, last, column, 0, column, 0};
}

// In these cases result is 0 when the move misses the range, 2 when it carries all of it and 1
// when it catches a part. A 1 does not mean that the range changed: two of the sides cases return
// 1 and keep their rows.
struct AdjustCase {
  const char* what;
  int16_t sides;
  SSRange range, source;
  int dCol;
  int32_t dRow;
  int result;
  SSRange expected;
};

class MvAdjRangeTest : public RestructureTest, public ::testing::WithParamInterface<AdjustCase> {
 protected:
  void TearDown() override {
    // The switch is global, so a value left at 1 would change how later tests adjust ranges.
    SSMoveUsingRangeSides = 0;
    RestructureTest::TearDown();
  }
};

TEST_P(MvAdjRangeTest, FollowsTheMove) {
  const AdjustCase& c = GetParam();
  SSMoveUsingRangeSides = c.sides;
  // MvAdjRange edits the range in place, so it works on a copy of the constant parameter.
  SSRange r = c.range;
  EXPECT_EQ(MvAdjRange(ctx(), &r, &c.source, c.dCol, c.dRow, 0), c.result) << c.what;
  EXPECT_EQ(r.firstRow, c.expected.firstRow) << c.what;
  EXPECT_EQ(r.lastRow, c.expected.lastRow) << c.what;
  EXPECT_EQ(r.firstColumn, c.expected.firstColumn) << c.what;
  EXPECT_EQ(r.lastColumn, c.expected.lastColumn) << c.what;
}

// Worked example: rows 10..20 with source 15..30 moved by 5 keep 10, which is outside the source,
// and take 20 to 25. When row 0 of 0..9 moves to 20, corner mode puts the ends back in order as
// 9..20, while sides mode leaves 0..9.
INSTANTIATE_TEST_SUITE_P(
    Cases, MvAdjRangeTest,
    ::testing::Values(AdjustCase{"corners: second corner moved down", 0, Rows(10, 20), Rows(15, 30),
                                 0, 5, 1, Rows(10, 25)},
                      AdjustCase{"corners: neither corner moved", 0, Rows(10, 20), Rows(12, 14), 0,
                                 5, 0, Rows(10, 20)},
                      AdjustCase{"corners: whole range moved", 0, Rows(10, 20), Rows(0, 40), 0, 5,
                                 2, Rows(15, 25)},
                      AdjustCase{"corners: top past the bottom", 0, Rows(0, 9), Rows(0, 0), 0, 20,
                                 1, Rows(9, 20)},
                      AdjustCase{"sides: top moved further than the height", 1, Rows(0, 9),
                                 Rows(0, 0), 0, 20, 1, Rows(0, 9)},
                      AdjustCase{"sides: diagonal move of the bottom", 1, Rows(10, 20),
                                 Rows(20, 30), 2, 5, 1, Rows(10, 20)},
                      AdjustCase{"sides: bottom moved down", 1, Rows(10, 20), Rows(20, 30), 0, 5, 1,
                                 Rows(10, 25)}));

using NameMovesTest = RestructureTest;

TEST_F(NameMovesTest, DeletedColumnsUndefineCutAndShrinkNames) {
  auto define = [&](const char* name, const char* range) {
    SSRelRange rel{};
    RngToRRng(ctx(), Rng(range), &rel);
    const uint32_t id = NameLookup(ctx(), name);
    RedefName(ctx(), id, &rel);
    return id;
  };
  const uint32_t gone = define("gone", "D1..E5");
  const uint32_t cut = define("cut", "B1..D5");
  const uint32_t wide = define("wide", "A1..H5");
  // Columns 2..4 go. D..E lies wholly inside and becomes undefined, B..D keeps only column 1, and
  // A..H shrinks from 0..7 to 0..4.
  SSRange columns = Rng("C1..E1");
  ASSERT_EQ(DeleteCols(ctx(), &columns), 1);
  EXPECT_NE(NameEntry(ctx(), gone)->flags & nameflag::kUndefined, 0u);
  auto range = [&](uint32_t id) {
    SSRange r{};
    getRngFromNameId(ctx(), id, &r, SSCoord{0, 0, 0});
    return r;
  };
  EXPECT_EQ(range(cut).firstColumn, 1);
  EXPECT_EQ(range(cut).lastColumn, 1);
  EXPECT_EQ(range(wide).firstColumn, 0);
  EXPECT_EQ(range(wide).lastColumn, 4);
  EXPECT_EQ(range(wide).lastRow, 4);
  EXPECT_EQ(NameEntry(ctx(), wide)->flags & nameflag::kPreMoveValid, 0u);
  EXPECT_TRUE(ModesClear());
}

TEST_F(NameMovesTest, AnInsertPushingANameOffTheGridIsRefused) {
  Enter("A1", "5");
  SSRelRange rel{};
  // Row 32766 is the last one counted from 0, so inserting a single row would push the name off
  // the grid.
  RngToRRng(ctx(), SSRange{32766, 32766, 0, 0, 0, 0}, &rel);
  RedefName(ctx(), NameLookup(ctx(), "bottom"), &rel);
  SSRange at = Rng("A1");
  EXPECT_EQ(InsertRows(ctx(), &at, 1), 0);
  EXPECT_EQ(Message(), 20485);
  // The value still in A1 shows that the refusal came without any cell being moved.
  EXPECT_EQ(Shown("A1"), "5");
  EXPECT_TRUE(ModesClear());
}

}  // namespace
}  // namespace gridwork::testing
