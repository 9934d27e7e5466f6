// Fault injection for the memory family: a test arms "fail the next N
// allocations after S successful ones"; every task, pool and process
// allocation asks ShouldFailAllocation() once. Unarmed, the check is one
// relaxed atomic load.
#pragma once

#include <atomic>
#include <cstddef>

namespace host::memory {

extern std::atomic<size_t> g_failPending;  // allocations still to fail

bool ShouldFailAllocationSlow();

inline bool ShouldFailAllocation() {
  if (g_failPending.load(std::memory_order_relaxed) == 0) return false;
  return ShouldFailAllocationSlow();
}

void ArmAllocationFailures(size_t count, size_t skip);

}  // namespace host::memory
