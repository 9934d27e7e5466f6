// Allocation failure injection: skip S successful allocations, then fail N.
#include "fault_injection.h"

#include <mutex>

#include "spin_lock.h"

namespace host::memory {

std::atomic<size_t> g_failPending{0};

namespace {
SpinLock g_failLock;
size_t g_failSkip = 0;
}  // namespace

bool ShouldFailAllocationSlow() {
  std::lock_guard<SpinLock> guard(g_failLock);
  size_t pending = g_failPending.load(std::memory_order_relaxed);
  if (pending == 0) return false;
  if (g_failSkip > 0) {
    --g_failSkip;
    return false;
  }
  g_failPending.store(pending - 1, std::memory_order_relaxed);
  return true;
}

void ArmAllocationFailures(size_t count, size_t skip) {
  std::lock_guard<SpinLock> guard(g_failLock);
  g_failSkip = count == 0 ? 0 : skip;
  g_failPending.store(count, std::memory_order_relaxed);
}

}  // namespace host::memory
