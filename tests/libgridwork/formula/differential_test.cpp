// Differential test: random edit scripts on a sheet of a few hundred
// formulas; after every step and in every order and mode, recalculation must
// give the values of computing every formula from scratch. Formulas refer
// only to earlier columns, so each has one right value; row order gets
// enough sweeps to settle its forward references.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

constexpr int kRows = 60;
constexpr int kColumns = 5;  // column A numbers, B-E formulas

struct Formula {
  enum Kind { kLinear, kSum } kind;
  int c1, r1, c2, r2;  // operands: two cells, or the corners of a range
  int k;
};

std::string Name(int c, int r) { return std::string(1, char('A' + c)) + std::to_string(r + 1); }

class DifferentialTest : public RecalcTest {
 protected:
  std::mt19937 rng{12345};
  double inputs[kRows] = {};
  Formula formulas[kColumns][kRows] = {};

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  Formula Random(int c) {
    Formula f{};
    f.kind = Pick(4) == 0 ? Formula::kSum : Formula::kLinear;
    f.c1 = Pick(c), f.r1 = Pick(kRows), f.c2 = Pick(c), f.r2 = Pick(kRows);
    f.k = Pick(7) - 3;
    if (f.kind == Formula::kSum) {
      f.c2 = f.c1 + Pick(c - f.c1);
      f.r2 = std::min(kRows - 1, f.r1 + Pick(8));
    }
    return f;
  }

  std::string Text(const Formula& f) {
    if (f.kind == Formula::kSum)
      return "=SUM(" + Name(f.c1, f.r1) + ".." + Name(f.c2, f.r2) + ")+" + std::to_string(f.k + 3);
    return "=" + Name(f.c1, f.r1) + "*2-" + Name(f.c2, f.r2) + "+" + std::to_string(f.k + 3);
  }

  void SetFormula(int c, int r) {
    formulas[c][r] = Random(c);
    Set(SSCoord{r, static_cast<int16_t>(c), 0}, Text(formulas[c][r]));
  }
  void SetInput(int r) {
    inputs[r] = Pick(21) - 10;
    Set(SSCoord{r, 0, 0}, std::to_string(static_cast<int>(inputs[r])));
  }

  // Every value computed from scratch, column by column.
  std::vector<std::vector<double>> Expected() {
    std::vector<std::vector<double>> v(kColumns, std::vector<double>(kRows));
    for (int r = 0; r < kRows; ++r) v[0][r] = inputs[r];
    for (int c = 1; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) {
        const Formula& f = formulas[c][r];
        if (f.kind == Formula::kSum) {
          double s = 0;
          for (int cc = f.c1; cc <= f.c2; ++cc)
            for (int rr = f.r1; rr <= f.r2; ++rr) s += v[cc][rr];
          v[c][r] = s + f.k + 3;
        } else {
          v[c][r] = v[f.c1][f.r1] * 2 - v[f.c2][f.r2] + f.k + 3;
        }
      }
    return v;
  }

  void Check(const std::string& where) {
    const auto v = Expected();
    for (int c = 1; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) {
        const SSCell* cell = Cell(GetCell(ctx(), c, r, 0));
        ASSERT_EQ(cell->kind, 100) << where << " " << Name(c, r);
        ASSERT_EQ(cell->value, v[c][r]) << where << " " << Name(c, r);
      }
  }

  void Script(int order, int mode) {
    Order(order);
    Mode(mode);
    Iterations(order == 1 ? kColumns + 1 : 1);
    for (int r = 0; r < kRows; ++r) SetInput(r);
    for (int c = 1; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) SetFormula(c, r);
    ReCalc(ctx());
    Check("initial");
    for (int step = 0; step < 60; ++step) {
      const int what = Pick(3);
      if (what == 0) {
        SetFormula(1 + Pick(kColumns - 1), Pick(kRows));
      } else {
        for (int n = Pick(3) + 1; n > 0; --n) SetInput(Pick(kRows));
      }
      // Automatic natural order also drains in background slices.
      if (order == 0 && mode == 1 && Pick(2) == 0)
        while (ssBackCalcEnabled(ctx())) ssPerformBackgroundRecalc(ctx());
      else
        ReCalc(ctx());
      Check("step " + std::to_string(step));
    }
  }
};

TEST_F(DifferentialTest, NaturalOrderAutomatic) { Script(0, 1); }
TEST_F(DifferentialTest, NaturalOrderOnCommand) { Script(0, 0); }
TEST_F(DifferentialTest, NaturalOrderAtIntervals) { Script(0, 2); }
TEST_F(DifferentialTest, RowOrder) { Script(1, 1); }
TEST_F(DifferentialTest, ColumnOrder) { Script(2, 0); }

}  // namespace
}  // namespace gridwork::testing
