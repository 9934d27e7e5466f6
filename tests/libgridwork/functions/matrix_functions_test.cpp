// MDETERM, MINVERSE and MMULT through the call frame: ranges and macro
// arrays as operands, singular matrices, refused shapes and cells, and the
// shape of the result arrays.
#include <vector>

#include "frame_harness.h"
#include "functions/math_state.h"

namespace gridwork::testing {
namespace {

// The tests lay matrices into cells or macro arrays, pass them to the three matrix functions
// through the call frame, and check either the single value or the result array. PutRows writes a
// block of cells that Range then names by its corners, column before row, and Rows turns a result
// array into nested vectors. Operands in one test sit side by side on the same sheet, so their
// columns must not overlap.
enum Row { kMdeterm = 33, kMinverse = 34, kMmult = 35 };

class MatrixFunctionsTest : public FrameTest {
 protected:
  void TearDown() override {
    ssForgetMathState(ctx());
    FrameTest::TearDown();
  }
  // column and row give the top left cell of the block; each inner list runs to the right from
  // there.
  void PutRows(int column, int row, std::initializer_list<std::initializer_list<double>> rows) {
    int r = row;
    for (const auto& line : rows) {
      int c = column;
      for (double v : line) PutNumber(c++, r, 0, v);
      ++r;
    }
  }
  // The result's rows (one plane), owned by the fixture.
  std::vector<std::vector<double>> Rows(MoxData result) {
    // Ownership passes to the fixture first, so the array is given back even if a later check
    // fails. Call this only once for each result.
    Own(result);
    std::vector<std::vector<double>> out;
    int32_t planes = 0, rows = 0, columns = 0;
    WqCube cube = WqInitCube(result, &planes, &rows, &columns);
    EXPECT_EQ(planes, 1);
    for (int32_t r = 0; r < rows; ++r) {
      out.emplace_back();
      for (int32_t c = 0; c < columns; ++c)
        out.back().push_back(WqFloatFromDataPtr(WqCubeElement(cube, 0, r, c)));
    }
    WqFreeCube(cube);
    return out;
  }
};

TEST_F(MatrixFunctionsTest, Determinants) {
  PutRows(0, 0, {{1, 2}, {3, 4}});
  PutRows(3, 0, {{1, 2}, {2, 4}});
  EXPECT_EQ(Value(kMdeterm, {Range(0, 0, 1, 1)}), -2.0);
  // The second matrix starts at column 3, clear of the first. Its determinant is 1*4 - 2*2 = 0, an
  // ordinary result here, while MINVERSE answers a singular matrix with sSPLNUM and no array.
  EXPECT_EQ(Value(kMdeterm, {Range(3, 0, 4, 1)}), 0.0) << "singular: 0, not an error";
  EXPECT_EQ(Value(kMdeterm, {Array(MakeRows({{1, 2}, {3, 4}}))}), -2.0);
}

TEST_F(MatrixFunctionsTest, Inverse) {
  PutRows(0, 0, {{4, 7}, {2, 6}});
  FrameResult r = Call(kMinverse, {Range(0, 0, 1, 1)});
  EXPECT_EQ(r.value, 0.0);
  ASSERT_NE(r.array, 0u);
  const auto inv = Rows(r.array);
  ASSERT_EQ(inv.size(), 2u);
  // The cofactors 6, -7, -2 and 4 divided by the determinant 10.
  const double expected[2][2] = {{0.6, -0.7}, {-0.2, 0.4}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(inv[i][j], expected[i][j], 1e-15) << i << j;

  PutRows(3, 0, {{1, 2}, {2, 4}});
  r = Call(kMinverse, {Range(3, 0, 4, 1)});
  EXPECT_EQ(r.value, sSPLNUM);
  EXPECT_EQ(r.array, 0u);
}

TEST_F(MatrixFunctionsTest, RefusedOperands) {
  PutRows(0, 0, {{1, 2, 3}, {4, 5, 6}});
  // Both functions refuse the same operands, but not with the same value: a wrongly shaped range
  // gives sSPLERROR, a plain number or a ragged array sSPLTYPE.
  for (int row : {kMdeterm, kMinverse}) {
    EXPECT_EQ(Value(row, {Range(0, 0, 0, 0)}), sSPLERROR) << "one cell, row " << row;
    EXPECT_EQ(Value(row, {Range(0, 0, 2, 1)}), sSPLERROR) << "2 x 3, row " << row;
    EXPECT_EQ(Value(row, {Num(5)}), sSPLTYPE) << "a number, row " << row;
    EXPECT_EQ(Value(row, {}), sSPLARGS) << "no argument, row " << row;
    EXPECT_EQ(Value(row, {Array(MakeRows({{1, 2}, {3}}))}), sSPLTYPE) << "ragged, row " << row;
  }
  PutNumber(5, 0, 0, 1);
  PutNumber(5, 1, 0, 2);
  PutNumber(6, 1, 0, 3);  // (6, 0) stays empty
  EXPECT_EQ(Value(kMdeterm, {Range(5, 0, 6, 1)}), sSPLERROR) << "an empty cell: status 7";
  // Fills the gap left at column 6, row 0, so the same range now fails for its text. Both causes
  // show as sSPLERROR, so the value alone does not tell them apart.
  PutText(6, 0, 0, "x");
  EXPECT_EQ(Value(kMdeterm, {Range(5, 0, 6, 1)}), sSPLERROR) << "a text cell: status 14";
}

TEST_F(MatrixFunctionsTest, Products) {
  PutRows(0, 0, {{1, 2, 3}, {4, 5, 6}});
  PutRows(4, 0, {{1}, {0}, {-1}});
  // A 2 x 3 matrix by a 3 x 1 column: 1 - 3 = -2 and 4 - 6 = -2, one column of two rows.
  FrameResult r = Call(kMmult, {Range(0, 0, 2, 1), Range(4, 0, 4, 2)});
  EXPECT_EQ(Rows(r.array), (std::vector<std::vector<double>>{{-2}, {-2}}));

  // The left operand has 3 columns and the right one 2 rows, so there is no product and no array.
  r = Call(kMmult, {Range(0, 0, 2, 1), Range(0, 0, 2, 1)});
  EXPECT_EQ(r.value, sSPLTYPE) << "shapes that do not chain";
  EXPECT_EQ(r.array, 0u);

  // Unlike the other two functions, MMULT takes plain numbers, as 1 x 1 matrices.
  r = Call(kMmult, {Num(3), Num(4)});
  EXPECT_EQ(Rows(r.array), (std::vector<std::vector<double>>{{12}}));

  // 1*3 + 2*4 = 11, with the operands taken from macro arrays instead of cells.
  r = Call(kMmult, {Array(MakeRows({{1, 2}})), Array(MakeRows({{3}, {4}}))});
  EXPECT_EQ(Rows(r.array), (std::vector<std::vector<double>>{{11}}));

  EXPECT_EQ(Value(kMmult, {}), sSPLARGS);
}

}  // namespace
}  // namespace gridwork::testing
