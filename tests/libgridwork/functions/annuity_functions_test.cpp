// The annuity and interest functions: the worked values to the last digit,
// the zero shortcuts and zero divisors, optional and empty trailing
// arguments, the argument rules (propagating and passing) and the check for
// an argument too many.
#include "frame_harness.h"

namespace gridwork::testing {
namespace {

// The numbers select the function to run, so a wrong one would still compile and quietly test
// another function.
enum Row {
  kPV = 1,
  kFV = 2,
  kNPV = 3,
  kPMT = 4,
  kPMTDUE = 5,
  kTERM = 7,
  kRATE = 8,
  kCTERM = 9,
  kPAYMT = 13,
  kIPAYMT = 14,
  kPPAYMT = 15,
  kPVAL = 16,
  kFVAL = 17,
  kNPER = 18,
};

using AnnuityTest = FrameTest;

// One call and its outcome. States such as sSPLNUM come back as doubles like ordinary results, so
// one field serves for both; what is printed when the case fails.
struct Case {
  int row;
  std::vector<FrameArg> args;
  double expected;
  const char* what;
};

class AnnuityCases : public FrameTest {
 protected:
  // Value is called with a braced list, whose length is fixed where it is written, so a vector has
  // to be unpacked by its size. A case may hold at most seven arguments, because the last branch
  // passes exactly args[0] to args[6].
  double Run(int row, const std::vector<FrameArg>& args) {
    switch (args.size()) {
      case 0:
        return Value(row, {});
      case 1:
        return Value(row, {args[0]});
      case 2:
        return Value(row, {args[0], args[1]});
      case 3:
        return Value(row, {args[0], args[1], args[2]});
      case 4:
        return Value(row, {args[0], args[1], args[2], args[3]});
      case 5:
        return Value(row, {args[0], args[1], args[2], args[3], args[4]});
      case 6:
        return Value(row, {args[0], args[1], args[2], args[3], args[4], args[5]});
      default:
        return Value(row, {args[0], args[1], args[2], args[3], args[4], args[5], args[6]});
    }
  }
  // Compares for exact equality, which also suits the states. A failing case does not stop the
  // ones after it.
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Run(c.row, c.args), c.expected) << c.what;
  }
};

// The older forms take the payment or principal first and give positive results; PAYMT, PVAL and
// FVAL take the rate first and return the opposite sign to the amount given. PMTDUE and PAYMT with
// type 1 agree except in the last digits, so the order of the arithmetic matters to these
// expectations.
TEST_F(AnnuityCases, WorkedValuesToTheLastDigit) {
  // Some values can be checked by hand. The first period's interest is 1000 * 0.1 = 100, leaving
  // 162.745 - 100 = 62.745 as principal. RATE is 2 ^ (1 / 10) - 1. NPER, TERM and CTERM all reduce
  // to ln 2 / ln 1.1 = 7.2725: for TERM, 1 + 1000 * 0.1 / 100 = 2.
  Check({
      {kPV, {Num(100), Num(0.1), Num(10)}, 614.4567105704685, "PV"},
      {kFV, {Num(100), Num(0.1), Num(10)}, 1593.7424601000023, "FV"},
      {kPMT, {Num(1000), Num(0.1), Num(10)}, 162.74539488251153, "PMT"},
      {kPMTDUE, {Num(1000), Num(0.1), Num(10)}, 147.95035898410137, "PMTDUE"},
      {kPAYMT, {Num(0.1), Num(10), Num(1000)}, -162.74539488251153, "PAYMT"},
      {kPAYMT, {Num(0.1), Num(10), Num(1000), Num(0), Num(1)}, -147.9503589841014, "PAYMT due"},
      {kPVAL, {Num(0.1), Num(10), Num(100)}, -614.4567105704685, "PVAL"},
      {kFVAL, {Num(0.1), Num(10), Num(100)}, -1593.7424601000023, "FVAL"},
      {kIPAYMT, {Num(0.1), Num(1), Num(10), Num(1000)}, -100.0, "IPAYMT"},
      {kPPAYMT, {Num(0.1), Num(1), Num(10), Num(1000)}, -62.74539488251153, "PPAYMT"},
      {kNPV, {Num(0.1), Num(100), Num(100)}, 173.55371900826447, "NPV"},
      {kRATE, {Num(2000), Num(1000), Num(10)}, 0.07177346253629313, "RATE"},
      {kNPER, {Num(0.1), Num(-200), Num(1000)}, 7.272540897341713, "NPER"},
      {kTERM, {Num(100), Num(0.1), Num(1000)}, 7.272540897341713, "TERM"},
      {kCTERM, {Num(0.1), Num(2000), Num(1000)}, 7.272540897341713, "CTERM"},
  });
}

// At rate 0 the usual annuity formula divides by 0. PV, PMT and PMTDUE have a plain answer
// instead, 100 * 10 = 1000 or 1000 / 4 = 250, while PAYMT, PVAL and FVAL report a number error.
TEST_F(AnnuityCases, ZeroShortcutsAndZeroDivisors) {
  // The two error states are kept apart. A zero payment, present value or term used as a divisor
  // gives sSPLDIV0; a logarithm without a value gives sSPLNUM, as with TERM at rate -1 or CTERM's
  // ratio of -1. CTERM at rate 0 is also sSPLNUM, although its divisor ln 1 is 0.
  Check({
      {kPV, {Num(100), Num(0), Num(10)}, 1000.0, "PV at rate 0"},
      {kPMT, {Num(1000), Num(0.1), Num(0)}, 1000.0, "PMT over no term"},
      {kPMT, {Num(1000), Num(0), Num(4)}, 250.0, "PMT at rate 0"},
      {kPMTDUE, {Num(1000), Num(0.1), Num(0)}, 1000.0, "PMTDUE over no term"},
      {kPMTDUE, {Num(1000), Num(0), Num(4)}, 250.0, "PMTDUE at rate 0"},
      {kPAYMT, {Num(0), Num(10), Num(1000)}, sSPLNUM, "PAYMT at rate 0"},
      {kPVAL, {Num(0), Num(10), Num(100)}, sSPLNUM, "PVAL at rate 0"},
      {kFVAL, {Num(0), Num(10), Num(100)}, sSPLNUM, "FVAL at rate 0"},
      {kFVAL,
       {Num(0), Num(10), Num(100), Num(0), Num(0), Num(7)},
       sSPLNUM,
       "FVAL's rate test comes before the one for too many"},
      {kPPAYMT, {Num(0.1), Num(1), Num(10), Num(1000), Num(0), Num(0.5)}, sSPLNUM, "type 0.5"},
      {kIPAYMT, {Num(0.1), Num(1), Num(0), Num(1000)}, sSPLNUM, "no periods"},
      {kRATE, {Num(2000), Num(0), Num(10)}, sSPLDIV0, "RATE pv 0"},
      {kRATE, {Num(2000), Num(1000), Num(0)}, sSPLDIV0, "RATE term 0"},
      {kTERM, {Num(0), Num(0.1), Num(1000)}, sSPLDIV0, "TERM pmt 0"},
      {kTERM, {Num(100), Num(-1), Num(1000)}, sSPLNUM, "TERM rate -1"},
      {kCTERM, {Num(-1.5), Num(2000), Num(1000)}, sSPLNUM, "CTERM rate -1.5"},
      {kCTERM, {Num(0.1), Num(-1), Num(1)}, sSPLNUM, "CTERM negative ratio"},
      {kCTERM, {Num(0.1), Num(2000), Num(0)}, sSPLDIV0, "CTERM pv 0"},
      {kCTERM, {Num(0), Num(2000), Num(1000)}, sSPLNUM, "CTERM rate 0"},
  });
}

// A payment at the start of period 1 comes before any interest has built up. The equality is
// exact, so the interest part must be precisely 0; with type 0 the same loan has 100 of interest
// in that period.
TEST_F(AnnuityCases, PpaymtDueHasNoInterestInItsFirstPeriod) {
  // Type 1, period 1: the whole payment is principal.
  EXPECT_EQ(Run(kPPAYMT, {Num(0.1), Num(1), Num(10), Num(1000), Num(0), Num(1)}),
            Run(kPAYMT, {Num(0.1), Num(10), Num(1000), Num(0), Num(1)}));
}

TEST_F(AnnuityCases, OptionalAndEmptyTrailingArguments) {
  // The omitted fv still holds its place, so the 1 after it is read as the type: 614.4567 * 1.1 =
  // 675.9024. The same text as fv gives different states in PVAL and NPER, because they follow
  // different argument rules.
  Check({
      {kPVAL,
       {Num(0.1), Num(10), Num(100), Omitted(), Num(1)},
       -675.9023816275154,
       "an empty fv is 0"},
      {kPVAL, {Num(0.1), Num(10), Num(100), Text("x")}, sSPLTYPE, "text fv in PVAL"},
      {kNPER, {Num(0.1), Num(-200), Num(1000), Text("x")}, sSPLERROR, "text fv in NPER: 14"},
      {kPAYMT, {Num(0.1), Num(10), Num(1000), Num(0), Num(0), Num(1)}, sSPLARGS, "one too many"},
  });
}

// Text becomes sSPLTYPE under the propagating rule and sSPLERROR under the passing one, while NA
// comes through unchanged under both.
TEST_F(AnnuityCases, ArgumentRules) {
  // PV's shortcut at rate 0 must not skip the argument count, so the extra argument is still
  // reported. FVAL behaves the other way round, its rate test coming first.
  Check({
      {kPV, {Num(100), Num(0), Num(10), Num(5)}, sSPLARGS, "PV at rate 0 with one too many"},
      {kPV, {Num(100), Num(0.1), Num(10), Num(5)}, sSPLARGS, "PV with one too many"},
      {kPV, {Num(100), Text("x"), Num(10)}, sSPLTYPE, "propagating: text is 10"},
      {kPV, {Num(100), Num(sSPLNA), Num(10)}, sSPLNA, "propagating: NA stays"},
      {kPV, {Num(100), Num(0.1)}, sSPLARGS, "PV missing its term"},
      {kRATE, {Num(2000), Text("x"), Num(10)}, sSPLERROR, "passing: text is 14"},
      {kRATE, {Num(2000), Num(sSPLNA), Num(10)}, sSPLNA, "passing: NA"},
      {kNPV, {Num(0.1), Num(100), Text("x")}, sSPLTYPE, "NPV text value"},
      {kNPV, {Num(0.1), Num(100), Num(sSPLPEND)}, sSPLPEND, "NPV pending value"},
  });
}

TEST_F(AnnuityTest, NpvCountsABlankCellAsAPeriodAndWalksArrays) {
  // A1 and A3 hold 100 and A2 is left blank.
  PutNumber(0, 0, 0, 100);
  PutNumber(0, 2, 0, 100);
  const double withGap = Value(kNPV, {Num(0.1), Range(0, 0, 0, 2)});
  // The blank uses up period 2, so the second 100 is discounted three times: 90.909 + 75.131 =
  // 166.041. Skipping it would give 173.554, the result for two adjoining values.
  EXPECT_DOUBLE_EQ(withGap, 100 / 1.1 + 100 / (1.1 * 1.1 * 1.1));
  EXPECT_EQ(Value(kNPV, {Num(0.1), Array(MakeArray({100, 100}))}), 173.55371900826447);
  // Fills the gap in A2 with a text, which makes the whole result a type error instead of counting
  // as an empty period.
  PutText(0, 1, 0, "x");
  EXPECT_EQ(Value(kNPV, {Num(0.1), Range(0, 0, 0, 2)}), sSPLTYPE) << "a text cell is 10";
}

}  // namespace
}  // namespace gridwork::testing
