// Test API of the host's memory family: live-block counts and fault injection.
#pragma once

#include <cstddef>

#include "host/api.h"
#include "host/memory.h"

namespace hosttest {

// Blocks of the task's heap that are allocated and not yet freed.
HOST_API size_t LiveTaskBlocks(TaskId task);
// Blocks handed out by the pool and not yet returned.
HOST_API size_t LivePoolBlocks(WqPool pool);
// Pools of the task that exist (created, not destroyed).
HOST_API size_t LivePools(TaskId task);
// Live process-wide (True*) blocks.
HOST_API size_t LiveTrueBlocks();
// The next `count` task/pool/true allocations after `skip` successful ones fail.
HOST_API void FailAllocations(size_t count, size_t skip = 0);
// Releases every block and pool of the task (what task end does).
HOST_API void ReleaseTaskMemory(TaskId task);
// Calls refused because they were handed a pointer that is not a live block
// or pool of the host (double free, foreign pointer); each is also traced.
HOST_API size_t MemoryMisuses();

}  // namespace hosttest
