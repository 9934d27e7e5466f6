// SLN, SYD, DDB and VDB: the worked values, the crossing period of DDB,
// optional and empty arguments, the refusals, and a VDB whose start lies
// beyond the life (refused, where it once ran past the life).
#include "functions/depreciation.h"

#include <cstdio>

#include "frame_harness.h"

namespace gridwork::testing {
namespace {

// Row numbers that Call passes on to ssBuiltinHandler and CallBuiltin; a number that differs from
// the function's row would test some other builtin.
enum Row { kSLN = 10, kSYD = 11, kDDB = 20, kVDB = 21 };

// The worked VDB amounts are printed to 15 significant digits.
std::string Printed(double v) {
  char text[40];
  // Fifteen significant digits drop the last-bit noise of repeated multiplication, so an amount
  // can be compared with its exact decimal text.
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

class DepreciationTest : public FrameTest {
 protected:
  // Calls VdbAmount directly, without a frame, for an asset of cost 2400, salvage 300 and life 10;
  // factor 2 then takes 0.2 of the book value per period. status starts at 0, so the 39 of a
  // success must have been written by the call.
  double Vdb(double s, double e, double factor = 2, bool noSwitch = false) {
    int16_t status = 0;
    const double v = VdbAmount(2400, 300, 10, s, e, factor, noSwitch, &status);
    EXPECT_EQ(status, 39) << s << ".." << e;
    return v;
  }
};

TEST_F(DepreciationTest, StraightLineAndYearsDigits) {
  EXPECT_EQ(Value(kSLN, {Num(2400), Num(300), Num(10)}), 210.0);
  EXPECT_EQ(Value(kSLN, {Num(2400), Num(300), Num(0)}), sSPLDIV0);
  // The digits of 10 periods sum to 55, so period 1 takes 2100*10/55 and period 10 takes
  // 2100*1/55.
  EXPECT_EQ(Value(kSYD, {Num(2400), Num(300), Num(10), Num(1)}), 381.8181818181818);
  EXPECT_EQ(Value(kSYD, {Num(2400), Num(300), Num(10), Num(10)}), 38.18181818181818);
  EXPECT_EQ(Value(kSYD, {Num(2400), Num(300), Num(10), Num(11)}), sSPLNUM);
  EXPECT_EQ(Value(kSYD, {Num(2400), Num(300), Num(-1), Num(-2)}), sSPLDIV0) << "digit sum 0";
  EXPECT_EQ(Value(kSLN, {Num(2400), Text("x"), Num(10)}), sSPLERROR) << "passing rule: 14";
  EXPECT_EQ(Value(kSLN, {Num(2400), Num(300), Num(10), Num(1)}), sSPLARGS);
}

TEST_F(DepreciationTest, DecliningBalance) {
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(300), Num(10), Num(1)}), 480.0);
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(300), Num(10), Num(2)}), 384.0);
  // After nine periods the book value is 2400*0.8^9 = 322.1225472, so only 22.1225472 is left
  // above the salvage of 300, less than the full fifth of 64.42.
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(300), Num(10), Num(10)}), 22.1225472000001)
      << "the crossing period";
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(300), Num(10), Num(0.5)}), 480.0);
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(0), Num(10), Num(5)}), 196.60800000000003);
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(300), Num(10), Num(1), Omitted()}), 480.0);
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(300), Num(10), Num(1), Num(1.5)}), 360.0);
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(300), Num(10), Num(1), Text("x")}), sSPLERROR);
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(300), Num(0), Num(1)}), sSPLDIV0);
  EXPECT_EQ(Value(kDDB, {Num(2400), Num(300), Num(10), Num(11)}), sSPLNUM);
  int16_t status = 39;
  EXPECT_EQ(FindDDB(ctx(), 2400, 300, 10, 12, 2, &status), 0.0) << "after the crossing period";
  EXPECT_EQ(status, 39);
}

TEST_F(DepreciationTest, VariableDecliningBalanceValues) {
  EXPECT_EQ(Printed(Vdb(0, 1)), "480");
  EXPECT_EQ(Printed(Vdb(0, 0.875)), "420");
  EXPECT_EQ(Printed(Vdb(1.5, 2.5)), "345.6");
  // Not half of the 480 for period 1: the first half period takes 240, and the second takes half
  // of 0.2*2160.
  EXPECT_EQ(Printed(Vdb(0.5, 1)), "216");
  // The book value after period 6 is 629.1456, and running to the end of the life takes all of it
  // down to the salvage of 300.
  EXPECT_EQ(Printed(Vdb(6, 10)), "329.1456");
  EXPECT_EQ(Printed(Vdb(0, 10)), "2100");
  EXPECT_EQ(Printed(Vdb(0, 10, 2, true)), "2100");
  EXPECT_EQ(Printed(Vdb(8, 12)), "102.653184") << "the end is lowered to the life";
  EXPECT_EQ(Printed(Vdb(2, 10, 1.5)), "1434");
  EXPECT_EQ(Vdb(3, 3), 0.0);
  int16_t status = 0;
  EXPECT_EQ(Printed(VdbAmount(1000, 100, 5, 3, 5, 2, false, &status)), "116");
}

TEST_F(DepreciationTest, VariableDecliningBalanceThroughTheFrame) {
  EXPECT_EQ(Value(kVDB, {Num(2400), Num(300), Num(10), Num(0), Num(1)}), 480.0);
  EXPECT_EQ(Value(kVDB, {Num(2400), Num(300), Num(10), Num(0), Num(1), Omitted()}), 480.0);
  EXPECT_EQ(Value(kVDB, {Num(2400), Num(300), Num(10), Num(5), Num(4)}), sSPLNUM);
  // The frame refuses an end beyond the life, whereas VdbAmount called directly lowers it, as
  // 8..12 shows above.
  EXPECT_EQ(Value(kVDB, {Num(2400), Num(300), Num(10), Num(0), Num(11)}), sSPLNUM);
  EXPECT_EQ(Value(kVDB, {Num(2400), Num(300), Num(0), Num(3), Num(3)}), 0.0) << "life 0";
  EXPECT_EQ(Value(kVDB, {Num(2400), Num(300), Num(10), Num(0), Num(1), Text("x")}), sSPLERROR);
  // no_switch: 0 switches to straight line, any other number does not.
  EXPECT_EQ(Printed(Value(kVDB, {Num(2400), Num(0), Num(10), Num(5), Num(8), Num(2), Num(0)})),
            "471.8592");
  // From a book value of 786.432 after period 5, straight line takes three fifths, 471.8592;
  // without the switch the balance declines to 402.653184, a difference of 383.778816. The flag
  // 0.5 catches a cut to an integer, which would read it as 0.
  for (double flag : {1.0, 0.5}) {
    EXPECT_EQ(Printed(Value(kVDB, {Num(2400), Num(0), Num(10), Num(5), Num(8), Num(2), Num(flag)})),
              "383.778816")
        << flag;
  }
}

TEST_F(DepreciationTest, StartBeyondTheLifeIsRefused) {
  EXPECT_EQ(Value(kVDB, {Num(2400), Num(300), Num(10), Num(11), Num(12)}), sSPLNUM);
  EXPECT_EQ(Value(kVDB, {Num(2400), Num(300), Num(10), Num(10.5), Num(15)}), sSPLNUM);
  // Starts at 0 so that the 9 can only come from the refusal.
  int16_t status = 0;
  VdbAmount(2400, 300, 10, 1e9, 1e9 + 5, 2, true, &status);
  EXPECT_EQ(status, 9);
}

}  // namespace
}  // namespace gridwork::testing
