// Test API of the memory family: live counts read under the memory lock,
// fault injection and explicit task release.
#include "host/testing/memory_testing.h"

#include <mutex>

#include "fault_injection.h"
#include "task_heap.h"

namespace host::memory {
extern std::atomic<size_t> g_liveTrueBlocks;
}  // namespace host::memory

namespace hosttest {

using namespace host::memory;

size_t LiveTaskBlocks(TaskId task) {
  std::lock_guard<host::SpinLock> guard(MemoryLock());
  const TaskHeap* heap = Heaps().Find(task);
  return heap ? heap->liveBlocks : 0;
}

size_t LivePoolBlocks(WqPool pool) { return PoolLiveBlocks(pool); }

size_t LivePools(TaskId task) {
  std::lock_guard<host::SpinLock> guard(MemoryLock());
  const TaskHeap* heap = Heaps().Find(task);
  return heap ? heap->livePools : 0;
}

size_t LiveTrueBlocks() { return g_liveTrueBlocks.load(std::memory_order_relaxed); }

void FailAllocations(size_t count, size_t skip) { ArmAllocationFailures(count, skip); }

void ReleaseTaskMemory(TaskId task) { ReleaseTask(task); }

size_t MemoryMisuses() { return Misuses(); }

}  // namespace hosttest
