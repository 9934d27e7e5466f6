// The sense scan: dependents through cells and through range records are
// marked obsolete and queued once; long chains, diamonds and cycles are
// walked without recursion and without rescanning; the queues' membership
// counts follow every list operation.
#include <string>

#include "grid_fixture.h"
#include "host/macro_values.h"
#include "model/fault_hook.h"
#include "model/object_heap.h"

namespace gridwork::testing {
namespace {

class SenseScanTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    formula_ = LiteralFormula(mkshared(ctx(), "x"));
    form_in_use(ctx(), formula_);  // the test's own reference
  }
  void TearDown() override {
    formfree(ctx(), formula_);
    GridTest::TearDown();
  }
  // A formula cell sharing the test's formula.
  uint32_t Formula(int column, int row, int sheet = 0) {
    SSCoord a{row, static_cast<int16_t>(column), static_cast<int16_t>(sheet)};
    return PutCell(ctx(), kPutNoCheck, &a, 100, 0.0, static_cast<int32_t>(formula_), 0, 0);
  }
  uint32_t formula_ = 0;
};

TEST_F(SenseScanTest, ColumnSumIsQueuedOnceAndNotRescanned) {
  for (int r = 0; r < 10; ++r) PutNumber(0, r, 0, r);
  const uint32_t sum = Formula(1, 0);
  const uint32_t user = Formula(2, 0);  // refers to the SUM cell
  SetDependent(sum, user);
  Uses(sum, Rng(0, 0, 0, 9));
  ASSERT_TRUE(Natural().empty());

  PutNumber(0, 20, 0, 1.0);  // outside the range
  EXPECT_FALSE(Obsolete(sum));
  const int before = ctx()->queues.obsoleteCount;
  PutNumber(0, 4, 0, 7.0);
  EXPECT_TRUE(Obsolete(sum));
  EXPECT_TRUE(Obsolete(user));
  EXPECT_TRUE(Cell(sum)->flags & cellflag::kTagged);
  EXPECT_EQ(Natural(), (std::vector<int32_t>{int32_t(sum), int32_t(user)}));
  EXPECT_EQ(ListCount(sum), 1);
  EXPECT_EQ(ctx()->queues.obsoleteCount, before + 2);
  EXPECT_TRUE(TestFlag(ctx(), ctxflag::kCellBecameObsolete));

  ssMakeCellObs(ctx(), user, 0);  // computed meanwhile; the SUM is still obsolete
  PutNumber(0, 4, 0, 8.0);
  EXPECT_FALSE(Obsolete(user));  // the SUM was not scanned again
  EXPECT_EQ(Natural().size(), 2u);
}

TEST_F(SenseScanTest, MillionLongChainIsWalkedWithoutRecursion) {
  constexpr int kCells = 1000000;
  std::vector<uint32_t> chain;
  chain.reserve(kCells);
  for (int i = 0; i < kCells; ++i) chain.push_back(Formula(i / 32000, i % 32000));
  const uint32_t input = PutNumber(100, 0, 0, 1.0);
  SetDependent(input, chain[0]);
  for (int i = 0; i + 1 < kCells; ++i) SetDependent(chain[i], chain[i + 1]);
  const int before = ctx()->queues.obsoleteCount;
  PutNumber(100, 0, 0, 2.0);
  EXPECT_EQ(ctx()->queues.obsoleteCount, before + kCells);
  EXPECT_TRUE(Obsolete(chain.back()));
  const std::vector<int32_t> q = Natural();
  ASSERT_EQ(q.size(), size_t(kCells));
  EXPECT_EQ(q.front(), int32_t(chain.front()));
  EXPECT_EQ(q.back(), int32_t(chain.back()));
  Drain();
}

TEST_F(SenseScanTest, DiamondsThroughRangesAreScannedOncePerCell) {
  // Layer k is two formulas in column k, both using the two cells of column
  // k - 1: 2^40 paths, 80 cells.
  constexpr int kLayers = 40;
  PutNumber(0, 0, 0, 1.0);
  PutNumber(0, 1, 0, 1.0);
  std::vector<uint32_t> top;
  for (int k = 1; k <= kLayers; ++k) {
    const uint32_t a = Formula(k, 0), b = Formula(k, 1);
    top.push_back(a);
    Uses(a, Rng(k - 1, 0, k - 1, 1));
    Uses(b, Rng(k - 1, 0, k - 1, 1));
  }
  PutNumber(0, 0, 0, 2.0);
  const std::vector<int32_t> q = Natural();
  ASSERT_EQ(q.size(), size_t(2 * kLayers));
  // Depth first: the first cell of each layer before the second of the first.
  for (int k = 0; k < kLayers; ++k) EXPECT_EQ(q[k], int32_t(top[k])) << k;
}

TEST_F(SenseScanTest, CircularFormulasEndTheScan) {
  const uint32_t input = PutNumber(0, 0, 0, 1.0);
  const uint32_t a = Formula(1, 0), b = Formula(2, 0);
  SetDependent(input, a);
  SetDependent(a, b);
  SetDependent(b, a);
  PutNumber(0, 0, 0, 2.0);
  EXPECT_EQ(Natural(), (std::vector<int32_t>{int32_t(a), int32_t(b)}));
}

TEST_F(SenseScanTest, RowOrderKeepsFlagsButQueuesNothing) {
  g()->calcOrder = 1;
  const uint32_t input = PutNumber(0, 0, 0, 1.0);
  const uint32_t f = Formula(1, 0);
  SetDependent(input, f);
  const int before = ctx()->queues.obsoleteCount;
  PutNumber(0, 0, 0, 2.0);
  EXPECT_TRUE(Obsolete(f));
  EXPECT_EQ(ctx()->queues.obsoleteCount, before + 1);
  EXPECT_TRUE(Natural().empty());
  EXPECT_EQ(ListCount(f), 0);
  ssMakeCellObs(ctx(), f, 0);
  EXPECT_EQ(ctx()->queues.obsoleteCount, before);
}

TEST_F(SenseScanTest, RemovalFromTheQueueTakesTheOnScreenNodeToo) {
  const uint32_t f = Formula(1, 0), other = Formula(1, 1);
  ssMakeCellObs(ctx(), f, 1);
  ssMakeCellObs(ctx(), other, 1);
  ssQuickAddCellToObsList(ctx(), f);
  ssQuickAddCellToObsList(ctx(), f);  // already there
  EXPECT_EQ(ListCount(f), 2);
  EXPECT_EQ(Queue(ctx()->queues.onScreen), (std::vector<int32_t>{int32_t(f)}));
  ssRemoveCellFromObsList(ctx(), &ctx()->queues.natural, f);
  EXPECT_EQ(ListCount(f), 0);
  EXPECT_TRUE(Queue(ctx()->queues.onScreen).empty());
  EXPECT_EQ(ctx()->queues.onScreen.last, nullptr);
  EXPECT_EQ(Natural(), (std::vector<int32_t>{int32_t(other)}));
  EXPECT_EQ(ctx()->queues.natural.last->cellId, int32_t(other));
  // The painter's list is emptied before a repaint, counts lowered.
  ssQuickAddCellToObsList(ctx(), other);
  ssRebuildScreenCalcList(ctx(), &ctx()->queues.onScreen);
  EXPECT_EQ(ListCount(other), 1);
  EXPECT_EQ(ctx()->queues.onScreen.first, nullptr);
  // Drained from the queue but still on the painter's list: removal takes it.
  ssQuickAddCellToObsList(ctx(), other);
  SSObsNode* n = ctx()->queues.natural.first;
  ctx()->queues.natural = SSObsList{};
  ssUnlinkCellFromObsList(ctx(), n);
  ssRemoveCellFromObsList(ctx(), &ctx()->queues.natural, other);
  EXPECT_EQ(ListCount(other), 0);
  EXPECT_EQ(ctx()->queues.onScreen.first, nullptr);
  const uint64_t faults = SSFaultCount();
  ssQuickAddCellToObsList(ctx(), f);  // not queued: refused
  EXPECT_EQ(SSFaultCount(), faults + 1);
  EXPECT_EQ(ListCount(f), 0);
  Drain();
}

TEST_F(SenseScanTest, GoalCellOfTheRunningGoalSeekIsNotScanned) {
  const uint32_t input = PutNumber(0, 0, 0, 1.0);
  const uint32_t goal = Formula(1, 0), after = Formula(2, 0);
  SetDependent(input, goal);
  SetDependent(goal, after);
  SSBksSlot slot{};
  slot.target = static_cast<int32_t>(goal);
  ctx()->whatIfSlots[0] = &slot;
  ctx()->whatIf.nesting = 1;
  ctx()->whatIf.currentSlot = 0;
  ssSenseScan(ctx(), goal);
  EXPECT_FALSE(Obsolete(after));
  ssSenseScan(ctx(), input);  // the goal is marked, but not walked past
  EXPECT_TRUE(Obsolete(goal));
  EXPECT_FALSE(Obsolete(after));
  ctx()->whatIf.nesting = 0;
  ctx()->whatIf.currentSlot = -1;
  ctx()->whatIfSlots[0] = nullptr;
  Drain();
}

std::vector<std::pair<uint32_t, uint32_t>> removed;
std::vector<uint32_t> charts;

TEST_F(SenseScanTest, StrayConstantsAreDroppedAndChartsAreHandedOn) {
  removed.clear();
  charts.clear();
  ssGridHooks().remBkptr = [](SSContext*, uint32_t id, uint32_t dep) {
    removed.emplace_back(id, dep);
  };
  ssGridHooks().bksGraph = [](SSContext*, uint32_t chart) { charts.push_back(chart); };
  const uint32_t input = PutNumber(0, 0, 0, 1.0);
  const uint32_t stray = PutNumber(1, 0, 0, 5.0);
  SetDependent(input, stray);
  const uint32_t chart = objAlloc(ctx(), 16, uint16_t(OMType::kChart));
  Uses(chart, Rng(0, 0, 0, 3));
  const uint64_t faults = SSFaultCount();
  ssSenseScan(ctx(), input);
  EXPECT_EQ(SSFaultCount(), faults + 1);
  EXPECT_EQ(removed, (std::vector<std::pair<uint32_t, uint32_t>>{{input, stray}}));
  EXPECT_EQ(charts, (std::vector<uint32_t>{chart}));
  EXPECT_FALSE(Obsolete(stray));
  objFree(ctx(), chart);
}

TEST_F(SenseScanTest, MoveScanMarksRangeDependentsForRegistration) {
  const uint32_t f = Formula(3, 0), g2 = Formula(3, 1);
  Uses(f, Rng(0, 0, 1, 5));
  Uses(g2, Rng(0, 6, 1, 9));
  const SSCoord a{2, 1, 0};
  ssMvScanCell(ctx(), &a);
  EXPECT_EQ(Cell(f)->kind, Kind(SSCellKind::kMoveTag));
  EXPECT_EQ(Cell(g2)->kind, 100);
  SetType(ctx(), f, 100, 1);
}

TEST_F(SenseScanTest, DependentsAreListedOnceEachAlongDiamondsAndSelfReferences) {
  // Three layers of two formulas, each using the column before it; the last
  // layer's second cell also uses its own column.
  PutNumber(0, 0, 0, 1.0);
  for (int k = 1; k <= 3; ++k) {
    Uses(Formula(k, 0), Rng(k - 1, 0, k - 1, 1));
    Uses(Formula(k, 1), Rng(k - 1, 0, k - 1, 1));
  }
  Uses(GetCell(ctx(), 3, 1, 0), Rng(3, 0, 3, 1));
  const SSCoord a1{0, 0, 0};
  MoxData list = WqMakeArray(0);
  list = ssGetCellBackPtrs(ctx(), list, GetCell(ctx(), 0, 0, 0), &a1, 1);
  std::vector<std::string> texts;
  for (int i = 0; i < WqArraySize(list); ++i) texts.push_back(WqStrPtrFromArray(list, i));
  EXPECT_EQ(texts, (std::vector<std::string>{"A:B1", "A:C1", "A:D1", "A:D2", "A:C2", "A:B2"}));
  WqFreeData(list);
  list = ssGetCellBackPtrs(ctx(), WqMakeArray(0), 0, &a1, 0);  // the address only, one level
  EXPECT_EQ(WqArraySize(list), 2);
  WqFreeData(list);
  for (int k = 0; k <= 3; ++k) {
    for (int r = 0; r < 2; ++r) {
      if (uint32_t id = GetCell(ctx(), k, r, 0)) {
        EXPECT_FALSE(Cell(id)->flags & cellflag::kWalkMark);
      }
    }
  }
}

std::vector<uint32_t> saved;

TEST_F(SenseScanTest, WhatIfSavesDependentsUpToTheTarget) {
  saved.clear();
  ssGridHooks().addBksRecord = [](SSContext*, uint32_t id, int) { saved.push_back(id); };
  const uint32_t input = PutNumber(0, 0, 0, 1.0);
  const uint32_t a = Formula(1, 0), b = Formula(1, 1), target = Formula(1, 2), past = Formula(1, 3);
  SetDependent(input, a);
  SetDependent(a, b);
  Uses(target, Rng(1, 0, 1, 1));  // depends on a and b through a range
  SetDependent(target, past);
  const SSCoord at{0, 0, 0};
  ssStoreBksVals(ctx(), target, input, &at);
  // The target is saved by each step that reaches it, and not walked past.
  EXPECT_EQ(saved, (std::vector<uint32_t>{a, b, target, target}));
  for (uint32_t id : {input, a, b, target}) EXPECT_FALSE(Cell(id)->flags & cellflag::kWalkMark);
}

}  // namespace
}  // namespace gridwork::testing
