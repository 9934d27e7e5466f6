// Floating-point fault recovery: a fault returns to the armed point's own
// catch (calculation, compiler), with the math-error flag set, through the
// signal on a task that installed the handler and through the raised flags
// elsewhere; and it works again the second time in the same process.
#include "formula/eval/fp_recovery.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "formula_fixture.h"
#include "host/tasks.h"
#include "model/fault_hook.h"
#include "shell/context_init.h"

namespace gridwork::testing {
namespace {

volatile double gZero = 0.0;
volatile double gHuge = 1e308;

double Divide() { return 1.0 / gZero; }
double Overflow() { return gHuge * 10.0; }

// Runs one computation under a recovery point of the kind; the point's
// fault is caught here, as its owner would.
template <typename Fault>
int RunPoint(SSContext* ctx, int32_t point, double (*compute)()) {
  try {
    SSFpRecovery recovery(ctx, point);
    volatile double result = compute();
    (void)result;
    ssFpCheck();
    return 0;
  } catch (const Fault&) {
    return 1;
  }
}

class FpRecoveryTest : public FormulaTest {
 protected:
  void TearDown() override {
    set_sigs(nullptr);  // later tests of this task find the traps as they were
    FormulaTest::TearDown();
  }
};

TEST_F(FpRecoveryTest, SignalReturnsToTheCalculationTwice) {
  set_sigs(ctx());
  for (int round = 0; round < 2; ++round) {
    ssFormulaLang(ctx()).mathError = 0;
    EXPECT_EQ(RunPoint<SSCalcFpFault>(ctx(), kFpCalculation, &Divide), 1) << round;
    EXPECT_EQ(ssFormulaLang(ctx()).mathError, 1) << round;
    EXPECT_EQ(FPExceptionType, kFpNone);
    EXPECT_EQ(fegetexcept(), 0);  // the traps are off again outside the point
  }
  EXPECT_EQ(RunPoint<SSCalcFpFault>(ctx(), kFpCalculation, [] { return 1.0 + gZero; }), 0);
}

TEST_F(FpRecoveryTest, OverflowWhileCompilingReturnsToTheCompiler) {
  set_sigs(ctx());
  EXPECT_EQ(RunPoint<SSCompilerFpFault>(ctx(), kFpCompiler, &Overflow), 1);
  EXPECT_EQ(RunPoint<SSCompilerFpFault>(ctx(), kFpCompiler, [] { return std::atof("1e400"); }), 1);
  EXPECT_EQ(RunPoint<SSCompilerFpFault>(ctx(), kFpCompiler, [] { return std::atof("1e300"); }), 0);
}

TEST_F(FpRecoveryTest, NestedPointsEachCatchTheirOwnFault) {
  set_sigs(ctx());
  int outer = 0, inner = 0;
  try {
    SSFpRecovery calc(ctx(), kFpCalculation);
    inner = RunPoint<SSCompilerFpFault>(ctx(), kFpCompiler, &Divide);
    EXPECT_EQ(FPExceptionType, kFpCalculation);
    EXPECT_FALSE(ssFpFaultPending());
    volatile double again = Divide();
    (void)again;
    ssFpCheck();
  } catch (const SSCalcFpFault&) {
    outer = 1;
  }
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1);
}

TEST_F(FpRecoveryTest, AnEvaluationScopeSetsAsideTheEnclosingFault) {
  set_sigs(ctx());
  for (int round = 0; round < 2; ++round) {
    int inner = 0, outer = 0;
    try {
      const SSFpCalcArm drain(ctx());
      const SSFpCalcArm nested(ctx());  // already armed: shares the point
      EXPECT_TRUE(ssFpCalcArmed(ctx()));
      volatile double first = Divide();  // the enclosing evaluation's fault
      (void)first;
      {
        const SSFpCellScope evaluation;
        EXPECT_FALSE(ssFpFaultPending());
        inner = RunPoint<SSCalcFpFault>(ctx(), kFpCalculation, [] { return 1.0 + gZero; });
        try {
          volatile double own = Overflow();
          (void)own;
          ssFpCheck();
        } catch (const SSCalcFpFault&) {
          inner = 2;
        }
      }
      EXPECT_TRUE(ssFpFaultPending());
      ssFpCheck();
    } catch (const SSCalcFpFault&) {
      outer = 1;
    }
    EXPECT_EQ(inner, 2) << round;
    EXPECT_EQ(outer, 1) << round;
    EXPECT_FALSE(ssFpCalcArmed(ctx()));
    EXPECT_EQ(fegetexcept(), 0);
  }
}

// Opening a document names its context to the handler on the task that
// opens it; once that context is freed a fault is charged to the armed
// point's context, never written into the freed one.
TEST_F(FpRecoveryTest, AFreedContextIsNoLongerTheHandlersData) {
  SSContext* opened = initSS(task_);
  ASSERT_NE(opened, nullptr);
  set_sigs(opened);
  ssFreeSSXObj(opened);
  ssFormulaLang(ctx()).mathError = 0;
  EXPECT_EQ(RunPoint<SSCalcFpFault>(ctx(), kFpCalculation, &Divide), 1);
  EXPECT_EQ(ssFormulaLang(ctx()).mathError, 1);
}

TEST_F(FpRecoveryTest, WithoutAHandlerTheRaisedFlagsAreChecked) {
  // A thread that is no task: nothing traps, the check reads the flags.
  int results[2] = {0, 0};
  int flag = 0;
  std::thread([&] {
    for (int round = 0; round < 2; ++round) {
      results[round] = RunPoint<SSCompilerFpFault>(ctx(), kFpCompiler, &Divide);
    }
    flag = ssFormulaLang(ctx()).mathError;
  }).join();
  EXPECT_EQ(results[0], 1);
  EXPECT_EQ(results[1], 1);
  EXPECT_EQ(flag, 1);
}

TEST_F(FpRecoveryTest, MathErrorHookDefersToTheCallback) {
  set_sigs(ctx());
  SSMathErrRec record{1, "log", -1.0, 0.0, 0.0};
  SSFormulaLangState& lang = ssFormulaLang(ctx());
  WqSSSetMathErr(ctx(), [](SSMathErrRec*) { return 1; });
  EXPECT_EQ(SStmatherr(&record), 1);
  EXPECT_EQ(lang.mathError, 0);
  WqSSSetMathErr(ctx(), [](SSMathErrRec*) { return 0; });
  EXPECT_EQ(SStmatherr(&record), 0);
  EXPECT_EQ(lang.mathError, 1);
  lang.mathError = 0;
  WqSSSetMathErr(ctx(), nullptr);
  EXPECT_EQ(SStmatherr(&record), 0);
  EXPECT_EQ(lang.mathError, 1);
}

TEST_F(FpRecoveryTest, OtherSignalsOnlyReachTheFaultHook) {
  const uint64_t faults = SSFaultCount();
  sigCatch(ctx(), SIGUSR1);
  EXPECT_EQ(SSFaultCount(), faults + 1);
  EXPECT_EQ(ssFormulaLang(ctx()).mathError, 0);
}

TEST(MathErrorPrint, OneLineWithTheKindAndTheArguments) {
  SSMathErrRec record{1, "log", -1.0, 0.0, 0.0};
  ::testing::internal::CaptureStdout();
  prnmatherr(nullptr, &record);
  record.name = nullptr;
  record.kind = 3;
  prnmatherr(nullptr, &record);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "MATHERR, type= DOMAIN  FUNC=log, args=-1, 0\n"
            "MATHERR, type= OVERFLOW  FUNC=NULL, args=-1, 0\n");
}

}  // namespace
}  // namespace gridwork::testing
