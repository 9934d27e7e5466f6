// Object heap: ids, reuse order, errors, sizes, release and allocation faults.
#include "model/object_heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "heap_fixture.h"
#include "model/cell_store.h"
#include "model/fault_hook.h"
#include "model/view_record.h"
#include "state/cell.h"

namespace gridwork::testing {
namespace {

// Drives the heap through its calls and then checks both the answer and the heap's own state:
// nextId, freeHead, the live count and the global memErr. Allocators answer id 0 on failure, while
// the calls that return a status answer -1. Task blocks and pool blocks draw from one sequence of
// ids, but each family has its own free call. Where a test sets memErr to 0 first, a code left by
// an earlier failure could otherwise satisfy the check. Many tests name ids by number, which works
// because they start on a heap that has handed out none.
class ObjectHeapTest : public HeapTest {
 protected:
  std::vector<uint32_t> AllocMany(int n, int32_t size = 16) {
    std::vector<uint32_t> ids;
    for (int k = 0; k < n; ++k) ids.push_back(objAlloc(ctx(), size, 1));
    return ids;
  }
};

TEST_F(ObjectHeapTest, FirstIdIsOneAndIdZeroIsNeverValid) {
  EXPECT_EQ(IsValidObj(ctx(), 0), 0);
  EXPECT_EQ(IsValidObj(ctx(), 1), 0);
  uint32_t id = objAlloc(ctx(), 40, 1);
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(IsValidObj(ctx(), 1), 1);
  EXPECT_EQ(IsValidObj(ctx(), 0), 0);
  EXPECT_EQ(ctx()->heap.nextId, 2u);
  EXPECT_EQ(objNumObjs(ctx()), 1u);
  // The limit is held in ids, but its setting counts in units of 1,024 (IdLimitExhaustion turns 1
  // into 1,024), so 64,000 units make 65,536,000 ids.
  EXPECT_EQ(ctx()->heap.idLimit, 64000u * 1024u);
  EXPECT_EQ(ctx()->heap.settings.ready, 1);
  // The block is zero-filled.
  std::vector<char> zeros(40, 0);
  EXPECT_EQ(std::memcmp(ObjPtr(ctx(), id), zeros.data(), 40), 0);
}

TEST_F(ObjectHeapTest, FreedIdsAreReusedLastFreedFirst) {
  AllocMany(8);
  ASSERT_EQ(objFree(ctx(), 5), 0);
  ASSERT_EQ(objFree(ctx(), 7), 0);
  EXPECT_EQ(objNumObjs(ctx()), 6u);
  // Freeing 5 and then 7 puts 7 at the head of the free chain, so it comes back first. nextId
  // stays at 9 until both freed ids are used up, and then 9 itself is handed out.
  EXPECT_EQ(objAlloc(ctx(), 8, 1), 7u);
  EXPECT_EQ(objAlloc(ctx(), 8, 1), 5u);
  EXPECT_EQ(ctx()->heap.nextId, 9u);
  EXPECT_EQ(objAlloc(ctx(), 8, 1), 9u);
  EXPECT_EQ(objNumObjs(ctx()), 9u);
}

TEST_F(ObjectHeapTest, DoubleFreeIsABadIdAndLeavesTheChain) {
  AllocMany(8);
  ASSERT_EQ(objFree(ctx(), 3), 0);
  ASSERT_EQ(objFree(ctx(), 5), 0);
  // The second free has to fail before it touches the chain. Linked in twice, 5 would become its
  // own successor and two later allocations would share one id.
  EXPECT_EQ(objFree(ctx(), 5), -1);
  EXPECT_EQ(memErr, kMemErrBadId);
  EXPECT_EQ(ctx()->heap.freeHead, 5u);
  EXPECT_EQ(objNumObjs(ctx()), 6u);
  EXPECT_EQ(objAlloc(ctx(), 8, 1), 5u);
  EXPECT_EQ(objAlloc(ctx(), 8, 1), 3u);
  EXPECT_EQ(objAlloc(ctx(), 8, 1), 9u);
}

TEST_F(ObjectHeapTest, BadIdsAreRefusedByEveryOperation) {
  AllocMany(4);
  objFree(ctx(), 2);
  // With the two literals in the loop this gives four kinds of invalid id: the reserved 0, one
  // given back, the next one not yet handed out, and one far beyond nextId.
  const uint32_t freed = 2, never = 5;
  for (uint32_t id : {0u, freed, never, 1000u}) {
    SCOPED_TRACE(id);
    memErr = 0;
    EXPECT_EQ(objFree(ctx(), id), -1);
    EXPECT_EQ(memErr, kMemErrBadId);
    memErr = 0;
    EXPECT_EQ(objPoolFree(ctx(), id, pool_), -1);
    EXPECT_EQ(memErr, kMemErrBadId);
    memErr = 0;
    EXPECT_EQ(objResize(ctx(), id, 8), -1);
    EXPECT_EQ(memErr, kMemErrBadId);
    memErr = 0;
    // objCopy returns an id, so it signals refusal with 0 instead of -1.
    EXPECT_EQ(objCopy(ctx(), id), 0u);
    EXPECT_EQ(memErr, kMemErrBadId);
    EXPECT_EQ(IsValidObj(ctx(), id), 0);
  }
  // Refused calls change nothing: 4 allocations less 1 free leave 3 objects, and nextId is still
  // 5.
  EXPECT_EQ(objNumObjs(ctx()), 3u);
  EXPECT_EQ(ctx()->heap.nextId, 5u);
}

TEST_F(ObjectHeapTest, AllocatorArgumentErrors) {
  struct Case {
    int32_t size;
    uint16_t type;
    int16_t err;
  };
  // The third case breaks both rules at once and so fixes the order of the checks: the missing
  // type is reported before the negative size.
  for (const Case& c :
       {Case{8, 0, kMemErrNoType}, Case{-1, 1, kMemErrNegativeSize}, Case{-1, 0, kMemErrNoType}}) {
    memErr = 0;
    EXPECT_EQ(objAlloc(ctx(), c.size, c.type), 0u);
    EXPECT_EQ(memErr, c.err);
    memErr = 0;
    EXPECT_EQ(objPoolAlloc(ctx(), c.size, c.type, pool_), 0u);
    EXPECT_EQ(memErr, c.err);
  }
  EXPECT_EQ(objNumObjs(ctx()), 0u);
  EXPECT_EQ(ctx()->heap.nextId, 1u);
  memErr = 0;
  uint32_t id = objAlloc(ctx(), 8, 1);
  EXPECT_EQ(objResize(ctx(), id, -4), -1);
  EXPECT_EQ(memErr, kMemErrNegativeSize);
}

TEST_F(ObjectHeapTest, ObjectSizesByType) {
  struct Case {
    uint16_t type;
    int32_t size;
  };
  const Case cases[] = {{5, 88},  {6, 88},  {10, 88}, {11, 88},  {12, 88},
                        {13, 88}, {14, 12}, {15, 24}, {16, 155}, {18, 16},
                        {7, 0},   {9, 0},   {17, 0},  {19, 0},   {31, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // No row of the table expects 200, so a match shows that the size comes from the type and not
    // from the length of the block.
    uint32_t id = objAlloc(ctx(), 200, c.type);
    uint64_t faults = SSFaultCount();
    EXPECT_EQ(getObjSize(ctx(), id), c.size);
    // A size of 0 stands for "no size known for this type" and must be accompanied by exactly one
    // fault; a type with a size raises none.
    EXPECT_EQ(SSFaultCount() - faults, c.size == 0 ? 1u : 0u);
  }
  // Owner bits do not change the type.
  EXPECT_EQ(getObjSize(ctx(), objAlloc(ctx(), 8, 0x7FE0 | 14)), 12);

  uint32_t cell = objPoolAlloc(ctx(), 32, 1, pool_);
  EXPECT_EQ(getObjSize(ctx(), cell), 32);

  uint32_t str = objAlloc(ctx(), 24, 2);
  static_cast<int32_t*>(ObjPtr(ctx(), str))[1] = 17;  // {refs; size; text}
  EXPECT_EQ(getObjSize(ctx(), str), 17);

  uint32_t formula = objAlloc(ctx(), 24, 3);
  // The third int32 of a formula holds its total size, and that stored number is the answer, not
  // the 24 bytes allocated.
  static_cast<int32_t*>(ObjPtr(ctx(), formula))[2] = 52;
  EXPECT_EQ(getObjSize(ctx(), formula), 52);

  // 16 * 10 = 160 bytes of elements plus 24 more make 184.
  EXPECT_EQ(getObjSize(ctx(), xMakeArray(ctx(), 16, 10, 0, 0, 0)), 184);

  uint32_t view = objAlloc(ctx(), sizeof(SSView) + 5 * 8, 1);
  // The type is written straight into the type table, so the block is allocated as type 1 and
  // becomes a view afterwards.
  ctx()->heap.types[view] = 8;
  auto* v = static_cast<SSView*>(ObjPtr(ctx(), view));
  v->rowSpanCount = 3;
  v->colSpanCount = 2;
  // The 3 row spans and 2 column spans take 5 * 8 = 40 of these bytes, which is the room added to
  // sizeof(SSView) above.
  EXPECT_EQ(getObjSize(ctx(), view), 876);

  uint64_t faults = SSFaultCount();
  EXPECT_EQ(getObjSize(ctx(), 0), 0);
  EXPECT_EQ(getObjSize(ctx(), 9999), 0);
  EXPECT_EQ(SSFaultCount() - faults, 2u);
}

TEST_F(ObjectHeapTest, CopyKeepsTypeWordAndContents) {
  uint32_t id = objAlloc(ctx(), 12, 0x0140 | 2);
  std::memcpy(ObjPtr(ctx(), id), "hello, heap", 12);
  uint32_t copy = objCopy(ctx(), id);
  ASSERT_NE(copy, 0u);
  EXPECT_NE(copy, id);
  EXPECT_NE(ObjPtr(ctx(), copy), ObjPtr(ctx(), id));
  // 0x0142 is type 2 in the low five bits plus the owner bits 0x0140. The copy must carry the
  // whole word, not just the type.
  EXPECT_EQ(ObjTypeWord(ctx(), copy), 0x0142);
  EXPECT_STREQ(static_cast<char*>(ObjPtr(ctx(), copy)), "hello, heap");
  EXPECT_EQ(TaskBlockSize(ObjPtr(ctx(), copy)), 12u);

  objFree(ctx(), id);
  memErr = 0;
  EXPECT_EQ(objCopy(ctx(), id), 0u);
  EXPECT_EQ(memErr, kMemErrBadId);
}

TEST_F(ObjectHeapTest, ResizeKeepsIdAndContents) {
  uint32_t id = objAlloc(ctx(), 8, 1);
  std::memcpy(ObjPtr(ctx(), id), "1234567", 8);
  ASSERT_EQ(objResize(ctx(), id, 4096), 0);
  // Growing may move the block, so the pointer is fetched again through the id, which stays the
  // same.
  EXPECT_STREQ(static_cast<char*>(ObjPtr(ctx(), id)), "1234567");
  EXPECT_EQ(TaskBlockSize(ObjPtr(ctx(), id)), 4096u);

  void* before = ObjPtr(ctx(), id);
  // Makes the next allocation fail. The resize must then leave the old block in place with its
  // contents, because the id still refers to it.
  hosttest::FailAllocations(1);
  memErr = 0;
  EXPECT_EQ(objResize(ctx(), id, 1 << 20), -1);
  EXPECT_EQ(memErr, kMemErrAllocFailed);
  EXPECT_EQ(ObjPtr(ctx(), id), before);
  EXPECT_STREQ(static_cast<char*>(ObjPtr(ctx(), id)), "1234567");
}

TEST_F(ObjectHeapTest, PoolBlocksCarryBit15AndStayInTheirFamily) {
  uint32_t cell = objPoolAlloc(ctx(), 32, 1, pool_);
  ASSERT_NE(cell, 0u);
  EXPECT_EQ(ObjTypeWord(ctx(), cell), kOMPoolBit | 1);
  EXPECT_EQ(hosttest::LivePoolBlocks(pool_), 1u);
  // A pool block is never copied, resized or freed as a task block.
  uint64_t faults = SSFaultCount();
  EXPECT_EQ(objCopy(ctx(), cell), 0u);
  EXPECT_EQ(objResize(ctx(), cell, 64), -1);
  EXPECT_EQ(objFree(ctx(), cell), -1);
  EXPECT_EQ(memErr, kMemErrBadId);
  // Each of the three refusals counts as one fault, and the cell stays valid.
  EXPECT_EQ(SSFaultCount() - faults, 3u);
  EXPECT_EQ(IsValidObj(ctx(), cell), 1);

  uint32_t plain = objAlloc(ctx(), 32, 1);
  // The rule holds the other way round too: a task block cannot be given back through the pool's
  // free call.
  EXPECT_EQ(objPoolFree(ctx(), plain, pool_), -1);
  EXPECT_EQ(IsValidObj(ctx(), plain), 1);

  EXPECT_EQ(objPoolFree(ctx(), cell, pool_), 0);
  EXPECT_EQ(hosttest::LivePoolBlocks(pool_), 0u);
  EXPECT_EQ(IsValidObj(ctx(), cell), 0);
}

TEST_F(ObjectHeapTest, MemCloseReturnsEveryBlock) {
  for (int k = 0; k < 300; ++k) objPoolAlloc(ctx(), 32, 1, pool_);
  AllocMany(300, 100);
  uint32_t array = xMakeArray(ctx(), 4, 0, 512, 512, 1);
  for (int32_t v = 0; v < 50; ++v) zWriteArray(ctx(), array, -1, &v);
  // Ids 1 to 300 are pool blocks, so objFree refuses id 10, while objPoolFree takes id 20. That
  // leaves 299 of the 300 pool blocks for memClose to return.
  objFree(ctx(), 10);
  objPoolFree(ctx(), 20, pool_);
  EXPECT_EQ(hosttest::LivePoolBlocks(pool_), 299u);

  EXPECT_EQ(memClose(ctx(), 0, pool_), 0);
  EXPECT_EQ(hosttest::LivePoolBlocks(pool_), 0u);
  EXPECT_EQ(hosttest::LiveTaskBlocks(task_), baseline_);
  // A closed heap has nextId 0, unlike the 1 of a fresh one, and allocation reports that state as
  // a lack of ids.
  EXPECT_EQ(ctx()->heap.nextId, 0u);
  EXPECT_EQ(objNumObjs(ctx()), 0u);

  // A closed heap hands out nothing until it is initialized again.
  memErr = 0;
  EXPECT_EQ(objAlloc(ctx(), 8, 1), 0u);
  EXPECT_EQ(memErr, kMemErrIdSpace);
  EXPECT_EQ(IsValidObj(ctx(), 1), 0);
  // The defaults come first because objInit derives the heap's limit from the settings.
  objDefaults(ctx());
  objInit(ctx());
  EXPECT_EQ(objAlloc(ctx(), 8, 1), 1u);
}

TEST_F(ObjectHeapTest, IdLimitExhaustion) {
  ctx()->heap.settings.idLimit = 1;  // 1,024 ids: 1 to 1,023
  // A changed setting has no effect on heap.idLimit until objInit converts it.
  objInit(ctx());
  EXPECT_EQ(ctx()->heap.idLimit, 1024u);
  auto ids = AllocMany(1023, 4);
  EXPECT_EQ(ids.back(), 1023u);
  memErr = 0;
  EXPECT_EQ(objAlloc(ctx(), 4, 1), 0u);
  EXPECT_EQ(memErr, kMemErrIdSpace);
  EXPECT_EQ(objPoolAlloc(ctx(), 32, 1, pool_), 0u);
  EXPECT_EQ(objCopy(ctx(), 5), 0u);
  EXPECT_EQ(memErr, kMemErrIdSpace);
  // nextId rests at the limit, and refused allocations do not push it further.
  EXPECT_EQ(ctx()->heap.nextId, 1024u);
  // A freed id is still handed out.
  objFree(ctx(), 600);
  EXPECT_EQ(objAlloc(ctx(), 4, 1), 600u);
}

TEST_F(ObjectHeapTest, FailedAllocationLeavesTheIdFree) {
  AllocMany(4);
  struct Case {
    const char* name;
    bool pool;
    bool reuse;
  };
  for (const Case& c :
       {Case{"fresh task block", false, false}, Case{"fresh pool block", true, false},
        Case{"reused task block", false, true}, Case{"reused pool block", true, true}}) {
    SCOPED_TRACE(c.name);
    // This is the id the failing call would have taken: nextId for a fresh one, or the id just
    // freed, which is then the head of the chain.
    uint32_t expected = ctx()->heap.nextId;
    if (c.reuse) {
      expected = objAlloc(ctx(), 4, 1);
      objFree(ctx(), expected);
    }
    uint32_t next = ctx()->heap.nextId, live = objNumObjs(ctx()), head = ctx()->heap.freeHead;
    hosttest::FailAllocations(1);
    memErr = 0;
    uint32_t id = c.pool ? objPoolAlloc(ctx(), 32, 1, pool_) : objAlloc(ctx(), 32, 1);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(memErr, kMemErrAllocFailed);
    // A heap that moved nextId or unlinked the head before it had the block would lose the id
    // here.
    EXPECT_EQ(ctx()->heap.nextId, next);
    EXPECT_EQ(ctx()->heap.freeHead, head);
    EXPECT_EQ(objNumObjs(ctx()), live);
    EXPECT_EQ(IsValidObj(ctx(), expected), 0);
    // The fault applied to one allocation, so the same call now succeeds and gets the very id the
    // failed one would have had.
    EXPECT_EQ(c.pool ? objPoolAlloc(ctx(), 32, 1, pool_) : objAlloc(ctx(), 32, 1), expected);
  }
}

TEST_F(ObjectHeapTest, TypeWordsAndCellKinds) {
  uint32_t cell = objPoolAlloc(ctx(), 32, 1, pool_);
  static_cast<SSCell*>(ObjPtr(ctx(), cell))->kind = 200;
  // For a pool cell ObjType answers the kind stored inside the cell, while the type word keeps bit
  // 15 and type 1. SetType with a last argument of 1 therefore changes the kind and leaves the
  // word alone.
  EXPECT_EQ(ObjType(ctx(), cell), 200);
  SetType(ctx(), cell, 119, 1);
  EXPECT_EQ(ObjType(ctx(), cell), 119);
  EXPECT_EQ(ObjTypeWord(ctx(), cell), kOMPoolBit | 1);

  // Owner bits survive every change of type; a short type-1 block is no cell.
  uint32_t id = objAlloc(ctx(), 8, 0x0320 | 1);
  EXPECT_EQ(ObjType(ctx(), id), 1);
  SetType(ctx(), id, 4, 0);
  // With a last argument of 0 the low five bits are replaced: 0x0321 becomes 0x0324, and the owner
  // bits 0x0320 stay.
  EXPECT_EQ(ObjTypeWord(ctx(), id), 0x0324);
  EXPECT_EQ(ObjType(ctx(), id), 4);
  SetType(ctx(), id, 8, 0);
  EXPECT_EQ(ObjTypeWord(ctx(), id), 0x0328);
}

}  // namespace
}  // namespace gridwork::testing
