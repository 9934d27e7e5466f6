// IRR, MIRR and IRATE: the worked values, the column-major reading of IRR's range,
// start-rate replacement, cash flows of one sign, and the argument rules.
#include "functions/rate_of_return.h"

#include "formula/formula_links.h"
#include "frame_harness.h"

namespace gridwork::testing {
namespace {

// Checks three rate functions against worked cash flows, put in cells or passed as arguments and
// run by row number through Value. Iterated roots are compared within a tolerance, while closed
// results and runs that must agree with each other are compared exactly. Refusals come back as
// special values in place of the rate.
constexpr int kIRR = 6;
constexpr int kMIRR = 12;
constexpr int kIRATE = 19;

using RateOfReturnTest = FrameTest;

TEST_F(RateOfReturnTest, IrrOfAColumnARowAndAColumnWithAText) {
  PutNumber(0, 0, 0, -100);
  PutNumber(0, 1, 0, 60);
  PutNumber(0, 2, 0, 60);
  // At this rate one period discounts by about 0.884437, and 60 x (0.884437 + 0.782229) gives back
  // the 100 paid out.
  EXPECT_NEAR(Value(kIRR, {Num(0.1), Range(0, 0, 0, 2)}), 0.1306624, 5e-8);
  PutNumber(2, 0, 0, -100);
  PutNumber(3, 0, 0, 60);
  PutNumber(4, 0, 0, 60);
  EXPECT_NEAR(Value(kIRR, {Num(0.1), Range(2, 0, 4, 0)}), 0.1306624, 5e-8);
  PutNumber(6, 0, 0, -100);
  PutText(6, 1, 0, "note");
  PutNumber(6, 2, 0, 60);
  PutNumber(6, 3, 0, 60);
  // The text cell takes no period: if it did, both 60s would arrive a period later and the rate
  // would be lower.
  EXPECT_NEAR(Value(kIRR, {Num(0.1), Range(6, 0, 6, 3)}), 0.1306624, 5e-8);
}

TEST_F(RateOfReturnTest, IrrReadsColumnByColumn) {
  // -100, 60 down the first column and 60, 0 down the second: -100, 60, 60, 0.
  PutNumber(0, 0, 0, -100);
  PutNumber(0, 1, 0, 60);
  PutNumber(1, 0, 0, 60);
  PutNumber(1, 1, 0, 0);
  const double flows[] = {-100, 60, 60, 0};
  int16_t status = 0;
  // Calling the solver directly with the same flows and start gives a value the formula must match
  // exactly. The closing 0 adds nothing at any rate, so the root stays that of -100, 60, 60.
  const double expected = ssCalcIRR(ctx(), flows, 4, 0.1, &status);
  EXPECT_EQ(status, 39);
  EXPECT_EQ(Value(kIRR, {Num(0.1), Range(0, 0, 1, 1)}), expected);
  EXPECT_NEAR(expected, 0.1306624, 5e-8);
}

TEST_F(RateOfReturnTest, IrrReplacesAStartRateOutsideZeroToOne) {
  PutNumber(0, 0, 0, -100);
  PutNumber(0, 1, 0, 60);
  PutNumber(0, 2, 0, 60);
  const double fromReplacement = Value(kIRR, {Num(0.2), Range(0, 0, 0, 2)});
  for (double start : {0.0, -0.5, 2.0}) {
    EXPECT_EQ(Value(kIRR, {Num(start), Range(0, 0, 0, 2)}), fromReplacement) << start;
  }
}

TEST_F(RateOfReturnTest, IrrFailures) {
  PutNumber(0, 0, 0, 100);
  PutNumber(0, 1, 0, 60);
  EXPECT_EQ(Value(kIRR, {Num(0.1), Range(0, 0, 0, 1)}), sSPLNUM) << "only positive flows";
  EXPECT_EQ(Value(kIRR, {Num(0.1), Num(5)}), sSPLTYPE);
  EXPECT_EQ(Value(kIRR, {Num(0.1)}), sSPLARGS);
  EXPECT_EQ(Value(kIRR, {Num(sSPLNA), Range(0, 0, 0, 1)}), sSPLNA);
  // The flows now have both signs, which leaves the extra argument as the ground for refusal.
  PutNumber(0, 2, 0, -200);
  EXPECT_EQ(Value(kIRR, {Num(0.1), Range(0, 0, 0, 2), Num(1)}), sSPLARGS) << "a third argument";
}

TEST_F(RateOfReturnTest, Mirr) {
  // The first 60 grows to 67.2 at 0.12 and the last stays 60, together 127.2; the square root of
  // 127.2 / 100, less 1, is the rate.
  EXPECT_EQ(Value(kMIRR, {Num(0.1), Num(0.12), Num(-100), Num(60), Num(60)}), 0.12782977438973475);
  EXPECT_EQ(Value(kMIRR, {Num(0.1), Num(0.12), Array(MakeArray({-100, 60, 60}))}),
            0.12782977438973475);
  EXPECT_EQ(Value(kMIRR, {Num(0.1), Num(0.12), Num(100), Num(60)}), sSPLNUM);
  // A zero counts with the non-positive values and takes a period.
  EXPECT_EQ(Value(kMIRR, {Num(0.1), Num(0.12), Num(60), Num(0)}), sSPLMATHERR)
      << "the only non-positive value is 0: the ratio divides by zero and traps";
  ssFormulaLang(ctx()).mathError = 0;  // as the evaluator does before the next formula
  const double withZero = Value(kMIRR, {Num(0.1), Num(0.12), Num(-100), Num(0), Num(60), Num(60)});
  // The same 127.2 is now spread over three periods: the cube root of 1.272, less 1, is about
  // 0.0835.
  EXPECT_LT(withZero, 0.12782977438973475);
  EXPECT_EQ(Value(kMIRR, {Num(0.1), Num(0.12), Num(-100), Text("x")}), sSPLTYPE);
  EXPECT_EQ(Value(kMIRR, {Num(0.1)}), sSPLARGS);
}

TEST_F(RateOfReturnTest, Irate) {
  // Ten payments of 100 discounted at 0.1 are worth 614.4567, so that present value leads back to
  // 0.1.
  EXPECT_NEAR(Value(kIRATE, {Num(10), Num(-100), Num(614.4567105704685)}), 0.1, 5e-8);
  EXPECT_NEAR(
      Value(kIRATE, {Num(10), Num(-100), Num(614.4567105704685), Omitted(), Num(0), Num(0.3)}), 0.1,
      5e-8)
      << "another guess";
  // Root 20: f(q) = (1 + q) - 21 for one period.
  EXPECT_EQ(Value(kIRATE, {Num(1), Num(0), Num(1), Num(-21), Num(0), Num(15)}), sSPLNUM)
      << "a rate of 10 or more";
  EXPECT_NEAR(Value(kIRATE, {Num(1), Num(0), Num(1), Num(-6), Num(0), Num(3)}), 5.0, 1e-6);
  EXPECT_EQ(Value(kIRATE, {Num(10), Num(-100), Num(614), Num(0), Num(0), Text("g")}), sSPLERROR)
      << "a text guess leaves 14";
  EXPECT_EQ(Value(kIRATE, {Num(10), Num(-100)}), sSPLARGS);
  EXPECT_EQ(Value(kIRATE, {Num(10), Num(-100), Num(614), Num(0), Num(0), Num(0.1), Num(1)}),
            sSPLARGS);
  EXPECT_EQ(Value(kIRATE, {Num(10), Text("x"), Num(614)}), sSPLERROR) << "passing rule";
}

}  // namespace
}  // namespace gridwork::testing
