// LINEARFIT, LOGFIT, TREND and GROWTH through the call frame: the result
// layout, the statistics (with the standard F), the intercept switch, the
// three layouts, prediction at new x values, and the refusals.
#include <cmath>
#include <vector>

#include "frame_harness.h"
#include "functions/math_state.h"

namespace gridwork::testing {
namespace {

enum Row { kLinearfit = 139, kLogfit = 140, kTrend = 141, kGrowth = 142 };

constexpr double kNone = -12345.0;  // an element left empty

class RegressionTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // y in A1:A3 = 1, 3, 2 and x in B1:B3 = 1, 2, 3.
    PutColumn(0, 0, {1, 3, 2});
    PutColumn(1, 0, {1, 2, 3});
  }
  void TearDown() override {
    // The check has to come before ssForgetMathState, or it would no longer show what the calls
    // themselves left behind. Both need ctx(), so they run ahead of the base class.
    EXPECT_EQ(ssMathState(ctx()).fit.fitYRange, nullptr) << "no fit field outlives its call";
    ssForgetMathState(ctx());
    FrameTest::TearDown();
  }
  void PutColumn(int column, int row, std::initializer_list<double> values) {
    for (double v : values) PutNumber(column, row++, 0, v);
  }
  std::vector<std::vector<double>> Rows(const FrameResult& r) {
    EXPECT_NE(r.array, 0u);
    // Own takes charge of the array, so callers do not free it. Just plane 0 is read, and a
    // missing element, returned as 0, becomes kNone to stay distinct from a number 0.
    Own(r.array);
    std::vector<std::vector<double>> out;
    int32_t planes = 0, rows = 0, columns = 0;
    WqCube cube = WqInitCube(r.array, &planes, &rows, &columns);
    for (int32_t i = 0; i < rows; ++i) {
      out.emplace_back();
      for (int32_t j = 0; j < columns; ++j) {
        MoxData e = WqCubeElement(cube, 0, i, j);
        out.back().push_back(e ? WqFloatFromDataPtr(e) : kNone);
      }
    }
    WqFreeCube(cube);
    return out;
  }
  static void ExpectRow(const std::vector<double>& got, const std::vector<double>& want,
                        double tolerance, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
      // Values below -1e300 and kNone are marks rather than measurements, so they must match
      // exactly. The size check above stops the helper before it could index past the end of got.
      if (want[i] < -1e300 || want[i] == kNone) {
        EXPECT_EQ(got[i], want[i]) << what << " [" << i << "]";
      } else {
        EXPECT_NEAR(got[i], want[i], tolerance) << what << " [" << i << "]";
      }
    }
  }
};

TEST_F(RegressionTest, LinearfitCoefficientsThenNotAvailable) {
  const auto rows = Rows(Call(kLinearfit, {Range(0, 0, 0, 2), Range(1, 0, 1, 2)}));
  ASSERT_EQ(rows.size(), 1u);
  // The means are 2 and 2, and the deviations give 1 / 2 = 0.5 as slope and 2 - 0.5 x 2 = 1 as
  // intercept. The last column is filled with NA.
  ExpectRow(rows[0], {0.5, 1, sSPLNA}, 1e-14, "coefficients");
}

TEST_F(RegressionTest, LinearfitStatisticsUseTheStandardF) {
  const auto rows = Rows(Call(kLinearfit, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Num(1), Num(1)}));
  ASSERT_EQ(rows.size(), 5u);
  ExpectRow(rows[0], {0.5, 1, sSPLNA}, 1e-14, "coefficients");
  // The residuals are -0.5, 1, -0.5, so SSres is 1.5 with df 1. That gives sqrt(1.5 / 2) for the
  // slope and sqrt(1.5 x (1/3 + 4/2)) for the intercept.
  ExpectRow(rows[1], {0.866025, 1.870829, sSPLNA}, 1e-6, "standard errors");
  // R squared is 0.5 / (0.5 + 1.5), and the error of y is sqrt(1.5 / 1).
  ExpectRow(rows[2], {0.25, 1.224745, sSPLNA}, 1e-6, "R squared, standard error of y");
  // SSreg 0.5 over 1 x variable, over SSres 1.5 / df 1.
  ExpectRow(rows[3], {0.333333, 1, sSPLNA}, 1e-6, "F, df");
  ExpectRow(rows[4], {0.5, 1.5, sSPLNA}, 1e-14, "SSreg, SSres");
}

TEST_F(RegressionTest, NoResidualDegreeOfFreedom) {
  // Two points, two coefficients: nothing divides by df 0.
  const auto rows = Rows(Call(kLinearfit, {Range(0, 0, 0, 1), Range(1, 0, 1, 1), Num(1), Num(1)}));
  ExpectRow(rows[0], {2, -1, sSPLNA}, 1e-14, "the line through both points");
  ExpectRow(rows[1], {sSPLDIV0, sSPLDIV0, sSPLNA}, 0, "standard errors");
  ExpectRow(rows[2], {1, sSPLDIV0, sSPLNA}, 1e-14, "R squared, standard error of y");
  ExpectRow(rows[3], {sSPLDIV0, 0, sSPLNA}, 0, "F, df");
}

TEST_F(RegressionTest, InterceptSwitchedOff) {
  auto rows = Rows(Call(kLinearfit, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Num(0), Num(1)}));
  // Without an intercept the slope is the sum of xy over the sum of x squared: (1 + 6 + 9 - 3) /
  // (1 + 4 + 9).
  ExpectRow(rows[0], {13.0 / 14, 0, sSPLNA}, 1e-14, "through the origin");
  EXPECT_EQ(rows[1][1], sSPLNA) << "no standard error for an intercept not fitted";
  EXPECT_EQ(rows[3][1], 2.0) << "df: both points less one fitted coefficient";
  rows = Rows(Call(kLogfit, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Num(0)}));
  // The constant is fitted as a logarithm; holding that at 0 makes the factor itself 1.
  EXPECT_EQ(rows[0][1], 1.0);
}

TEST_F(RegressionTest, LogfitAndGrowth) {
  PutColumn(3, 0, {2, 4, 8});
  auto rows = Rows(Call(kLogfit, {Range(3, 0, 3, 2), Range(1, 0, 1, 2)}));
  ExpectRow(rows[0], {2, 1, sSPLNA}, 1e-14, "y = 1 x 2^x");
  rows = Rows(Call(kGrowth, {Range(3, 0, 3, 2), Range(1, 0, 1, 2)}));
  ExpectRow({rows[0][0], rows[1][0], rows[2][0]}, {2, 4, 8}, 1e-13, "fitted values");

  PutNumber(3, 1, 0, 0);
  EXPECT_EQ(Value(kLogfit, {Range(3, 0, 3, 2), Range(1, 0, 1, 2)}), sSPLNUM) << "a y of 0";
  // An empty y cell is taken as a logarithm of 0: y 2, (1), 8.
  SSCoord gap{1, 3, 0};
  RemoveCell(ctx(), &gap);
  rows = Rows(Call(kLogfit, {Range(3, 0, 3, 2), Range(1, 0, 1, 2)}));
  EXPECT_NEAR(rows[0][0], 2.0, 1e-14);
  // With L = ln 2 the logarithms are L, 0, 3L: the slope is L, hence base 2, and the intercept is
  // 4L/3 - 2L, a factor of about 0.63.
  EXPECT_NEAR(rows[0][1], std::exp(std::log(2.0) / 3 + std::log(8.0) / 3 - 2 * std::log(2.0)),
              1e-14);
}

TEST_F(RegressionTest, TrendWithAndWithoutX) {
  // Left out, x is taken as 1, 2, 3, which is what the second column holds, so both calls must
  // agree.
  for (const auto& r :
       {Call(kTrend, {Range(0, 0, 0, 2), Range(1, 0, 1, 2)}), Call(kTrend, {Range(0, 0, 0, 2)})}) {
    const auto rows = Rows(r);
    ASSERT_EQ(rows.size(), 3u);
    ExpectRow({rows[0][0], rows[1][0], rows[2][0]}, {1.5, 2, 2.5}, 1e-14, "fitted column");
  }
}

TEST_F(RegressionTest, TrendAtNewX) {
  PutColumn(5, 0, {4, 5, 6, 7});
  auto rows = Rows(Call(kTrend, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Range(5, 0, 5, 3)}));
  ASSERT_EQ(rows.size(), 3u) << "the y shape; the fourth point is dropped";
  ExpectRow({rows[0][0], rows[1][0], rows[2][0]}, {3, 3.5, 4}, 1e-14, "more points");
  rows = Rows(Call(kTrend, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Addr(5, 0)}));
  // A single new x fills one element of the y shape and leaves the other two empty.
  ExpectRow({rows[0][0], rows[1][0], rows[2][0]}, {3, kNone, kNone}, 1e-14, "one point");
  PutText(6, 0, 0, "x");
  rows = Rows(Call(kTrend, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Range(6, 0, 6, 0)}));
  EXPECT_NEAR(rows[0][0], 1.0, 1e-14) << "a text new x contributes nothing";
  rows = Rows(Call(kTrend, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Omitted(), Num(1), Num(1)}));
  // With new x omitted the prediction falls back on the known x: 0.5 x 3 + 1.
  EXPECT_NEAR(rows[2][0], 2.5, 1e-14) << "a fifth argument is accepted";
}

TEST_F(RegressionTest, SeveralVariablesAcrossARow) {
  // y = 1 + 2 x1 + 3 x2, points across columns, variables down the rows.
  const double x1[] = {0, 1, 2, 0};
  const double x2[] = {0, 0, 1, 2};
  for (int c = 0; c < 4; ++c) {
    PutNumber(10 + c, 0, 0, 1 + 2 * x1[c] + 3 * x2[c]);
    PutNumber(10 + c, 1, 0, x1[c]);
    PutNumber(10 + c, 2, 0, x2[c]);
  }
  const auto rows = Rows(Call(kLinearfit, {Range(10, 0, 13, 0), Range(10, 1, 13, 2)}));
  // Coefficients run backwards: 3 belongs to the second variable row, 2 to the first, then the
  // intercept 1.
  ExpectRow(rows[0], {3, 2, 1, sSPLNA}, 1e-13, "last x variable first");
  const auto fitted = Rows(Call(kTrend, {Range(10, 0, 13, 0), Range(10, 1, 13, 2)}));
  ExpectRow(fitted[0], {1, 3, 8, 7}, 1e-13, "fitted row");
}

TEST_F(RegressionTest, Refusals) {
  EXPECT_EQ(Value(kLinearfit, {Range(0, 0, 0, 2), Range(1, 0, 1, 3)}), sSPLFAIL) << "x rows";
  EXPECT_EQ(Value(kLinearfit, {Range(0, 0, 2, 0), Range(0, 1, 3, 1)}), sSPLFAIL) << "x width";
  // Columns 1 to 256 are 256 variables, and the intercept makes 257 coefficients.
  EXPECT_EQ(Value(kLinearfit, {Range(0, 0, 0, 2), Range(1, 0, 256, 2)}), sSPLFAIL) << "ma 257";
  EXPECT_EQ(Value(kLinearfit, {Range(20, 0, 20, 32000)}), sSPLNUM) << "32001 points";
  EXPECT_EQ(Value(kLinearfit, {Num(1)}), sSPLTYPE);
  EXPECT_EQ(Value(kLinearfit, {}), sSPLARGS);
  EXPECT_EQ(Value(kLinearfit, {Range(0, 0, 0, 2), Num(2)}), sSPLTYPE);
  EXPECT_EQ(Value(kLinearfit, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Num(1), Num(0), Num(1)}),
            sSPLARGS);
  EXPECT_EQ(Value(kTrend, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Range(5, 0, 6, 0)}), sSPLFAIL)
      << "new x of another width";
  // The statistics flag given as a text is ignored.
  EXPECT_EQ(
      Rows(Call(kLinearfit, {Range(0, 0, 0, 2), Range(1, 0, 1, 2), Num(1), Text("y")})).size(), 1u);

  PutText(0, 1, 0, "text");
  EXPECT_EQ(Value(kLinearfit, {Range(0, 0, 0, 2), Range(1, 0, 1, 2)}), sSPLNUM);
  // This is the cell that has just held the text. An NA in the data is passed on, whereas the text
  // gave sSPLNUM.
  SSCoord na{1, 0, 0};
  PutCell(ctx(), kPutCheckLimit, &na, 205, sSPLNA, 0, 0, 0);
  EXPECT_EQ(Value(kLinearfit, {Range(0, 0, 0, 2), Range(1, 0, 1, 2)}), sSPLNA);
  // Constant x: a singular normal matrix.
  PutColumn(7, 0, {1, 2, 3});
  PutColumn(8, 0, {5, 5, 5});
  // Every x equals the mean 5, so the deviations that the slope is divided by are all 0.
  EXPECT_EQ(Value(kLinearfit, {Range(7, 0, 7, 2), Range(8, 0, 8, 2), Num(1), Num(1)}), sSPLDIV0);
}

}  // namespace
}  // namespace gridwork::testing
