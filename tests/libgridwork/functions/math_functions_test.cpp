// The mathematical and logical functions run through CallBuiltin: values,
// domain errors, argument types passed on, the array-formula forms, RAND's
// seeding, and the guarded power used by the ^ operator.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "formula/eval/guarded_math.h"
#include "formula/eval/math_helpers.h"
#include "formula/formula_links.h"
#include "frame_harness.h"
#include "functions/math_state.h"
#include "model/cell_store.h"

namespace gridwork::testing {
namespace {

// The tests put arguments into a call frame, run a built-in chosen by its row number, and compare
// the number or array that comes back. Outside an array formula a result is one value, with
// failures given as sSPL values; after InArrayFormula the functions tested here also return an
// array, which Elements flattens for comparison. The remaining tests call do_ss_pow, ssRound and
// iswhtspace directly. The math state hangs on the context and is dropped after each test.
constexpr double kPi = 3.14159265358979323846;

// These numbers select the function in Value and Call, so they must agree with the built-in table.
// kPiRow is the row of the function, kPi the value expected from it.
enum Row {
  kPower = 22,
  kAbs = 23,
  kAcos = 24,
  kAsin = 25,
  kAtan2 = 27,
  kExp = 29,
  kInt = 30,
  kLn = 31,
  kMod = 36,
  kPiRow = 37,
  kRand = 38,
  kRound = 39,
  kSqrt = 41,
  kAtanh = 43,
  kTrue = 119,
  kFalse = 120,
  kAnd = 123,
};

class MathFunctionsTest : public FrameTest {
 protected:
  void TearDown() override {
    ssForgetMathState(ctx());
    FrameTest::TearDown();
  }

  // Makes the cell being calculated a member of an array formula.
  void InArrayFormula() {
    // The cell at column 9, row 9 lies outside the ranges the tests read. Its id becomes the
    // current cell, and the setting holds for every later call in the same test.
    const uint32_t id = PutNumber(9, 9, 0, 0.0);
    Cell(id)->arrayForm = 1;
    ctx()->calcStack.current.cellId = static_cast<int32_t>(id);
  }

  // Elements of a result as a flat list of (plane, row, column) values;
  // empty elements read as the marker.
  static constexpr double kEmpty = -12345.0;
  // Lists elements with the column changing fastest, then the row, then the plane. The cube is
  // freed here, but the array stays with the caller, who must own it separately.
  std::vector<double> Elements(MoxData array) {
    std::vector<double> out;
    int32_t planes = 0, rows = 0, columns = 0;
    WqCube cube = WqInitCube(array, &planes, &rows, &columns);
    for (int32_t p = 0; p < planes; ++p)
      for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
          MoxData e = WqCubeElement(cube, p, r, c);
          // A handle of 0 means no element, so it is sorted out before the handle is examined any
          // further.
          if (e == 0) {
            out.push_back(kEmpty);
          } else if (WqSSIsNa(e)) {
            out.push_back(sSPLNA);
          } else if (WqSSIsError(e)) {
            out.push_back(sSPLERROR);
          } else {
            out.push_back(WqFloatFromDataPtr(e));
          }
        }
    WqFreeCube(cube);
    return out;
  }
};

TEST_F(MathFunctionsTest, ValuesAndDomainErrors) {
  struct Case {
    int row;
    std::vector<double> args;
    double expected;
  };
  // Several rows fix a choice. ATAN2 takes x first, so (0, 1) is pi/2. INT cuts toward zero, -2.5
  // to -2, yet takes 2.99999999 as 3. MOD keeps the sign of the dividend, -7 by 3 giving -1, and a
  // zero divisor gives sSPLERROR, not sSPLNUM. ROUND takes halves away from zero and cuts its
  // places to a whole number, so 2.9 places act as 2.
  const Case cases[] = {
      {kAcos, {2}, sSPLNUM},
      {kAsin, {-1.5}, sSPLNUM},
      {kAcos, {1}, 0.0},
      {kSqrt, {-1}, sSPLNUM},
      {kSqrt, {16}, 4.0},
      {kLn, {0}, sSPLNUM},
      {kAtanh, {1}, sSPLNUM},
      {kAbs, {-2.5}, 2.5},
      {kAtan2, {0, 0}, sSPLNUM},
      {kAtan2, {-1, 0}, kPi},
      {kAtan2, {-1, 1}, 3 * kPi / 4},
      {kAtan2, {-1, -1}, -3 * kPi / 4},
      {kAtan2, {0, 1}, kPi / 2},
      {kAtan2, {1, 1}, kPi / 4},
      {kInt, {2.99999999}, 3.0},
      {kInt, {-2.5}, -2.0},
      {kInt, {-2.99999999}, -3.0},
      {kInt, {2.5}, 2.0},
      {kMod, {7, 3}, 1.0},
      {kMod, {-7, 3}, -1.0},
      {kMod, {7, 0}, sSPLERROR},
      {kPower, {2, 10}, 1024.0},
      {kPower, {-8, 1.0 / 3}, sSPLNUM},
      {kPower, {0, -1}, sSPLNUM},
      {kPower, {10, 400}, sSPLNUM},
      {kExp, {0}, 1.0},
      {kExp, {1000}, sSPLNUM},
      {kRound, {2.675, 2}, 2.68},
      {kRound, {1.005, 2}, 1.01},
      {kRound, {-2.5, 0}, -3.0},
      {kRound, {1250, -2}, 1300.0},
      {kRound, {3.14159, 2.9}, 3.14},
      {kAnd, {2, 0}, 0.0},
      {kAnd, {2, -1}, 1.0},
  };
  for (const Case& c : cases) {
    const FrameArg a0 = Num(c.args[0]);
    // A case holds one or two arguments; a third would be ignored.
    const double v = c.args.size() == 1 ? Value(c.row, {a0}) : Value(c.row, {a0, Num(c.args[1])});
    // Ordinary results may differ by a few units in the last place. Zero and values of 1e300 or
    // more in magnitude must be equal exactly.
    if (std::fabs(c.expected) < 1e300 && c.expected != 0.0) {
      EXPECT_DOUBLE_EQ(v, c.expected) << "row " << c.row << " of " << c.args[0];
    } else {
      EXPECT_EQ(v, c.expected) << "row " << c.row << " of " << c.args[0];
    }
  }
}

TEST_F(MathFunctionsTest, ConstantsReadNoArguments) {
  EXPECT_EQ(Value(kPiRow, {}), kPi);
  EXPECT_EQ(Value(kTrue, {}), 1.0);
  EXPECT_EQ(Value(kFalse, {}), 0.0);
  EXPECT_EQ(Value(kPiRow, {Num(1)}), sSPLARGS) << "an argument too many";
}

TEST_F(MathFunctionsTest, ArgumentTypesArePassedOn) {
  EXPECT_EQ(Value(kAnd, {Num(1), Text("x")}), sSPLERROR) << "text: status 14";
  EXPECT_EQ(Value(kAtan2, {Num(sSPLNA), Num(1)}), sSPLNA);
  EXPECT_EQ(Value(kSqrt, {}), sSPLARGS);
  EXPECT_EQ(Value(kSqrt, {Num(sSPLNA)}), sSPLNA);
  EXPECT_EQ(Value(kSqrt, {Range(0, 0, 0, 1)}), sSPLERROR) << "a range outside an array formula";
  // SQRT above hands the same NA through unchanged, so the two functions cannot share one
  // expectation.
  EXPECT_EQ(Value(kExp, {Num(sSPLNA)}), sSPLERROR) << "EXP reports 4 for every non-number";
  EXPECT_EQ(Value(kInt, {Text("2")}), sSPLERROR);
  EXPECT_EQ(Value(kMod, {Num(7)}), sSPLARGS);
}

TEST_F(MathFunctionsTest, OneArgumentOverARangeInAnArrayFormula) {
  PutNumber(0, 0, 0, -1.0);
  PutNumber(1, 0, 0, -4.0);
  PutText(0, 1, 0, "text");
  SSCoord na{1, 1, 0};
  PutCell(ctx(), kPutCheckLimit, &na, 205, sSPLNA, 0, 0, 0);
  // SSCoord takes the row first while PutNumber takes the column first: this is column 0 of row 2,
  // inside the range read below.
  SSCoord err{2, 0, 0};
  PutCell(ctx(), kPutCheckLimit, &err, 206, sSPLERROR, 0, 0, 0);
  PutNumber(1, 2, 0, -9.0);
  InArrayFormula();
  FrameResult r = Call(kSqrt, {Range(0, 0, 1, 2)});
  // The single value is 0 here; the results, failures included, are in the array.
  EXPECT_EQ(r.value, 0.0);
  ASSERT_NE(r.array, 0u);
  Own(r.array);
  // sqrt of negatives fails element by element; NA and error cells are
  // kept; the text and the missing cell stay empty.
  EXPECT_EQ(Elements(r.array),
            (std::vector<double>{sSPLERROR, sSPLERROR, kEmpty, sSPLNA, sSPLERROR, sSPLERROR}));

  r = Call(kAbs, {Range(0, 0, 1, 0)});
  Own(r.array);
  EXPECT_EQ(Elements(r.array), (std::vector<double>{1.0, 4.0}));

  r = Call(kAbs, {Num(-3)});
  // A single number fills both outputs: the plain value and an array of one element.
  Own(r.array);
  EXPECT_EQ(r.value, 3.0);
  EXPECT_EQ(Elements(r.array), (std::vector<double>{3.0}));
}

TEST_F(MathFunctionsTest, ExpAndIntListFormsInAnArrayFormula) {
  InArrayFormula();
  // Numbers and array elements join one flat list: 0, 1, 1000, 2 give four results. The overflow
  // at 1000 marks its own element and does not stop the list.
  FrameResult r = Call(kExp, {Num(0), Array(MakeArray({1, 1000})), Num(2)});
  Own(r.array);
  ASSERT_EQ(WqArraySize(r.array), 4);
  EXPECT_EQ(WqFloatFromArray(r.array, 0), 1.0);
  EXPECT_DOUBLE_EQ(WqFloatFromArray(r.array, 1), std::exp(1.0));
  EXPECT_EQ(WqFloatFromArray(r.array, 2), sSPLERROR);
  EXPECT_DOUBLE_EQ(WqFloatFromArray(r.array, 3), std::exp(2.0));

  // The text stops the list after 2 and -2, so the 7 behind it is never reached.
  r = Call(kInt, {Num(2.5), Num(-2.5), Text("stop"), Num(7)});
  Own(r.array);
  EXPECT_EQ(WqArraySize(r.array), 2) << "the first non-number ends the list";
  EXPECT_EQ(WqFloatFromArray(r.array, 1), -2.0);
}

TEST_F(MathFunctionsTest, RandSeedsOnceAndStaysInRange) {
  // Must be read before the first RAND of the test, which sets the flag.
  EXPECT_EQ(ssMathState(ctx()).randSeeded, 0);
  for (int i = 0; i < 200; ++i) {
    const double v = Value(kRand, {});
    ASSERT_GE(v, 0.0);
    ASSERT_LE(v, 1.0);
  }
  EXPECT_EQ(ssMathState(ctx()).randSeeded, 1);
}

TEST_F(MathFunctionsTest, GuardedPowerReportsFailureAndTheMathErrorFlag) {
  double r = 0.0;
  // The return value is 0 for success and 1 for failure; r is checked only after a success.
  EXPECT_EQ(do_ss_pow(ctx(), 2.0, 0.5, &r), 0);
  EXPECT_EQ(r, std::sqrt(2.0));
  EXPECT_EQ(do_ss_pow(ctx(), -2.0, 0.5, &r), 1);
  EXPECT_EQ(do_ss_pow(ctx(), 0.0, -2.0, &r), 1);
  EXPECT_EQ(do_ss_pow(ctx(), 1e200, 2.0, &r), 1);
  EXPECT_EQ(do_ss_pow(ctx(), -2.0, 3.0, &r), 0);
  EXPECT_EQ(r, -8.0);
  // Floating-point flags stay raised until they are cleared, so one look after the calls is enough
  // to find a leftover.
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0)
      << "a failed power leaves no raised flag for the calculation trap";
  // With this flag set even 2 to the power 2 is refused. It is cleared again below because it
  // belongs to the context, not to the call.
  ssFormulaLang(ctx()).mathError = 1;
  EXPECT_EQ(do_ss_pow(ctx(), 2.0, 2.0, &r), 1) << "a math error earlier in the formula";
  ssFormulaLang(ctx()).mathError = 0;
}

// Rounding takes the scaled value to 15 significant digits first; the
// quick path for values far from a half must give what the text gives.
TEST_F(MathFunctionsTest, RoundingAgreesWithFifteenDigitText) {
  // The slow reference: scale, print with 15 digits, read back, round halves away from zero, scale
  // back. For 1.005 at two places the product is 100.49999999999999, the text says 100.5, and the
  // result is 1.01 where direct rounding would give 1.
  const auto byText = [](double value, int places) {
    const double factor = std::pow(10.0, places);
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value * factor);
    return std::round(std::strtod(text, nullptr)) / factor;
  };
  for (int i = -20000; i <= 20000; ++i) {
    // Multiples of 0.005 land on halves at two places, the second base falls just short of them,
    // the third sits just above whole numbers, and the last gives large values with a fraction.
    for (const double base : {0.005, 0.0049999999999999, 1.0000000000000002, 123456.7891}) {
      const double value = i * base;
      for (int places : {0, 1, 2, 3}) {
        int error = 0;
        const double quick = ssRound(value, places, &error);
        if (quick != byText(value, places)) {
          // Stops at the first difference, as the loops cover 640,016 roundings and one fault
          // could otherwise flood the log.
          ADD_FAILURE() << value << " to " << places << " places: " << quick;
          return;
        }
      }
    }
  }
}

TEST_F(MathFunctionsTest, WhiteSpaceIsSpaceVerticalTabAndFormFeed) {
  EXPECT_EQ(iswhtspace(ctx(), ' '), 1);
  EXPECT_EQ(iswhtspace(ctx(), 11), 1);
  EXPECT_EQ(iswhtspace(ctx(), 12), 1);
  // Only the low byte counts: 0x100 + 32 is read as a space.
  EXPECT_EQ(iswhtspace(ctx(), 0x100 + ' '), 1);
  EXPECT_EQ(iswhtspace(ctx(), '\t'), 0);
  EXPECT_EQ(iswhtspace(ctx(), '\n'), 0);
}

}  // namespace
}  // namespace gridwork::testing
