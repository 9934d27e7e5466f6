// Task memory, process memory and fixed-size block pools of the host.
//
// Every task-owned block remembers its owner and its exact length (TaskCopy
// needs it). Blocks still live when a task ends are released with the task.
// Pools hand out blocks of one fixed size, carved from chunks of a fixed
// number of blocks; destroying a pool releases all of its blocks at once.
#pragma once

#include <cstddef>

#include "host/api.h"

typedef struct WqPoolRec* WqPool;

extern "C" {

// Task heap. A null result means the allocation failed (or a test injected a
// failure); TaskFree and TaskRealloc accept null blocks.
HOST_API void* TaskAlloc(TaskId task, size_t size);
HOST_API void* TaskCalloc(TaskId task, size_t count, size_t size);
HOST_API void* TaskRealloc(TaskId task, void* block, size_t size);
// Duplicates a task block (same length) in the given task's heap.
HOST_API void* TaskCopy(TaskId task, const void* block);
HOST_API void TaskFree(TaskId task, void* block);
// Length in bytes of a live task block.
HOST_API size_t TaskBlockSize(const void* block);

// Process-wide blocks, not tied to a task.
HOST_API void* TrueMalloc(size_t size);
HOST_API void* TrueCalloc(size_t count, size_t size);
HOST_API void* TrueRealloc(void* block, size_t size);
HOST_API void TrueFree(void* block);

// Fixed-size block pools owned by a task.
HOST_API WqPool WqPoolCreate(TaskId task, int blocksPerChunk, int blockSize);
HOST_API void* WqPoolAllocate(WqPool pool);
HOST_API void WqPoolFree(WqPool pool, void* block);
HOST_API void WqPoolDestroy(WqPool pool);

}  // extern "C"
