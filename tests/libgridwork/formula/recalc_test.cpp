// Recalculation in its three orders and modes: natural-order draining of the
// queues, the volatile lists, row and column sweeps with iterations, and the
// background slices; a floating-point fault inside a drain.
#include <cfenv>

#include "formula/eval/evaluator.h"
#include "formula/eval/fp_recovery.h"
#include "formula/recalc/recalc.h"
#include "model/special_values.h"
#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

TEST_F(RecalcTest, NaturalOrderComputesOnlyTheDependentsOfAChange) {
  Set("A1", "2");
  Set("A2", "10");
  Set("B1", "=A1*2+1");
  Set("B2", "=A2+1");
  Set("C1", "=B1+B2");
  ReCalc(ctx());
  EXPECT_EQ(Value("B1"), 5.0);
  EXPECT_EQ(Value("C1"), 16.0);
  EXPECT_EQ(QueueLength(ctx()->queues.natural), 0);
  EXPECT_FALSE(Obsolete("B1") || Obsolete("B2") || Obsolete("C1"));

  Set("A1", "3");
  EXPECT_TRUE(Obsolete("B1"));
  EXPECT_TRUE(Obsolete("C1"));
  EXPECT_FALSE(Obsolete("B2"));
  ctx()->formula.eval.computedCells = 0;
  ReCalc(ctx());
  EXPECT_EQ(Value("B1"), 7.0);
  EXPECT_EQ(Value("C1"), 18.0);
  EXPECT_EQ(Value("B2"), 11.0);
}

TEST_F(RecalcTest, OnScreenCellsAreComputedFirstAndEachQueueNodeIsReleased) {
  Set("A1", "1");
  Set("B1", "=A1+1");
  Set("B2", "=A1+2");
  ReCalc(ctx());
  Set("A1", "5");
  ssQuickAddCellToObsList(ctx(), Id("B2"));
  EXPECT_EQ((Cell(Id("B2"))->flags & cellflag::kListCountMask) >> cellflag::kListCountShift, 2u);
  ssComputeCalcList(ctx(), &ctx()->queues.onScreen);
  EXPECT_FALSE(Obsolete("B2"));
  EXPECT_TRUE(Obsolete("B1"));
  ReCalc(ctx());
  EXPECT_EQ(Value("B1"), 6.0);
  EXPECT_EQ(Value("B2"), 7.0);
  EXPECT_EQ(Cell(Id("B2"))->flags & cellflag::kListCountMask, 0u);
}

TEST_F(RecalcTest, RandIsRecomputedByEveryReCalc) {
  Set("A1", "=RAND()");
  ReCalc(ctx());
  const double first = Value("A1");
  bool changed = false;
  for (int i = 0; i < 5 && !changed; ++i) {
    ReCalc(ctx());
    changed = Value("A1") != first;
  }
  EXPECT_TRUE(changed);
}

TEST_F(RecalcTest, RowOrderSettlesForwardReferencesOverTheIterations) {
  Order(1);
  Set("A3", "1");
  Set("A1", "=A2+1");  // refers below to A2, which itself depends on A3
  Set("A2", "=A3+1");
  Set("A3", "5");
  Iterations(0);  // counts as one sweep
  ReCalc(ctx());
  EXPECT_EQ(Value("A2"), 6.0);
  EXPECT_NE(Value("A1"), 7.0);
  Set("A3", "10");
  Iterations(3);
  ReCalc(ctx());
  EXPECT_EQ(Value("A2"), 11.0);
  EXPECT_EQ(Value("A1"), 12.0);
  EXPECT_EQ(ctx()->queues.natural.first, nullptr);  // nothing is queued in row order
}

TEST_F(RecalcTest, MutualReferencesInRowAndColumnOrderTakeThePreviousSweep) {
  for (int order : {1, 2}) {
    Order(order);
    Set("A1", "=B1+1");
    Set("B1", "=A1+1");
    Iterations(1);
    ReCalc(ctx());
    const double a = Value("A1");
    ReCalc(ctx());
    EXPECT_NE(KindOf("A1"), Kind(SSCellKind::kError)) << "order " << order;
    EXPECT_NE(KindOf("B1"), Kind(SSCellKind::kError)) << "order " << order;
    EXPECT_EQ(Value("A1"), a + 2.0) << "order " << order;
  }
}

TEST_F(RecalcTest, ColumnOrderRecordsTheUsedArea) {
  Order(2);
  Set("C4", "7");
  Set("A1", "=C4*2");
  ReCalc(ctx());
  EXPECT_EQ(Value("A1"), 14.0);
  EXPECT_EQ(g()->lastColumn, 2);
  EXPECT_EQ(g()->lastRow, 3);
}

TEST_F(RecalcTest, BackgroundCalculationOnlyInAutomaticNaturalMode) {
  Set("A1", "1");
  Set("B1", "=A1+1");
  EXPECT_EQ(ssBackCalcEnabled(ctx()), 1);
  Mode(0);
  EXPECT_EQ(ssBackCalcEnabled(ctx()), 0);
  Mode(2);
  EXPECT_EQ(ssBackCalcEnabled(ctx()), 0);
  Mode(1);
  g()->options |= docopt::kCalcVisibleOnly;
  EXPECT_EQ(ssBackCalcEnabled(ctx()), 0);  // nothing on screen
  g()->options &= ~docopt::kCalcVisibleOnly;
  ssPerformBackgroundRecalc(ctx());
  EXPECT_EQ(Value("B1"), 2.0);
  EXPECT_EQ(ssBackCalcEnabled(ctx()), 0);
}

TEST_F(RecalcTest, OnCommandModeComputesTheEditedCellAndLeavesItsDependents) {
  Mode(0);
  Set("A1", "1");
  Set("B1", "=A1+1");
  EXPECT_EQ(Value("B1"), 2.0);
  Set("A1", "4");
  EXPECT_EQ(Value("B1"), 2.0);
  EXPECT_TRUE(Obsolete("B1"));
  ReCalc(ctx());
  EXPECT_EQ(Value("B1"), 5.0);
  EXPECT_NE(g()->options & docopt::kRedrawAllCharts, 0u);
}

TEST_F(RecalcTest, ObsTagAllMarksEveryFormula) {
  Set("A1", "1");
  Set("B1", "=A1+1");
  Set("B2", "=B1*3");
  ReCalc(ctx());
  ObsTagAll(ctx());
  EXPECT_TRUE(Obsolete("B1"));
  EXPECT_TRUE(Obsolete("B2"));
  ReCalc(ctx());
  EXPECT_EQ(Value("B2"), 6.0);
  EXPECT_FALSE(Obsolete("B1") || Obsolete("B2"));
}

TEST_F(RecalcTest, ALongChainRecalculatesWithoutExhaustingTheStack) {
  constexpr int kRows = 32000;  // the grid's rows; longer chains span columns below
  Set("A1", "1");
  for (int r = 1; r < kRows; ++r) Set(SSCoord{r, 0, 0}, "=A" + std::to_string(r) + "+1");
  ReCalc(ctx());
  EXPECT_EQ(Cell(GetCell(ctx(), 0, kRows - 1, 0))->value, double(kRows));
  Set("A1", "11");
  ReCalc(ctx());
  EXPECT_EQ(Cell(GetCell(ctx(), 0, kRows - 1, 0))->value, double(kRows + 10));
}

TEST_F(RecalcTest, ConstantsAskingForRecalculationNeverWaitForIt) {
  Set("A1", "2");
  Set("A2", "text");
  EXPECT_FALSE(Obsolete("A1") || Obsolete("A2"));
  EXPECT_EQ(ctx()->queues.obsoleteCount, 0);
  EXPECT_EQ(QueueLength(ctx()->queues.natural), 0);
  Set("B1", "=A1*2");
  EXPECT_TRUE(Obsolete("B1"));
  EXPECT_EQ(ctx()->queues.obsoleteCount, 1);
  ReCalc(ctx());
  EXPECT_EQ(ctx()->queues.obsoleteCount, 0);
  // A formula replaced by a number before it was computed stops waiting too.
  Set("B2", "=A1+1");
  Set("B2", "5");
  EXPECT_FALSE(Obsolete("B2"));
  EXPECT_EQ(ctx()->queues.obsoleteCount, 0);
  Set("A1", "3");
  EXPECT_EQ(ctx()->queues.obsoleteCount, 1);  // B1 only
  ReCalc(ctx());
  EXPECT_EQ(Value("B1"), 6.0);
  EXPECT_EQ(ctx()->queues.obsoleteCount, 0);
  EXPECT_EQ(ssBackCalcEnabled(ctx()), 0);
}

// The drain arms one recovery point for all its cells: a fault still ends in
// the faulting cell alone, the cells after it are computed, and it works the
// same the second time.
TEST_F(RecalcTest, AFaultInADrainGivesItsCellAnErrorAndTheDrainGoesOn) {
  set_sigs(ctx());
  for (int round = 0; round < 2; ++round) {
    Set("A1", std::to_string(round + 1));
    Set("B1", "=A1+10");
    Set("B2", "=A1*1E300*1E300");
    Set("B3", "=A1+1");
    ctx()->calcStack.help = SSHelpRecord{};
    ssFormulaLang(ctx()).mathError = 0;
    ReCalc(ctx());
    EXPECT_EQ(KindOf("B1"), 100) << round;
    EXPECT_EQ(Value("B1"), round + 11.0) << round;
    EXPECT_EQ(KindOf("B2"), 104) << round;
    EXPECT_EQ(ctx()->calcStack.help.code, 1) << round;
    EXPECT_EQ(ssFormulaLang(ctx()).mathError, 1) << round;
    EXPECT_EQ(KindOf("B3"), 100) << round;
    EXPECT_EQ(Value("B3"), round + 2.0) << round;
    EXPECT_EQ(FPExceptionType, kFpNone);
    EXPECT_EQ(fegetexcept(), 0);  // the traps are off again after the drain
  }
  set_sigs(nullptr);
}

}  // namespace
}  // namespace gridwork::testing
