// Pools of fixed-size blocks: blocks across several chunks are distinct and
// usable at full size, freed blocks are reused, counts follow, and a
// destroyed pool or ended task gives every chunk back.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "host/memory.h"
#include "host/testing/memory_testing.h"

namespace {

// Allocates and frees fixed-size blocks from pools that belong to one synthetic task, and checks
// addresses, reuse order and live counts. Pools are created with a number of blocks per chunk and
// a block size, and are either destroyed by the test or given back when the task's memory is
// released. Teardown does that release after each test, so a test that stops early leaves no pool
// for the next one.
constexpr TaskId kTask = 1101;

class PoolTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Clears any injected failure still pending, so it cannot hit an allocation of a later test.
    hosttest::FailAllocations(0);
    hosttest::ReleaseTaskMemory(kTask);
  }
};

TEST_F(PoolTest, BlocksSpanChunksAndAreDistinct) {
  WqPool pool = WqPoolCreate(kTask, 3, 32);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(hosttest::LivePools(kTask), 1u);
  std::vector<char*> blocks;
  // Ten blocks do not fit in one chunk of three, so the pool has to add chunks on the way. Each
  // block is filled with its own number, and the check after the loop would find a neighbour
  // overwriting its first or last byte.
  for (int i = 0; i < 10; ++i) {
    auto* b = static_cast<char*>(WqPoolAllocate(pool));
    ASSERT_NE(b, nullptr);
    std::memset(b, i, 32);  // the whole block is usable
    blocks.push_back(b);
  }
  EXPECT_EQ(hosttest::LivePoolBlocks(pool), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(blocks[i][0], i);
    EXPECT_EQ(blocks[i][31], i);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % 8, 0u);
  }
  EXPECT_EQ(std::set<char*>(blocks.begin(), blocks.end()).size(), 10u);
  WqPoolDestroy(pool);
  EXPECT_EQ(hosttest::LivePools(kTask), 0u);
}

TEST_F(PoolTest, FreedBlocksAreReusedLastFreedFirst) {
  WqPool pool = WqPoolCreate(kTask, 4, 24);
  void* a = WqPoolAllocate(pool);
  void* b = WqPoolAllocate(pool);
  WqPoolFree(pool, a);
  WqPoolFree(pool, b);
  // Freeing null is ignored, so the live count below is 0 and does not drop further.
  WqPoolFree(pool, nullptr);
  EXPECT_EQ(hosttest::LivePoolBlocks(pool), 0u);
  // The free list works as a stack: b was freed last and comes back first, then a.
  EXPECT_EQ(WqPoolAllocate(pool), b);
  EXPECT_EQ(WqPoolAllocate(pool), a);
  EXPECT_EQ(hosttest::LivePoolBlocks(pool), 2u);
  WqPoolDestroy(pool);
}

TEST_F(PoolTest, SmallBlocksStillHoldTheFreeLink) {
  WqPool pool = WqPoolCreate(kTask, 2, 1);
  void* a = WqPoolAllocate(pool);
  void* b = WqPoolAllocate(pool);
  void* c = WqPoolAllocate(pool);
  // A free block stores the link to the next one in its own bytes, so a requested size of 1 is
  // raised to at least a pointer. Otherwise writing one link would run into the neighbouring
  // block.
  EXPECT_GE(static_cast<char*>(b) - static_cast<char*>(a), static_cast<ptrdiff_t>(sizeof(void*)));
  WqPoolFree(pool, b);
  WqPoolFree(pool, c);
  EXPECT_EQ(WqPoolAllocate(pool), c);
  EXPECT_EQ(WqPoolAllocate(pool), b);
  WqPoolDestroy(pool);
}

TEST_F(PoolTest, RefusesBadArgumentsAndUnbalancedFrees) {
  EXPECT_EQ(WqPoolCreate(kTask, 0, 32), nullptr);
  EXPECT_EQ(WqPoolCreate(kTask, 8, 0), nullptr);
  EXPECT_EQ(WqPoolCreate(kTask, -1, 32), nullptr);
  EXPECT_EQ(WqPoolAllocate(nullptr), nullptr);
  WqPoolDestroy(nullptr);

  WqPool pool = WqPoolCreate(kTask, 2, 16);
  int outside = 0;
  size_t misuses = hosttest::MemoryMisuses();
  // With a live count of 0 there is nothing to free, so the call is counted as a misuse. The count
  // must stay at 0; being unsigned, it would wrap to a huge number if lowered.
  WqPoolFree(pool, &outside);  // nothing of the pool is live
  EXPECT_EQ(hosttest::MemoryMisuses(), misuses + 1);
  EXPECT_EQ(hosttest::LivePoolBlocks(pool), 0u);
  WqPoolDestroy(pool);
  EXPECT_EQ(hosttest::LivePools(kTask), 0u);
}

TEST_F(PoolTest, InjectedFailureFailsOneAllocateOnly) {
  WqPool pool = WqPoolCreate(kTask, 2, 16);
  // Armed after the pool exists, so the failure falls on the first block. The refused call must
  // leave the pool usable and uncounted: the second call succeeds and the live count is 1, not 2.
  hosttest::FailAllocations(1);
  EXPECT_EQ(WqPoolAllocate(pool), nullptr);
  EXPECT_NE(WqPoolAllocate(pool), nullptr);
  EXPECT_EQ(hosttest::LivePoolBlocks(pool), 1u);
  WqPoolDestroy(pool);
}

TEST_F(PoolTest, TaskReleaseDestroysEveryPoolOfTheTask) {
  for (int p = 0; p < 3; ++p) {
    WqPool pool = WqPoolCreate(kTask, 5, 32);
    // Twelve blocks at five to a chunk make each pool span several chunks, and none is freed, so
    // the release has to cope with live blocks.
    for (int i = 0; i < 12; ++i) WqPoolAllocate(pool);
  }
  EXPECT_EQ(hosttest::LivePools(kTask), 3u);
  hosttest::ReleaseTaskMemory(kTask);
  EXPECT_EQ(hosttest::LivePools(kTask), 0u);
}

}  // namespace
