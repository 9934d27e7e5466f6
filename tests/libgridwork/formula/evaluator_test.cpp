// The evaluator in the user's words: formulas typed into cells, their values
// and states after computing, explanation codes, IF short-circuit,
// circularity, and chains deeper than the depth limit.
#include <gtest/gtest.h>

#include <string>

#include "eval_fixture.h"
#include "host/testing/macro_testing.h"
#include "model/calc_depth.h"
#include "model/doc_globals.h"
#include "model/special_values.h"

namespace gridwork::testing {
namespace {

class EvaluatorTest : public EvalTest {};

struct Case {
  const char* text;
  int kind;
  double value;  // for kind 100
};

TEST_F(EvaluatorTest, OperatorsGiveValuesAndStates) {
  const Case cases[] = {
      {"=1+2", 100, 3.0},         {"=7-2*3", 100, 1.0},       {"=2^10", 100, 1024.0},
      {"=-(4)+1", 100, -3.0},     {"=(1+2)*3", 100, 9.0},     {"=3>2", 100, 1.0},
      {"=3<=2", 100, 0.0},        {"=2<>2", 100, 0.0},        {"=\"a\">3", 100, 1.0},
      {"=3>\"a\"", 100, 0.0},     {"=\"a\"=\"A\"", 100, 0.0}, {"=\"b\">\"a\"", 100, 1.0},
      {"=IF(0,1/0,5)", 100, 5.0}, {"=IF(1,7,1/0)", 100, 7.0}, {"=IF(2>1,IF(0,1,8),9)", 100, 8.0},
      {"=1/0", 108, 0.0},         {"=1E300*1E300", 104, 0.0},
  };
  int row = 0;
  for (const Case& c : cases) {
    ctx()->calcStack.help = SSHelpRecord{};
    Formula(0, row, c.text);
    EXPECT_EQ(KindAt(0, row), c.kind) << c.text;
    if (c.kind == 100) {
      EXPECT_EQ(ValueAt(0, row), c.value) << c.text;
    }
    ++row;
  }
}

// IF, ROUND, MOD and the comparisons give the general call's answers,
// whichever road computes them: branches skipped with what they hold,
// conditions near 0, missing and extra arguments, texts and empty cells.
TEST_F(EvaluatorTest, IfRoundAndModGiveTheGeneralCallsAnswers) {
  PutNumber(0, 0, 0, 5.0);  // A1; A2 stays empty
  PutNumber(0, 2, 0, 1.0);  // A3
  const Case cases[] = {
      {"=IF(A1>2,ROUND(A1*1.07,2),MOD(A1,7))", 100, 5.35},
      {"=IF(A3>2,ROUND(A3*1.07,2),MOD(A3,7))", 100, 1.0},
      {"=IF(A1>=5,IF(A1<>5,1,2),3)", 100, 2.0},
      {"=IF(A1>2,1,1/0)", 100, 1.0},
      {"=IF(A1<2,1/0,4)", 100, 4.0},
      {"=IF(A1>2,ROUND(A1,0))", 100, 5.0},
      {"=ROUND(IF(A1=5,2.345,0),2)", 100, 2.35},
      {"=MOD(A1,7)+ROUND(A1/3,1)", 100, 6.7},
      {"=ROUND(1234.5678,-2)", 100, 1200.0},
      {"=MOD(-7,3)", 100, -1.0},
      {"=A2<1", 100, 1.0},
      {"=IF(A2,1,2)", 104, 0.0},
      {"=IF(1E-300,1,2)", 100, 2.0},  // as good as 0: the false branch, computed
      {"=IF(-1E-300,1/0,2)", 100, 2.0},
      {"=MOD(5,0)", 104, 0.0},
      {"=ROUND(1,2,3)", 113, 0.0},
      {"=IF(1,2,3,4)", 113, 0.0},
      {"=IF(A1>2,\"big\",1)", 101, 0.0},
  };
  int row = 0;
  for (const Case& c : cases) {
    Formula(2, row, c.text);
    EXPECT_EQ(KindAt(2, row), c.kind) << c.text;
    if (c.kind == 100) {
      EXPECT_EQ(ValueAt(2, row), c.value) << c.text;
    }
    ++row;
  }
}

TEST_F(EvaluatorTest, DivisionByZeroSetsCodeOneAndSkippedBranchNever) {
  Formula(0, 0, "=1/0");
  EXPECT_EQ(KindAt(0, 0), 108);
  EXPECT_EQ(ctx()->calcStack.help.code, 1);
  ctx()->calcStack.help = SSHelpRecord{};
  Formula(0, 1, "=IF(0,1/0,5)");
  EXPECT_EQ(ValueAt(0, 1), 5.0);
  EXPECT_NE(ctx()->calcStack.help.code, 1);
}

TEST_F(EvaluatorTest, TextsJoinAndConvert) {
  Formula(0, 0, "=\"ab\"&\"cd\"");
  EXPECT_EQ(KindAt(0, 0), 101);
  EXPECT_EQ(TextAt(0, 0), "abcd");
  // A number joins as its general text only while type conversion is on.
  Formula(0, 1, "=\"x\"&2");
  EXPECT_EQ(KindAt(0, 1), 104);
  // A text plus an empty cell is the text.
  Formula(0, 2, "=\"t\"+Z9");
  EXPECT_EQ(KindAt(0, 2), 101);
  EXPECT_EQ(TextAt(0, 2), "t");
  Formula(0, 3, "=\"12\"+1");
  EXPECT_EQ(KindAt(0, 3), 104);
  g()->options |= docopt::kCalcTypeConversion;
  Formula(0, 4, "=\"12\"+1");
  EXPECT_EQ(ValueAt(0, 4), 13.0);
  Formula(0, 1, "=\"x\"&2.5");
  EXPECT_EQ(TextAt(0, 1), "x2.5");
  // A text result replaced by a number gives its string back (tear-down
  // checks that nothing is left).
  Formula(0, 0, "=1");
  EXPECT_EQ(KindAt(0, 0), 100);
}

TEST_F(EvaluatorTest, ReferencesToEmptyErrorAndValueCells) {
  Formula(1, 0, "=A1");
  EXPECT_EQ(KindAt(1, 0), 100);
  EXPECT_EQ(ValueAt(1, 0), 0.0);
  PutNumber(0, 5, 0, 4.0);
  Formula(1, 5, "=A6*2+1");
  EXPECT_EQ(ValueAt(1, 5), 9.0);
  Formula(0, 7, "=1/0");
  Formula(1, 7, "=A8");
  EXPECT_EQ(KindAt(1, 7), 106);  // depends on a cell in an error state
}

TEST_F(EvaluatorTest, RangeWhereAValueIsNeededReducesToTheRowOrColumn) {
  PutNumber(0, 0, 0, 10.0);
  PutNumber(0, 1, 0, 20.0);
  PutNumber(0, 2, 0, 30.0);
  Formula(1, 1, "=A1..A3");
  EXPECT_EQ(KindAt(1, 1), 100);
  EXPECT_EQ(ValueAt(1, 1), 20.0);
  ctx()->calcStack.help = SSHelpRecord{};
  Formula(1, 4, "=A1..A3");
  EXPECT_EQ(KindAt(1, 4), 104);
  EXPECT_EQ(ctx()->calcStack.help.code, 6);
  Formula(2, 1, "=A1..B3");
  EXPECT_EQ(KindAt(2, 1), 104);
  Formula(3, 1, "=A1..A3+1");
  EXPECT_EQ(ValueAt(3, 1), 21.0);
}

TEST_F(EvaluatorTest, CellsReferringToEachOtherAreCircular) {
  g()->calcMode = 1;
  Formula(0, 0, "=B1+1");
  Formula(1, 0, "=A1+1");
  EXPECT_EQ(CalcCell(ctx(), CellAt(0, 0), 0, 0, 0), kCalcDone);
  EXPECT_EQ(KindAt(0, 0), 107);
  EXPECT_EQ(KindAt(1, 0), 107);
  EXPECT_EQ(ctx()->formula.eval.circular, 0);
  Formula(2, 0, "=A1");
  Calc(2, 0);
  EXPECT_EQ(KindAt(2, 0), 104);  // reading a circular cell
}

TEST_F(EvaluatorTest, ObsoleteReferencesAreComputedOnDemand) {
  g()->calcMode = 1;
  PutNumber(0, 0, 0, 1.0);
  PutNumber(0, 1, 0, 2.0);
  Formula(1, 0, "=A1+A2");
  Formula(2, 0, "=B1*10");
  Formula(3, 0, "=SUM(B1..C1)");
  Calc(3, 0);
  EXPECT_EQ(ValueAt(3, 0), 33.0);
  EXPECT_FALSE(Cell(CellAt(1, 0))->flags & cellflag::kObsolete);
  EXPECT_FALSE(Cell(CellAt(2, 0))->flags & cellflag::kObsolete);
  EXPECT_EQ(ssCalcTop(ctx()), -1);
}

TEST_F(EvaluatorTest, ChainDeeperThanTheDepthLimitComputesFully) {
  const int32_t savedDepth = SSCalcDepth;
  SSCalcDepth = 500;
  g()->calcMode = 1;
  PutNumber(0, 0, 0, 1.0);
  constexpr int kCells = 2000;
  for (int row = 1; row < kCells; ++row) Formula(0, row, "=A" + std::to_string(row) + "+1");
  EXPECT_EQ(Calc(0, kCells - 1), kCalcDone);
  EXPECT_EQ(ValueAt(0, kCells - 1), static_cast<double>(kCells));
  for (int row = 1; row < kCells; ++row) {
    ASSERT_EQ(KindAt(0, row), 100) << row;
    ASSERT_FALSE(Cell(CellAt(0, row))->flags & cellflag::kObsolete) << row;
  }
  EXPECT_EQ(g()->calcNesting, 0);
  SSCalcDepth = savedDepth;
}

TEST_F(EvaluatorTest, AnArrayResultInAPlainCellIsItsFirstElementReleasedOnce) {
  // G1..H2 = {4, 7; 2, 6}: its inverse is {0.6, -0.7; -0.2, 0.4}.
  PutNumber(6, 0, 0, 4.0);
  PutNumber(7, 0, 0, 7.0);
  PutNumber(6, 1, 0, 2.0);
  PutNumber(7, 1, 0, 6.0);
  const size_t values = hosttest::LiveValues();
  const size_t misuses = hosttest::ValueMisuses();
  Formula(0, 0, "=MINVERSE(G1..H2)");
  Formula(1, 0, "=MMULT(3,4)");
  Formula(2, 0, "=MINVERSE(G1..G2)");
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(Calc(0, 0), kCalcDone);
    EXPECT_EQ(Calc(1, 0), kCalcDone);
    EXPECT_EQ(Calc(2, 0), kCalcDone);
    EXPECT_EQ(KindAt(0, 0), 100);
    EXPECT_NEAR(ValueAt(0, 0), 0.6, 1e-12);
    EXPECT_EQ(KindAt(1, 0), 100);
    EXPECT_EQ(ValueAt(1, 0), 12.0);
    EXPECT_NE(KindAt(2, 0), 100) << "a matrix that is not square is an error";
  }
  EXPECT_EQ(hosttest::ValueMisuses(), misuses) << "no handle freed twice";
  EXPECT_EQ(hosttest::LiveValues(), values) << "no value left behind";
}

// A chain down column A that goes on at the top of column B, ten times the
// depth limit long: every cell is computed and its result stored once.
TEST_F(EvaluatorTest, ChainWrappingIntoTheNextColumnStoresEachCellOnce) {
  const int32_t savedDepth = SSCalcDepth;
  SSCalcDepth = 100;
  g()->calcMode = 1;
  constexpr int kRows = 500;
  PutNumber(0, 0, 0, 1.0);
  for (int row = 1; row < kRows; ++row) Formula(0, row, "=A" + std::to_string(row) + "+1");
  Formula(1, 0, "=A" + std::to_string(kRows) + "+1");
  for (int row = 1; row < kRows; ++row) Formula(1, row, "=B" + std::to_string(row) + "+1");
  const int32_t before = ctx()->formula.eval.computedCells;
  EXPECT_EQ(Calc(1, kRows - 1), kCalcDone);
  EXPECT_EQ(ctx()->formula.eval.computedCells - before, 2 * kRows - 1);
  EXPECT_EQ(ValueAt(1, kRows - 1), 2.0 * kRows);
  EXPECT_EQ(ctx()->queues.obsoleteCount, 0);
  SSCalcDepth = savedDepth;
}

// A circle longer than the depth limit ends as a circle (it used to be
// followed round for ever, one slice after another): every cell holds the
// circle's state or the error of reading it, none is left obsolete or marked
// as being computed.
TEST_F(EvaluatorTest, CircleLongerThanTheDepthLimitEnds) {
  const int32_t savedDepth = SSCalcDepth;
  SSCalcDepth = 100;
  g()->calcMode = 1;
  constexpr int kRows = 350;
  Formula(0, 0, "=A" + std::to_string(kRows) + "+1");
  for (int row = 1; row < kRows; ++row) Formula(0, row, "=A" + std::to_string(row) + "+1");
  EXPECT_EQ(Calc(0, kRows - 1), kCalcDone);
  for (int row = 0; row < kRows; ++row) {
    const SSCell* c = Cell(CellAt(0, row));
    ASSERT_FALSE(c->flags & (cellflag::kObsolete | cellflag::kBeingComputed)) << row;
    ASSERT_TRUE(c->kind == kStateCircular || c->kind == kStateError) << row << " " << c->kind;
  }
  EXPECT_EQ(ctx()->queues.obsoleteCount, 0);
  SSCalcDepth = savedDepth;
}

}  // namespace
}  // namespace gridwork::testing
