// The linear algebra routines called directly: LU decomposition with row
// exchange, singular matrices, substitution, the inverse, Gauss-Jordan with
// full pivoting, covariance re-spreading, and allocation that fails without
// leaking.
#include "functions/linear_algebra.h"

#include "frame_harness.h"
#include "functions/math_state.h"
#include "functions/matrix_ops.h"
#include "host/testing/memory_testing.h"

namespace gridwork::testing {
namespace {

// The tests call the matrix routines on small systems whose answers can be worked out by hand.
// Make builds each operand in a MatrixHolder, and the routines overwrite it, so checks use
// coefficients written out again. Failures show in two places, the return value and the fit status
// behind Fit(), which lives in the context and therefore has to be cleared before a check that
// relies on it.
class LinearAlgebraTest : public FrameTest {
 protected:
  void TearDown() override {
    ssForgetMathState(ctx());
    FrameTest::TearDown();
  }
  // A matrix held for the test, filled row by row.
  std::unique_ptr<MatrixHolder> Make(std::initializer_list<std::initializer_list<double>> rows) {
    const int32_t n = static_cast<int32_t>(rows.size());
    // The width comes from the first row, so there must be at least one row and no later row may
    // be longer.
    const int32_t m = static_cast<int32_t>(rows.begin()->size());
    auto h = std::make_unique<MatrixHolder>(ctx(), n, m);
    int32_t i = 0;
    for (const auto& row : rows) {
      int32_t j = 0;
      for (double v : row) (*h)[i][j++] = v;
      ++i;
    }
    return h;
  }
  // Returns a reference, so a test can clear the status as well as read it.
  int32_t& Fit() { return FitStatusOf(ctx()); }
};

TEST_F(LinearAlgebraTest, LuExchangesRowsAndSolves) {
  // The zero in the first pivot position forces a row exchange; one exchange makes the sign d
  // equal to -1.
  auto a = Make({{0, 1}, {1, 0}});
  int32_t indx[2];
  double d = 0;
  ASSERT_EQ(ludcmp(ctx(), a->get(), 2, indx, &d), 1);
  EXPECT_EQ(d, -1.0);
  double b[2] = {2, 3};
  // Needs the decomposition and the row order in indx, both from ludcmp, and replaces b with the
  // solution. The system reads x1 = 2, x0 = 3, so b turns from {2, 3} into {3, 2}.
  lubksb(ctx(), a->get(), 2, indx, b);
  EXPECT_EQ(b[0], 3.0);
  EXPECT_EQ(b[1], 2.0);
  // Leading zeros of the right side are skipped products, not a different
  // answer.
  auto c = Make({{2, 1, 0}, {1, 3, 1}, {0, 1, 4}});
  int32_t ci[3];
  ASSERT_EQ(ludcmp(ctx(), c->get(), 3, ci, &d), 1);
  double rhs[3] = {0, 0, 4};
  lubksb(ctx(), c->get(), 3, ci, rhs);
  // c now holds its decomposition, so the three original equations are spelled out here. The exact
  // solution is 2/9, -4/9, 10/9.
  EXPECT_NEAR(2 * rhs[0] + rhs[1], 0, 1e-15);
  EXPECT_NEAR(rhs[0] + 3 * rhs[1] + rhs[2], 0, 1e-15);
  EXPECT_NEAR(rhs[1] + 4 * rhs[2], 4, 1e-15);
}

TEST_F(LinearAlgebraTest, SingularMatricesSetFitStatus) {
  int32_t indx[2];
  double d = 0;
  // Two ways to be singular: a row that is a multiple of another, and a row of zeros.
  for (auto rows : {std::initializer_list<std::initializer_list<double>>{{1, 2}, {2, 4}},
                    std::initializer_list<std::initializer_list<double>>{{1, 2}, {0, 0}}}) {
    // Without this the second pass could succeed on the 11 left by the first.
    Fit() = 0;
    auto a = Make(rows);
    EXPECT_EQ(ludcmp(ctx(), a->get(), 2, indx, &d), 0);
    EXPECT_EQ(Fit(), 11);
  }
}

TEST_F(LinearAlgebraTest, InverseOfADecomposition) {
  auto a = Make({{4, 7}, {2, 6}});
  auto y = Make({{0, 0}, {0, 0}});
  int32_t indx[2];
  double d = 0;
  ASSERT_EQ(ludcmp(ctx(), a->get(), 2, indx, &d), 1);
  ASSERT_EQ(inv_ludcmped(ctx(), a->get(), y->get(), 2, indx), 1);
  // The determinant is 4*6 - 7*2 = 10, so the inverse is {6, -7, -2, 4} divided by 10.
  EXPECT_NEAR((*y)[0][0], 0.6, 1e-15);
  EXPECT_NEAR((*y)[0][1], -0.7, 1e-15);
  EXPECT_NEAR((*y)[1][0], -0.2, 1e-15);
  EXPECT_NEAR((*y)[1][1], 0.4, 1e-15);
}

TEST_F(LinearAlgebraTest, GaussJordanPicksTheLargestMagnitude) {
  // The entry of largest magnitude is -6, which a search by signed value would miss.
  auto a = Make({{1, -2, 0}, {-6, 1, 1}, {0, 1, -3}});
  auto b = Make({{1}, {2}, {3}});
  ASSERT_EQ(gaussj(ctx(), a->get(), 3, b->get(), 1), 1);
  // a is now the inverse: a x original = identity, b the solution.
  const double m[3][3] = {{1, -2, 0}, {-6, 1, 1}, {0, 1, -3}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += (*a)[i][k] * m[k][j];
      EXPECT_NEAR(s, i == j ? 1 : 0, 1e-14) << i << "," << j;
    }
    const double x = m[i][0] * (*b)[0][0] + m[i][1] * (*b)[1][0] + m[i][2] * (*b)[2][0];
    EXPECT_NEAR(x, i + 1.0, 1e-14);
  }
  Fit() = 0;
  auto s = Make({{1, 2}, {2, 4}});
  auto sb = Make({{1}, {1}});
  EXPECT_EQ(gaussj(ctx(), s->get(), 2, sb->get(), 1), 0);
  EXPECT_EQ(Fit(), 11);
}

TEST_F(LinearAlgebraTest, CovarianceIsSpreadOverTheFittedParameters) {
  // Parameters 0..2, of which 2 and 0 were fitted (in that order).
  auto c = Make({{4, 1, 9}, {1, 5, 9}, {9, 9, 9}});
  // Row 0 of the packed matrix belongs to parameter 2 and row 1 to parameter 0. So 4 moves to
  // [2][2], 5 to [0][0] and their covariance 1 to [0][2] and [2][0]. Parameter 1 was not fitted
  // and gets zeros, and the 9s must all be overwritten.
  const int32_t lista[3] = {2, 0, 1};
  covsrt(c->get(), 3, lista, 2);
  const double expected[3][3] = {{5, 0, 1}, {0, 0, 0}, {1, 0, 4}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ((*c)[i][j], expected[i][j]) << i << "," << j;
}

TEST_F(LinearAlgebraTest, DeterminantsAgree) {
  // Two equal copies, one for each routine, so neither sees what the other did to its input. By
  // the first row: 2*(-12 - 10) + 1*(-4 - 0) = -48.
  auto a = Make({{2, -1, 0}, {1, 3, 2}, {0, 5, -4}});
  auto b = Make({{2, -1, 0}, {1, 3, 2}, {0, 5, -4}});
  EXPECT_NEAR(matDeterminant(ctx(), a->get(), 3), -48.0, 1e-12);
  EXPECT_EQ(MatrixDeterminant(ctx(), b->get(), 3), -48.0);
}

TEST_F(LinearAlgebraTest, FailedAllocationsGiveBackWhatWasTaken) {
  const size_t live = hosttest::LiveTaskBlocks(task_);
  hosttest::FailAllocations(1, 2);  // the row pointers and one row, then a failure
  EXPECT_EQ(matrix(ctx(), 0, 3, 0, 3), nullptr);
  // Back at the count taken before the call, so the blocks obtained ahead of the failure were
  // released.
  EXPECT_EQ(hosttest::LiveTaskBlocks(task_), live);

  auto a = Make({{4, 7}, {2, 6}});
  int32_t indx[2];
  double d = 0;
  Fit() = 0;
  // Set only after Make has built the matrix; otherwise the failure would strike there instead of
  // inside ludcmp.
  hosttest::FailAllocations(1);
  EXPECT_EQ(ludcmp(ctx(), a->get(), 2, indx, &d), 0);
  EXPECT_EQ(Fit(), kFitNoMemory);
  EXPECT_EQ(vector(ctx(), 1, 0), nullptr) << "an empty index range";
}

}  // namespace
}  // namespace gridwork::testing
