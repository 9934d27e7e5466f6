// The aggregate and statistical list functions, run through CallBuiltin with
// their arguments on the calculation stack.
#include <cmath>

#include "formula/compiler/compiler.h"
#include "frame_harness.h"

namespace gridwork::testing {
namespace {

constexpr int kSum = 49, kCount = 50, kCountA = 51, kAvg = 52, kMin = 53, kMax = 54, kVar = 55,
              kStd = 56, kVars = 57, kStds = 58, kMedian = 59, kProduct = 143, kSumProduct = 144,
              kFact = 145;

class AggregatesTest : public FrameTest {
 protected:
  // A1 = 1, A2 = "x", A3 empty; B1:B3 = 2, 4, 6; C1 = ERROR state, C2 = NA.
  void SetUp() override {
    FrameTest::SetUp();
    PutNumber(0, 0, 0, 1.0);
    PutText(0, 1, 0, "x");
    for (int r = 0; r < 3; ++r) PutNumber(1, r, 0, 2.0 * (r + 1));
    Cell(PutNumber(2, 0, 0, 0.0))->kind = 104;
    Cell(PutNumber(2, 1, 0, 0.0))->kind = 105;
  }
};

TEST_F(AggregatesTest, SumAddsOnlyTheNumbers) {
  EXPECT_EQ(Value(kSum, {Range(0, 0, 0, 2), Num(2)}), 3.0);
  EXPECT_EQ(Value(kSum, {Text("5"), Num(1)}), 1.0);  // a text argument is passed over
  EXPECT_EQ(Value(kSum, {Range(1, 0, 1, 2), Array(MakeArray({10, 20}))}), 42.0);
  MoxData withText = Own(WqAddStrToArray(WqAddDblToArray(WqMakeArray(0), 0, 1), 1, "t"));
  EXPECT_EQ(Value(kSum, {Array(withText)}), sSPLERROR);  // status 14
}

TEST_F(AggregatesTest, CountReportsTheFirstStateAndItsCell) {
  EXPECT_EQ(Value(kCount, {Range(0, 0, 1, 2)}), 4.0);
  ClearFirstError();
  EXPECT_EQ(Value(kCount, {Range(1, 0, 2, 2)}), sSPLPEND);
  EXPECT_EQ(FirstError().code, 7);
  EXPECT_EQ(FirstError().builtinRow, kCount);
  EXPECT_EQ(FirstError().column, 2);
  EXPECT_EQ(FirstError().row, 0);
  EXPECT_EQ(Value(kCount, {Range(2, 1, 2, 1)}), sSPLNA);
  EXPECT_EQ(Value(kCountA, {Range(0, 0, 1, 2), Text("t")}), 6.0);
}

TEST_F(AggregatesTest, EmptyCallsAndEmptyListsFollowEachFunction) {
  for (int row :
       {kSum, kCount, kCountA, kAvg, kMin, kMax, kVar, kStd, kVars, kStds, kMedian, kProduct})
    EXPECT_EQ(Value(row, {}), sSPLARGS) << "row " << row;
  const FrameArg texts = Range(0, 1, 0, 2);  // "x" and an empty cell
  EXPECT_EQ(Value(kAvg, {texts}), sSPLDIV0);
  EXPECT_EQ(Value(kMin, {texts}), 0.0);
  EXPECT_EQ(Value(kMax, {texts}), 0.0);
  EXPECT_EQ(Value(kMedian, {texts}), sSPLARGS);
  EXPECT_EQ(Value(kProduct, {texts}), 0.0);
}

TEST_F(AggregatesTest, MinAndMaxAreNotCappedAtTheSinglePrecisionLimit) {
  EXPECT_EQ(Value(kMin, {Num(1e39)}), 1e39);
  EXPECT_EQ(Value(kMax, {Num(-1e39)}), -1e39);
  EXPECT_EQ(Value(kMin, {Range(1, 0, 1, 2), Num(3)}), 2.0);
  EXPECT_EQ(Value(kMax, {Range(1, 0, 1, 2), Num(3)}), 6.0);
}

TEST_F(AggregatesTest, MedianSortsAndAveragesTheMiddle) {
  EXPECT_EQ(Value(kMedian, {Num(3), Num(1), Num(2)}), 2.0);
  EXPECT_EQ(Value(kMedian, {Num(4), Num(1), Num(3), Num(2)}), 2.5);
  EXPECT_EQ(Value(kMedian, {Num(7)}), 7.0);
  MoxData many = WqMakeArray(0);
  for (int i = 0; i < 5001; ++i) many = WqAddDblToArray(many, i, i);
  EXPECT_EQ(Value(kMedian, {Array(Own(many))}), sSPLNUM);
  WqTruncArray(many, 5000);
  EXPECT_EQ(Value(kMedian, {Array(many)}), 2499.5);
}

TEST_F(AggregatesTest, VarianceAndDeviation) {
  EXPECT_EQ(Value(kVar, {Num(5)}), 0.0);
  EXPECT_EQ(Value(kVars, {Num(5)}), sSPLDIV0);
  EXPECT_EQ(Value(kStds, {Num(5)}), sSPLDIV0);
  EXPECT_DOUBLE_EQ(Value(kVar, {Range(1, 0, 1, 2)}), 8.0 / 3.0);
  EXPECT_DOUBLE_EQ(Value(kVars, {Range(1, 0, 1, 2)}), 4.0);
  EXPECT_DOUBLE_EQ(Value(kStd, {Range(1, 0, 1, 2)}), std::sqrt(8.0 / 3.0));
  EXPECT_DOUBLE_EQ(Value(kStds, {Range(1, 0, 1, 2)}), 2.0);
  // Large values close together keep their small variance (no cancellation).
  EXPECT_NEAR(Value(kVar, {Num(1e10), Num(1e10), Num(1e10 + 1)}), 2.0 / 9.0, 1e-6);
  EXPECT_EQ(Value(kVar, {Num(1), Range(2, 1, 2, 1)}), sSPLNA);
}

TEST_F(AggregatesTest, ProductReportsEveryStateAsAnError) {
  EXPECT_EQ(Value(kProduct, {Range(1, 0, 1, 2), Num(0.5)}), 24.0);
  EXPECT_EQ(Value(kProduct, {Text("a"), Text("b")}), 0.0);
  EXPECT_EQ(Value(kProduct, {Range(2, 1, 2, 1)}), sSPLERROR);
}

TEST_F(AggregatesTest, SumProductOverRangesAndArraysOfOneShape) {
  // D1:D3 = 1, "t", 3.
  PutNumber(3, 0, 0, 1.0);
  PutText(3, 1, 0, "t");
  PutNumber(3, 2, 0, 3.0);
  EXPECT_EQ(Value(kSumProduct, {Range(1, 0, 1, 2), Range(3, 0, 3, 2)}), 2.0 + 18.0);
  EXPECT_EQ(Value(kSumProduct, {Range(1, 0, 1, 2), Array(MakeRows({{1}, {2}, {3}}))}), 28.0);
  EXPECT_EQ(Value(kSumProduct, {Array(MakeArray({1, 2, 3})), Array(MakeArray({4, 5, 6}))}), 32.0);
  EXPECT_EQ(Value(kSumProduct, {Range(1, 0, 1, 2), Range(1, 0, 1, 1)}), sSPLERROR);
  EXPECT_EQ(Value(kSumProduct, {Range(1, 0, 1, 2), Num(2)}), sSPLERROR);
  EXPECT_EQ(Value(kSumProduct, {Range(2, 1, 2, 1), Range(1, 0, 1, 0)}), sSPLNA);
  EXPECT_EQ(Value(kSumProduct, {}), sSPLERROR);
}

TEST_F(AggregatesTest, Factorial) {
  EXPECT_EQ(Value(kFact, {Num(5.9)}), 120.0);
  EXPECT_EQ(Value(kFact, {Num(0.5)}), 1.0);
  EXPECT_EQ(Value(kFact, {Num(170)}), sSPLMATHERR);
  EXPECT_EQ(Value(kFact, {Num(-1)}), sSPLERROR);
  EXPECT_EQ(Value(kFact, {Num(3), Num(4)}), sSPLARGS);
}

// B5 holds =SUM(B1..B2) and is still obsolete (automatic mode leaves it to
// the background) when the SUM over B1..B5 reads it: the walk computes it.
TEST_F(AggregatesTest, SumComputesAnObsoleteFormulaCellInItsRange) {
  g()->calcMode = 1;
  char text[] = "=SUM(B1..B2)";
  int32_t msg = 0;
  int16_t pos = 0;
  const uint32_t f = GetExp(ctx(), text, 1, 4, 0, &msg, &pos);
  ASSERT_NE(f, 0u) << "message " << msg;
  const SSCoord b5{4, 1, 0};
  const uint32_t id = PutCell(ctx(), kPutCheckLimit, &b5, 100, 0.0, static_cast<int32_t>(f), 0, 1);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(Cell(id)->flags & cellflag::kObsolete);
  EXPECT_EQ(Value(kSum, {Range(1, 0, 1, 4)}), 2.0 + 4.0 + 6.0 + 6.0);
  EXPECT_FALSE(Cell(id)->flags & cellflag::kObsolete);
  EXPECT_EQ(Cell(id)->kind, 100);
  EXPECT_EQ(Cell(id)->value, 6.0);
}

// Ranges are read row by row, column by column within a row, whatever their
// shape and however their cells come (in runs, or one by one where a cell
// needs the full fetch): the order shows in a sum that loses digits.
TEST_F(AggregatesTest, RangesAreAddedRowByRowColumnByColumn) {
  PutNumber(3, 0, 0, 1e16);
  PutNumber(4, 0, 0, 1.0);
  PutNumber(3, 1, 0, -1e16);
  PutNumber(4, 1, 0, 1.0);
  EXPECT_EQ(Value(kSum, {Range(3, 0, 4, 1)}), 1.0);
  EXPECT_EQ(Value(kSum, {Range(3, 0, 6, 5)}), 1.0);  // beyond the stored cells
  // A column longer than one run, with a text, an empty row and a state.
  double expected = 0;
  for (int r = 0; r < 600; ++r) {
    if (r == 100) {
      PutText(7, r, 0, "t");
    } else if (r != 300) {
      PutNumber(7, r, 0, r * 0.5);
      expected += r * 0.5;
    }
  }
  EXPECT_EQ(Value(kSum, {Range(7, 0, 7, 599)}), expected);
  EXPECT_EQ(Value(kCount, {Range(7, 0, 7, 599)}), 598.0);
  EXPECT_EQ(Value(kMax, {Range(7, 0, 7, 599), Range(3, 0, 4, 1)}), 1e16);
  Cell(PutNumber(7, 400, 0, 0.0))->kind = 105;
  EXPECT_EQ(Value(kSum, {Range(7, 0, 7, 599)}), sSPLNA);
}

}  // namespace
}  // namespace gridwork::testing
