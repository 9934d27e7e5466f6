// A chain of a million formulas, each referring to the one before it and
// spanning sheets past the grid's rows: natural-order recalculation computes
// it in depth-limited slices, so the task's stack never holds more than the
// depth limit of nested evaluations.
#include <string>

#include "formula/recalc/recalc.h"
#include "recalc_fixture.h"

namespace gridwork::testing {
namespace {

constexpr int kCells = 1000000;
constexpr int kRowsPerSheet = 32000;

SSCoord Nth(int i) {
  return SSCoord{i % kRowsPerSheet, 0, static_cast<int16_t>(i / kRowsPerSheet)};
}

// The sheet prefix of a reference ("A:" ... "Z:", "AA:" ...).
std::string Ref(const SSCoord& a) {
  std::string s;
  if (a.sheet >= 26) s += char('A' + a.sheet / 26 - 1);
  s += char('A' + a.sheet % 26);
  return s + ":A" + std::to_string(a.row + 1);
}

TEST_F(RecalcTest, AChainOfAMillionCellsRecalculatesWithoutAStackOverflow) {
  Set(Nth(0), "1");
  // One compiled "the cell above plus one" serves every cell but the first
  // of each sheet (identical formulas share one object anyway).
  const uint32_t above = Cell(Set(Nth(1), "=A1+1"))->objId;
  for (int i = 2; i < kCells; ++i) {
    SSCoord at = Nth(i);
    if (at.row == 0)
      Set(at, "=" + Ref(Nth(i - 1)) + "+1");
    else
      PutCell(ctx(), kPutCheckLimit, &at, 100, 0.0, static_cast<int32_t>(above), 0, 1);
  }
  ReCalc(ctx());
  const SSCoord last = Nth(kCells - 1);
  const uint32_t id = GetCell(ctx(), last.column, last.row, last.sheet);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Cell(id)->kind, 100);
  EXPECT_EQ(Cell(id)->value, double(kCells));
  EXPECT_EQ(ctx()->queues.obsoleteCount, 0);

  // The first cell changes: the whole chain is obsolete again and settles.
  Set(Nth(0), "11");
  ReCalc(ctx());
  EXPECT_EQ(Cell(id)->value, double(kCells + 10));
  EXPECT_EQ(ctx()->queues.obsoleteCount, 0);
}

}  // namespace
}  // namespace gridwork::testing
