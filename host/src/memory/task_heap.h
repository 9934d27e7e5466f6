// Internal layout of task memory: every task block is a malloc'd region that
// starts with a BlockHeader (owner, exact length, links) followed by the
// caller's bytes. Each task's live blocks form a circular list anchored in its
// TaskHeap, and its pools another list, so that a task's end releases all of
// them. The header keeps the caller's bytes 16-byte aligned.
//
// All lists and counters are guarded by MemoryLock(); pools are used only by
// their owner task and are not locked on allocate and free.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/memory.h"
#include "spin_lock.h"
#include "task_indexed.h"

namespace host::memory {

constexpr uint32_t kTaskBlockMagic = 0x5441534bu;   // "TASK"
constexpr uint32_t kFreedBlockMagic = 0x46524545u;  // "FREE"
constexpr uint32_t kPoolMagic = 0x504f4f4cu;        // "POOL"

struct BlockHeader {
  uint32_t magic;
  TaskId owner;
  size_t size;  // exact length the caller asked for
  BlockHeader* prev;
  BlockHeader* next;
};
static_assert(sizeof(BlockHeader) % 16 == 0, "block bytes must stay 16-byte aligned");

struct TaskHeap {
  TaskHeap() { blocks.prev = blocks.next = &blocks; }
  BlockHeader blocks{};  // sentinel of the circular list of live blocks
  size_t liveBlocks = 0;
  WqPoolRec* pools = nullptr;  // list of the task's pools
  size_t livePools = 0;
};

SpinLock& MemoryLock();
// REQUIRES: MemoryLock() held.
TaskIndexed<TaskHeap>& Heaps();

inline BlockHeader* HeaderOf(const void* block) {
  return const_cast<BlockHeader*>(static_cast<const BlockHeader*>(block) - 1);
}

// Releases every block and pool of the task (task end).
void ReleaseTask(TaskId task);
// Destroys the task's pools; called by ReleaseTask. REQUIRES: lock not held.
void ReleaseTaskPools(TaskId task);
size_t PoolLiveBlocks(const WqPoolRec* pool);

// Counts a call that handed the stand-in a block or pool it did not make.
void NoteMisuse(const char* call, const void* block);
size_t Misuses();

// Registers the memory family's task-end hook on first use.
void EnsureTaskEndHook();

}  // namespace host::memory
