// Growable arrays: exact growth, reads past the end, removal, insertion, search
// and the refusal of ids that are not arrays.
#include "model/zarray.h"

#include <gtest/gtest.h>

#include <vector>

#include "heap_fixture.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"

namespace gridwork::testing {
namespace {

// Four 4-byte fields without padding, so its size matches the element size of 16 given to
// xMakeArray in the record tests.
struct Range16 {
  int32_t a, b, c, d;
  bool operator==(const Range16&) const = default;
};

class ZArrayTest : public HeapTest {
 protected:
  // Appends through zWriteArray, one exact growth per value; an empty list gives an int array of
  // count 0.
  uint32_t IntArray(std::initializer_list<int32_t> values) {
    uint32_t id = xMakeArray(ctx(), 4, 0, 512, 512, 1);
    for (int32_t v : values) zWriteArray(ctx(), id, -1, &v);
    return id;
  }
  std::vector<int32_t> Ints(uint32_t id) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < zSizeArray(ctx(), id); ++i)
      out.push_back(zReadArray(ctx(), id, nullptr, i, nullptr));
    return out;
  }
};

TEST_F(ZArrayTest, NewArrayHeader) {
  uint32_t id = xMakeArray(ctx(), 16, 3, 256, 256, 0);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(ObjType(ctx(), id), 4);
  zArray* a = Header(id);
  EXPECT_EQ(a->intFlag, 0);
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(a->elemSize, 16);
  EXPECT_EQ(a->freeSlots, 0);
  EXPECT_EQ(a->userWord, 0);
  // The block is a 24-byte header followed by the elements: 3 * 16 + 24 = 72 bytes.
  EXPECT_EQ(TaskBlockSize(a), 3u * 16 + 24);
  EXPECT_EQ(Range16{}, *static_cast<Range16*>(ReadArrayP(ctx(), id, 2)));
}

TEST_F(ZArrayTest, IntArrayGrowsToTheWrittenIndexAndReadsZeroPastTheEnd) {
  uint32_t id = IntArray({});
  EXPECT_EQ(zReadArray(ctx(), id, nullptr, 0, nullptr), 0);
  int32_t v = 77;
  // Index 5 in an empty array raises the count to 6, and the five skipped elements must read as
  // zero.
  zWriteArray(ctx(), id, 5, &v);
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{0, 0, 0, 0, 0, 77}));
  EXPECT_EQ(zReadArray(ctx(), id, Header(id), 6, nullptr), 0);
  EXPECT_EQ(zReadArray(ctx(), id, nullptr, 1000, nullptr), 0);
  EXPECT_EQ(getObjSize(ctx(), id), 6 * 4 + 24);
  EXPECT_EQ(TaskBlockSize(Header(id)), 6u * 4 + 24);
  // Index 6 equals the count, so there is no element to point at, although zReadArray answers 0
  // for the same index.
  EXPECT_EQ(ReadArrayP(ctx(), id, 6), nullptr);
}

TEST_F(ZArrayTest, WriteAtMinusOneAppends) {
  uint32_t id = IntArray({1, 2, 3});
  int32_t v = 4;
  zWriteArray(ctx(), id, -1, &v);
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{1, 2, 3, 4}));
  v = 9;
  zWriteArray(ctx(), id, 1, &v);  // below the count: no growth
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{1, 9, 3, 4}));
}

// A table filled one element at a time reads as zWriteArray would leave it,
// with an exact count and object size, while its block is resized only as
// its room runs out; the ordinary operations afterwards give exact sizes again.
TEST_F(ZArrayTest, GrowingWriteKeepsRoomButAnExactCount) {
  uint32_t grown = IntArray({}), exact = IntArray({});
  std::vector<int32_t> at;
  // The step skips every third index (0, 1, 3, 4, 6, 7, ...), so writes alternate between
  // appending and leaving a gap of one.
  for (int32_t i = 0; i < 3000; i += 1 + i % 3) at.push_back(i);
  // These follow index 148: 7 and 0 overwrite, 5000 jumps far ahead and 4999 lands below the new
  // count, as do all the later indexes.
  at.insert(at.begin() + 100, {7, 0, 5000, 4999});  // below the count, a gap
  int resizes = 0;
  for (int32_t i : at) {
    const size_t before = TaskBlockSize(Header(grown));
    int32_t v = i * 3 + 1;
    ASSERT_TRUE(zWriteArrayGrowing(ctx(), grown, i, &v));
    zWriteArray(ctx(), exact, i, &v);
    // A resize shows only as a changed block size, so the size is taken before the write.
    resizes += TaskBlockSize(Header(grown)) != before;
    ASSERT_EQ(zSizeArray(ctx(), grown), zSizeArray(ctx(), exact));
    ASSERT_EQ(getObjSize(ctx(), grown), getObjSize(ctx(), exact));
  }
  EXPECT_EQ(Ints(grown), Ints(exact));
  // The first 100 writes and the jump to 5000 each raise the count, so resizing to the exact size
  // would take 101 resizes.
  EXPECT_LE(resizes, 25);
  EXPECT_GE(TaskBlockSize(Header(grown)), TaskBlockSize(Header(exact)));

  int32_t v = 9;
  // One append and one removal through the ordinary calls are enough to drop the spare room, which
  // the equal block sizes below prove.
  zWriteArray(ctx(), grown, -1, &v);
  zWriteArray(ctx(), exact, -1, &v);
  EXPECT_EQ(RmvElement(ctx(), grown, 3), RmvElement(ctx(), exact, 3));
  EXPECT_EQ(Ints(grown), Ints(exact));
  EXPECT_EQ(TaskBlockSize(Header(grown)), TaskBlockSize(Header(exact)));
}

TEST_F(ZArrayTest, GrowingWriteRefusesWhatZWriteArrayRefuses) {
  uint32_t id = IntArray({1, 2, 3});
  int32_t v = 4;
  const uint64_t faults = SSFaultCount();
  // Unlike zWriteArray, the growing write does not take -1 as an append. The three refusals are a
  // negative index, a null source and an object that is not an array, with one fault each.
  EXPECT_FALSE(zWriteArrayGrowing(ctx(), id, -1, &v));
  EXPECT_FALSE(zWriteArrayGrowing(ctx(), id, 5, nullptr));
  EXPECT_FALSE(zWriteArrayGrowing(ctx(), objAlloc(ctx(), 12, 2), 0, &v));
  EXPECT_EQ(SSFaultCount() - faults, 3u);
  hosttest::FailAllocations(1);
  // Index 1000 needs a larger block, so the failing allocation is reached; the count and the
  // contents must stay as they were.
  EXPECT_FALSE(zWriteArrayGrowing(ctx(), id, 1000, &v));
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ZArrayTest, RecordArrayCopiesWholeElements) {
  uint32_t id = xMakeArray(ctx(), 16, 0, 256, 256, 0);
  Range16 r{1, 2, 3, 4};
  zWriteArray(ctx(), id, 2, &r);
  ASSERT_EQ(zSizeArray(ctx(), id), 3);
  Range16 out{9, 9, 9, 9};
  // For records the value arrives through the last argument, and the returned 0 carries no data.
  EXPECT_EQ(zReadArray(ctx(), id, nullptr, 2, &out), 0);
  EXPECT_EQ(out, r);
  zReadArray(ctx(), id, nullptr, 0, &out);
  EXPECT_EQ(out, Range16{});  // skipped elements read as zero
  // Reading past the end of a record array is refused and leaves dest alone.
  uint64_t faults = SSFaultCount();
  out = {7, 7, 7, 7};
  zReadArray(ctx(), id, nullptr, 3, &out);
  EXPECT_EQ(out, (Range16{7, 7, 7, 7}));
  EXPECT_EQ(SSFaultCount() - faults, 1u);
}

TEST_F(ZArrayTest, RemoveShiftsAndShrinks) {
  uint32_t id = IntArray({10, 20, 30, 40});
  // An index at the count removes nothing and returns the unchanged count 4. A negative index also
  // removes nothing but returns 0, so a result of 0 does not prove the array empty.
  EXPECT_EQ(RmvElement(ctx(), id, 4), 4);
  EXPECT_EQ(RmvElement(ctx(), id, -1), 0);
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{10, 20, 30, 40}));
  EXPECT_EQ(RmvElement(ctx(), id, 1), 3);
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{10, 30, 40}));
  EXPECT_EQ(TaskBlockSize(Header(id)), 3u * 4 + 24);
  EXPECT_EQ(RmvElement(ctx(), id, 2), 2);
  EXPECT_EQ(RmvElement(ctx(), id, 0), 1);
  EXPECT_EQ(RmvElement(ctx(), id, 0), 0);
  EXPECT_EQ(zSizeArray(ctx(), id), 0);
}

TEST_F(ZArrayTest, InsertAtEveryPositionAndRefuseOutside) {
  uint32_t id = IntArray({2, 4});
  int32_t v = 1;
  InsertArrayElement(ctx(), id, 0, &v);
  v = 3;
  InsertArrayElement(ctx(), id, 2, &v);
  v = 5;
  // Index 4 equals the count at this point, which is still allowed and appends; 6 and -1 below are
  // outside 0 to 5 and add a fault each.
  InsertArrayElement(ctx(), id, 4, &v);
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  uint64_t faults = SSFaultCount();
  InsertArrayElement(ctx(), id, 6, &v);
  InsertArrayElement(ctx(), id, -1, &v);
  EXPECT_EQ(SSFaultCount() - faults, 2u);
  EXPECT_EQ(zSizeArray(ctx(), id), 5);
}

TEST_F(ZArrayTest, Searches) {
  uint32_t ints = IntArray({0, 0, 7, 0, 9, 7});
  EXPECT_EQ(zSrchArray(ctx(), ints, 7), 2);
  EXPECT_EQ(zSrchArray(ctx(), ints, 8), -1);
  int32_t found = 0;
  // Finds the first element that differs from 0, starting at the given index: from 0 it passes two
  // zeros to the 7 at index 2, from 3 it passes one to the 9 at index 4.
  EXPECT_EQ(InvSrchArray(ctx(), ints, 0, 0, &found), 2);
  EXPECT_EQ(found, 7);
  EXPECT_EQ(InvSrchArray(ctx(), ints, 3, 0, &found), 4);
  EXPECT_EQ(found, 9);
  EXPECT_EQ(InvSrchArray(ctx(), ints, 6, 0, &found), -1);

  uint32_t records = xMakeArray(ctx(), 16, 0, 256, 256, 0);
  Range16 a{1, 2, 3, 4}, b{1, 2, 3, 5};
  zWriteArray(ctx(), records, -1, &a);
  zWriteArray(ctx(), records, -1, &b);
  // Record arrays take a pointer to the wanted element instead of a value. The two records differ
  // only in their last field, so a comparison of fewer than 16 bytes would answer 0.
  EXPECT_EQ(zSrchArray(ctx(), records, &b), 1);
  Range16 c{1, 2, 3, 6};
  EXPECT_EQ(zSrchArray(ctx(), records, &c), -1);
  uint64_t faults = SSFaultCount();
  EXPECT_EQ(InvSrchArray(ctx(), records, 0, 0, &found), -1);  // int arrays only
  EXPECT_EQ(SSFaultCount() - faults, 1u);
}

TEST_F(ZArrayTest, CopyIsIndependent) {
  uint32_t id = IntArray({1, 2, 3});
  uint32_t copy = CopyArray(ctx(), id);
  ASSERT_NE(copy, 0u);
  int32_t v = 99;
  zWriteArray(ctx(), copy, 0, &v);
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Ints(copy), (std::vector<int32_t>{99, 2, 3}));
  KillArray(ctx(), copy);
  EXPECT_EQ(IsValidObj(ctx(), copy), 0);
}

TEST_F(ZArrayTest, IdsThatAreNotArraysAreRefused) {
  uint32_t str = objAlloc(ctx(), 12, 2);
  uint32_t freed = IntArray({1});
  KillArray(ctx(), freed);
  // Four kinds of bad id: zero, a live object of another type, an array already freed and a number
  // never handed out here.
  for (uint32_t id : {0u, str, freed, 5000u}) {
    SCOPED_TRACE(id);
    uint64_t faults = SSFaultCount();
    int32_t v = 1;
    EXPECT_EQ(zSizeArray(ctx(), id), 0);
    EXPECT_EQ(zReadArray(ctx(), id, nullptr, 0, nullptr), 0);
    EXPECT_EQ(ReadArrayP(ctx(), id, 0), nullptr);
    zWriteArray(ctx(), id, -1, &v);
    EXPECT_EQ(RmvElement(ctx(), id, 0), 0);
    EXPECT_EQ(zSrchArray(ctx(), id, 1), -1);
    EXPECT_EQ(CopyArray(ctx(), id), 0u);
    KillArray(ctx(), id);
    EXPECT_EQ(FFRmvElement(ctx(), id, 0), 0);
    // Each of the nine calls above must add exactly one fault; a call added to the loop changes
    // this number.
    EXPECT_EQ(SSFaultCount() - faults, 9u);
  }
  // KillArray was also given this id, so the object must outlive the refusal with its 12 bytes
  // unchanged.
  EXPECT_EQ(IsValidObj(ctx(), str), 1);
  EXPECT_EQ(TaskBlockSize(ObjPtr(ctx(), str)), 12u);
}

TEST_F(ZArrayTest, RefusedGrowthKeepsTheArray) {
  uint32_t id = IntArray({1, 2, 3});
  hosttest::FailAllocations(1);
  int32_t v = 4;
  zWriteArray(ctx(), id, 1000, &v);
  // The call's result is not looked at here; the failed growth is seen through memErr.
  EXPECT_EQ(memErr, kMemErrAllocFailed);
  EXPECT_EQ(Ints(id), (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace gridwork::testing
