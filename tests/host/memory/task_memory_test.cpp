// Task and process memory: blocks remember owner and exact length, counts
// follow every allocation and free, a released task leaves nothing live, and
// injected failures fail exactly the allocations asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/memory.h"
#include "host/testing/memory_testing.h"

namespace {

// Synthetic task ids, outside the runtime's slots; the second one lies
// beyond the flat table of per-task records.
constexpr TaskId kTask = 1001;
constexpr TaskId kOther = 1002;
constexpr TaskId kFarTask = 100000;

// Tests may leave blocks behind on purpose, since teardown releases the three task ids and checks
// that nothing stays live. Pending injected failures are cleared first so they do not leak into
// the next test.
class TaskMemoryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hosttest::FailAllocations(0);
    for (TaskId t : {kTask, kOther, kFarTask}) {
      hosttest::ReleaseTaskMemory(t);
      EXPECT_EQ(hosttest::LiveTaskBlocks(t), 0u);
    }
  }
};

TEST_F(TaskMemoryTest, BlocksAreCountedPerTaskAndKeepTheirLength) {
  for (TaskId task : {kTask, kFarTask}) {
    void* a = TaskAlloc(task, 10);
    void* b = TaskCalloc(task, 3, 7);
    // A request for zero bytes still gives a real block, which is counted, has length 0 and must
    // be freed.
    void* c = TaskAlloc(task, 0);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(hosttest::LiveTaskBlocks(task), 3u);
    EXPECT_EQ(TaskBlockSize(a), 10u);
    EXPECT_EQ(TaskBlockSize(b), 21u);
    EXPECT_EQ(TaskBlockSize(c), 0u);
    // Blocks are aligned to 16 bytes whatever their size, including the empty one.
    for (void* p : {a, b, c}) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    const char zeros[21] = {};
    EXPECT_EQ(std::memcmp(b, zeros, 21), 0);
    TaskFree(task, b);
    EXPECT_EQ(hosttest::LiveTaskBlocks(task), 2u);
    TaskFree(task, a);
    TaskFree(task, c);
    TaskFree(task, nullptr);
    EXPECT_EQ(hosttest::LiveTaskBlocks(task), 0u);
  }
}

TEST_F(TaskMemoryTest, CopyTakesExactlyTheLengthIntoTheGivenTask) {
  auto* src = static_cast<unsigned char*>(TaskAlloc(kTask, 37));
  // The pattern gives neighbouring bytes different values, so a shifted or short copy would fail
  // the comparison. The odd length 37 shows that the reported size is not rounded up.
  for (int i = 0; i < 37; ++i) src[i] = static_cast<unsigned char>(i * 7);
  auto* copy = static_cast<unsigned char*>(TaskCopy(kOther, src));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(TaskBlockSize(copy), 37u);
  EXPECT_EQ(std::memcmp(copy, src, 37), 0);
  EXPECT_EQ(hosttest::LiveTaskBlocks(kTask), 1u);
  EXPECT_EQ(hosttest::LiveTaskBlocks(kOther), 1u);
  EXPECT_EQ(TaskCopy(kOther, nullptr), nullptr);
  // Freed through its owner whatever task the caller names.
  TaskFree(kTask, copy);
  // The call named kTask, yet the count of kOther drops, because the block itself records its
  // owner.
  EXPECT_EQ(hosttest::LiveTaskBlocks(kOther), 0u);
  TaskFree(kTask, src);
}

TEST_F(TaskMemoryTest, ReallocKeepsContentsOwnerAndCount) {
  // The pointer is dropped here, so this block stays live until teardown and is one of the two
  // counted at the end.
  EXPECT_EQ(TaskRealloc(kTask, nullptr, 5) != nullptr, true);  // acts as TaskAlloc
  auto* p = static_cast<char*>(TaskAlloc(kTask, 4));
  std::memcpy(p, "abcd", 4);
  // Naming another task does not move the block: kOther still counts 0 at the end. The large size
  // makes it likely that the block has to move, so the contents must be carried over.
  p = static_cast<char*>(TaskRealloc(kOther, p, 100000));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
  EXPECT_EQ(TaskBlockSize(p), 100000u);
  // Shrinking keeps the first two bytes, and the recorded length follows the new size down.
  p = static_cast<char*>(TaskRealloc(kTask, p, 2));
  EXPECT_EQ(std::memcmp(p, "ab", 2), 0);
  EXPECT_EQ(TaskBlockSize(p), 2u);
  EXPECT_EQ(hosttest::LiveTaskBlocks(kTask), 2u);
  EXPECT_EQ(hosttest::LiveTaskBlocks(kOther), 0u);
}

TEST_F(TaskMemoryTest, ReleasedTaskLeavesNothingLiveAndOthersKeepTheirs) {
  // Sizes run from 0 to 99, so the release also meets an empty block.
  for (int i = 0; i < 100; ++i) TaskAlloc(kTask, static_cast<size_t>(i));
  WqPool pool = WqPoolCreate(kTask, 4, 32);
  for (int i = 0; i < 9; ++i) WqPoolAllocate(pool);
  void* kept = TaskAlloc(kOther, 8);
  WqPool keptPool = WqPoolCreate(kOther, 4, 32);
  hosttest::ReleaseTaskMemory(kTask);
  EXPECT_EQ(hosttest::LiveTaskBlocks(kTask), 0u);
  EXPECT_EQ(hosttest::LivePools(kTask), 0u);
  EXPECT_EQ(hosttest::LiveTaskBlocks(kOther), 1u);
  EXPECT_EQ(hosttest::LivePools(kOther), 1u);
  // The task's heap works again afterwards (its id may be reused).
  void* again = TaskAlloc(kTask, 3);
  EXPECT_EQ(hosttest::LiveTaskBlocks(kTask), 1u);
  TaskFree(kTask, again);
  TaskFree(kOther, kept);
  WqPoolDestroy(keptPool);
}

TEST_F(TaskMemoryTest, HugeOrOverflowingSizesFail) {
  EXPECT_EQ(TaskAlloc(kTask, SIZE_MAX), nullptr);
  // The product of count and size does not fit in size_t, so it has to be checked before
  // allocating; a wrapped product would yield a block smaller than the caller asked for.
  EXPECT_EQ(TaskCalloc(kTask, SIZE_MAX / 2, 3), nullptr);
  EXPECT_EQ(TrueCalloc(SIZE_MAX / 2, 3), nullptr);
  EXPECT_EQ(hosttest::LiveTaskBlocks(kTask), 0u);
}

TEST_F(TaskMemoryTest, InjectedFailuresHitExactlyTheAskedAllocations) {
  size_t trueBefore = hosttest::LiveTrueBlocks();
  // The first argument is how many allocations fail, the second how many are let through before
  // that. Task, process and pool allocations share the one countdown, so the order of the next
  // four calls decides which of them fail.
  hosttest::FailAllocations(2, 1);
  void* first = TaskAlloc(kTask, 8);        // skipped: succeeds
  void* second = TrueMalloc(8);             // fails
  WqPool pool = WqPoolCreate(kTask, 2, 8);  // fails
  void* fourth = TaskCalloc(kTask, 1, 8);   // succeeds again
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(pool, nullptr);
  EXPECT_NE(fourth, nullptr);
  // The failed TrueMalloc must not have been counted.
  EXPECT_EQ(hosttest::LiveTrueBlocks(), trueBefore);

  // A failed reallocation leaves the old block as it was.
  std::memcpy(first, "12345678", 8);
  hosttest::FailAllocations(1);
  // As with the C realloc, null means the old block is still owned by the caller, so a caller must
  // not overwrite its only pointer with the result.
  EXPECT_EQ(TaskRealloc(kTask, first, 64), nullptr);
  EXPECT_EQ(TaskBlockSize(first), 8u);
  EXPECT_EQ(std::memcmp(first, "12345678", 8), 0);
  // The two live blocks are first and fourth; the failed calls added nothing.
  EXPECT_EQ(hosttest::LiveTaskBlocks(kTask), 2u);
  TaskFree(kTask, first);
  TaskFree(kTask, fourth);
}

TEST_F(TaskMemoryTest, ForeignPointerIsRefusedNotFreed) {
  // The 256-byte block keeps big + 64 well inside memory the test owns, so looking at the bytes
  // before that address stays within the block.
  auto* big = static_cast<char*>(TaskCalloc(kTask, 1, 256));
  size_t misuses = hosttest::MemoryMisuses();
  TaskFree(kTask, big + 64);  // inside a block, not a block
  EXPECT_EQ(TaskBlockSize(big + 64), 0u);
  EXPECT_EQ(TaskCopy(kTask, big + 64), nullptr);
  // Free, size query and copy each count one misuse, which makes three, and the real block stays
  // live.
  EXPECT_EQ(hosttest::MemoryMisuses(), misuses + 3);
  EXPECT_EQ(hosttest::LiveTaskBlocks(kTask), 1u);
  TaskFree(kTask, big);
}

TEST_F(TaskMemoryTest, ProcessBlocksAreCountedAndMixWithTheCHeap) {
  size_t before = hosttest::LiveTrueBlocks();
  void* a = TrueMalloc(16);
  auto* b = static_cast<unsigned char*>(TrueCalloc(4, 4));
  // A null pointer with size 0 still gives a block, counted like the others.
  void* c = TrueRealloc(nullptr, 0);
  ASSERT_TRUE(a && b && c);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(b[i], 0);
  EXPECT_EQ(hosttest::LiveTrueBlocks(), before + 3);
  a = TrueRealloc(a, 4096);
  ASSERT_NE(a, nullptr);
  // Growing a block replaces it, so the count stays the same even if the address changes.
  EXPECT_EQ(hosttest::LiveTrueBlocks(), before + 3);
  TrueFree(a);
  TrueFree(b);
  TrueFree(nullptr);
  std::free(c);  // plain C heap blocks
  // Freeing a and b takes the count from three above the start to one above. The plain free of c
  // goes unseen by the counter, so c is still counted.
  EXPECT_EQ(hosttest::LiveTrueBlocks(), before + 1);
  // The opposite mix: this block was not counted when made, but freeing it through TrueFree lowers
  // the count by one. That offsets c and brings the count back to its start.
  TrueFree(std::malloc(1));
  EXPECT_EQ(hosttest::LiveTrueBlocks(), before);
}

}  // namespace
