// Free slots and idle compaction: registration, the compaction thresholds,
// ids and order kept by compaction, killed registered arrays, and the idle
// pass's other duties.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "heap_fixture.h"
#include "model/fault_hook.h"
#include "state/cell.h"

namespace gridwork::testing {
namespace {

// The list of arrays with free slots is itself a heap array, so the globals can be added only
// after the base set-up has initialized the heap. Arrays a test leaves behind are released by the
// base tear-down.
class JanitorTest : public HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    AddDocGlobals();
  }

  // An int array holding 1..count.
  uint32_t Numbers(int32_t count) {
    uint32_t id = xMakeArray(ctx(), 4, 0, 512, 512, 1);
    // Index -1 appends, so value v ends up at index v - 1 and the survivors of a removal can be
    // told by their values.
    for (int32_t v = 1; v <= count; ++v) zWriteArray(ctx(), id, -1, &v);
    return id;
  }
  std::vector<int32_t> Ints(uint32_t id) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < zSizeArray(ctx(), id); ++i)
      out.push_back(zReadArray(ctx(), id, nullptr, i, nullptr));
    return out;
  }
  // Counts how often an array is registered in the free-slot list, which stores ids as signed
  // ints.
  int ListEntries(uint32_t id) {
    int n = 0;
    for (int32_t v : Ints(FreeSlotList())) n += v == static_cast<int32_t>(id);
    return n;
  }
};

// A removed int slot reads -1, the size stays 10, and the result is the number of elements still
// in use: 9, then 8. Index -1 removes nothing, returns 0 and does not even fill the pattern. The
// header's freeSlots holds the count, negative while the array is registered, hence -2 with a
// single list entry.
TEST_F(JanitorTest, FFRemovalMarksInPlaceAndRegistersOnce) {
  uint32_t id = Numbers(10);
  EXPECT_EQ(FFRmvElement(ctx(), id, -1), 0);
  EXPECT_EQ(ctx()->freeSlots.filled, 0);
  EXPECT_EQ(FFRmvElement(ctx(), id, 3), 9);
  EXPECT_EQ(ctx()->freeSlots.filled, 1);
  EXPECT_EQ(FFRmvElement(ctx(), id, 7), 8);
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{1, 2, 3, -1, 5, 6, 7, -1, 9, 10}));
  EXPECT_EQ(Header(id)->freeSlots, -2);
  EXPECT_EQ(ListEntries(id), 1);
  EXPECT_EQ(Header(FreeSlotList())->freeSlots, 0);  // the list never registers itself
}

TEST_F(JanitorTest, CompactionThresholds) {
  struct Case {
    int32_t count, free;
    bool compacts;
  };
  // The rows sit on both sides of each limit. Up to 12 elements nothing is compacted, even at half
  // free. From 13 to 100 it takes 40 percent free (8 of 20, not 7), and above 100 it takes 20
  // percent (40 of 200, not 39).
  const Case cases[] = {
      {10, 4, false},  {12, 6, false},   {13, 6, true},   {13, 5, false},
      {20, 8, true},   {20, 7, false},   {100, 40, true}, {100, 39, false},
      {101, 21, true}, {101, 20, false}, {200, 40, true}, {200, 39, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " with " << c.free << " free");
    uint32_t id = Numbers(c.count);
    std::vector<int32_t> survivors;
    for (int32_t i = 0; i < c.count; ++i) {
      // Frees slot i where the integer quotient steps up, which happens exactly c.free times. With
      // 10 elements and 4 free, the slots are 2, 4, 7 and 9.
      if (i * c.free / c.count != (i + 1) * c.free / c.count)  // spread the free slots
        FFRmvElement(ctx(), id, i);
      else
        survivors.push_back(i + 1);
    }
    ASSERT_EQ(static_cast<int32_t>(survivors.size()), c.count - c.free);
    Janitor(ctx());
    ASSERT_EQ(IsValidObj(ctx(), id), 1);
    // The pass empties the list whether or not it compacts, so a skipped array loses its
    // registration but keeps its free slots.
    EXPECT_EQ(zSizeArray(ctx(), FreeSlotList()), 0);
    if (c.compacts) {
      EXPECT_EQ(Ints(id), survivors);
      EXPECT_EQ(Header(id)->freeSlots, 0);
      // The block shrinks to the survivors plus a 24-byte header: 13 elements with 6 free leave 7
      // * 4 + 24 = 52 bytes.
      EXPECT_EQ(TaskBlockSize(Header(id)), survivors.size() * 4 + 24);
    } else {
      EXPECT_EQ(zSizeArray(ctx(), id), c.count);
      EXPECT_EQ(Header(id)->freeSlots, c.free);  // no longer registered
      // The next FF-removal registers it again.
      FFRmvElement(ctx(), id, zSrchArray(ctx(), id, survivors[0]));
      EXPECT_EQ(ListEntries(id), 1);
      EXPECT_EQ(Header(id)->freeSlots, -(c.free + 1));
    }
    KillArray(ctx(), id);
    // Killing a registered array leaves a -1 in the list; this pass clears it so that the next
    // case starts with an empty list.
    Janitor(ctx());
  }
}

TEST_F(JanitorTest, CompactionKeepsEveryIdAndTheFreeChain) {
  uint32_t before = objAlloc(ctx(), 8, 1);
  uint32_t id = Numbers(20);
  uint32_t after = objAlloc(ctx(), 8, 1);
  uint32_t gap = objAlloc(ctx(), 8, 1);
  // The freed id waits on the heap's free chain. The last line expects the next allocation to
  // return it, which shows that compaction neither took it nor broke the chain.
  objFree(ctx(), gap);
  for (int32_t i = 0; i < 20; i += 2) FFRmvElement(ctx(), id, i);
  uint32_t live = objNumObjs(ctx()), next = ctx()->heap.nextId;
  uint64_t faults = SSFaultCount();
  Janitor(ctx());
  EXPECT_EQ(SSFaultCount(), faults);
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
  EXPECT_EQ(IsValidObj(ctx(), before), 1);
  EXPECT_EQ(IsValidObj(ctx(), after), 1);
  EXPECT_EQ(objNumObjs(ctx()), live);
  EXPECT_EQ(ctx()->heap.nextId, next);
  EXPECT_EQ(objAlloc(ctx(), 8, 1), gap);
}

TEST_F(JanitorTest, RecordArraySurvivorsKeepTheirOrder) {
  struct Rec {
    int32_t v[4];
  };
  uint32_t id = xMakeArray(ctx(), 16, 0, 256, 256, 0);
  for (int32_t k = 0; k < 20; ++k) {
    Rec r{{k, -1, k * 10, -1}};  // -1 words alone do not make a free slot
    zWriteArray(ctx(), id, -1, &r);
  }
  // Eight of 20 is exactly 40 percent, so the array is compacted. The slots include both ends and
  // adjacent pairs, and the check on v[2] shows that records move whole.
  for (int32_t i : {0, 3, 4, 9, 15, 16, 18, 19}) FFRmvElement(ctx(), id, i);
  Janitor(ctx());
  ASSERT_EQ(zSizeArray(ctx(), id), 12);
  std::vector<int32_t> keys;
  for (int32_t i = 0; i < 12; ++i) {
    Rec r;
    zReadArray(ctx(), id, nullptr, i, &r);
    keys.push_back(r.v[0]);
    EXPECT_EQ(r.v[2], r.v[0] * 10);
  }
  EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 5, 6, 7, 8, 10, 11, 12, 13, 14, 17}));
}

TEST_F(JanitorTest, KilledRegisteredArrayLeavesAMinusOneThatJanitorSkips) {
  uint32_t keep = Numbers(20);
  uint32_t doomed = Numbers(20);
  for (int32_t i = 0; i < 10; ++i) {
    FFRmvElement(ctx(), keep, i);
    FFRmvElement(ctx(), doomed, i);
  }
  KillArray(ctx(), doomed);
  // Killing the array overwrites its entry with -1 instead of closing the gap. The list's own
  // freeSlots becomes -1, yet the list is not entered in itself.
  EXPECT_EQ(Ints(FreeSlotList()), (std::vector<int32_t>{static_cast<int32_t>(keep), -1}));
  EXPECT_EQ(Header(FreeSlotList())->freeSlots, -1);
  uint64_t faults = SSFaultCount();
  Janitor(ctx());
  EXPECT_EQ(SSFaultCount(), faults);
  EXPECT_EQ(zSizeArray(ctx(), keep), 10);
  EXPECT_EQ(zSizeArray(ctx(), FreeSlotList()), 0);
}

TEST_F(JanitorTest, ElementsLongerThanThePatternAreNotRemoved) {
  uint32_t id = xMakeArray(ctx(), 64, 3, 0, 0, 0);
  uint64_t faults = SSFaultCount();
  // A 64-byte element cannot be marked with the pattern, so the call reports one fault, returns
  // the unchanged count of 3 and leaves the bytes alone.
  EXPECT_EQ(FFRmvElement(ctx(), id, 1), 3);
  EXPECT_EQ(SSFaultCount() - faults, 1u);
  EXPECT_EQ(Header(id)->freeSlots, 0);
  EXPECT_EQ(zSizeArray(ctx(), FreeSlotList()), 0);
  std::vector<uint8_t> zeros(64, 0);
  EXPECT_EQ(std::memcmp(ReadArrayP(ctx(), id, 1), zeros.data(), 64), 0);
}

TEST_F(JanitorTest, IdlePassShrinksArrayFormulasAndRefreshesTheTimeZone) {
  ctx()->arrayFormulas.tableNeedsShrink = 1;
  // A value no time zone has, so the check fails unless the pass really sets it. The C variable
  // timezone counts seconds west of UTC, hence the negation below.
  SSGMTOffset = 123456;
  uint32_t list = FreeSlotList();
  Janitor(ctx());
  EXPECT_EQ(ctx()->arrayFormulas.tableNeedsShrink, 0);
  tzset();
  EXPECT_EQ(SSGMTOffset, -timezone);
  EXPECT_EQ(FreeSlotList(), list);  // an empty list is kept as it is
}

TEST_F(JanitorTest, RangeColumnMask) {
  struct Case {
    int16_t first, last;
    uint16_t mask;
  };
  // Each column sets bit column mod 16. Columns 14 to 17 give bits 14, 15, 0 and 1, which is
  // 0xC003, and column 20 gives bit 4. A range of 16 or more columns, or -1 for both ends, sets
  // all bits.
  for (const Case& c : {Case{3, 5, 0x0038}, Case{14, 17, 0xC003}, Case{0, 701, 0xFFFF},
                        Case{-1, -1, 0xFFFF}, Case{20, 20, 0x0010}}) {
    SSRange r{0, 10, c.first, 0, c.last, 0};
    uint16_t mask = 0;
    AddRngHash(ctx(), &mask, &r);
    EXPECT_EQ(mask, c.mask) << c.first << ".." << c.last;
  }
}

}  // namespace
}  // namespace gridwork::testing
