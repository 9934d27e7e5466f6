// Task memory, process memory and fixed-size block pools of the host.
//
// Every task-owned block remembers its owner and its exact length (TaskCopy
// needs it). Blocks still live when a task ends are released with the task.
// Pools hand out blocks of one fixed size, carved from chunks of a fixed
// number of blocks; destroying a pool releases all of its blocks at once.
//
// A pointer handed back that is not a live block of the right kind (freed
// twice, foreign, the wrong family) is refused: the call does nothing (or
// returns null or 0), traces the pointer and counts it for tests.
#pragma once

#include <cstddef>

#include "host/api.h"

typedef struct WqPoolRec* WqPool;

extern "C" {

// Task heap. A null result means the allocation failed (or a test injected a
// failure); TaskFree and TaskRealloc accept null blocks. Task blocks are
// 16-byte aligned and are freed only with TaskFree (never free()).
HOST_API void* TaskAlloc(TaskId task, size_t size);
HOST_API void* TaskCalloc(TaskId task, size_t count, size_t size);
// The block keeps its owner. On failure the old block is left as it was.
HOST_API void* TaskRealloc(TaskId task, void* block, size_t size);
// Duplicates a task block (same length) in the given task's heap.
HOST_API void* TaskCopy(TaskId task, const void* block);
// Frees the block in its owner's heap (the task argument is not needed).
HOST_API void TaskFree(TaskId task, void* block);
// A task block of the calling task (0 outside a task); the runtime services hand
// their callers' results out in such blocks.
HOST_API void* THIMalloc(size_t size);
// Length in bytes of a live task block.
HOST_API size_t TaskBlockSize(const void* block);

// Process-wide blocks, not tied to a task. These are plain C heap blocks: a
// block from TrueMalloc may be released with free() and vice versa.
HOST_API void* TrueMalloc(size_t size);
HOST_API void* TrueCalloc(size_t count, size_t size);
HOST_API void* TrueRealloc(void* block, size_t size);
HOST_API void TrueFree(void* block);

// Fixed-size block pools owned by a task. Blocks are not cleared and are
// aligned for pointers and doubles. A pool is used by its owner task only
// (allocate and free take no lock); it is destroyed with its task.
// WqPoolCreate returns null for a count or size below 1.
HOST_API WqPool WqPoolCreate(TaskId task, int blocksPerChunk, int blockSize);
HOST_API void* WqPoolAllocate(WqPool pool);
// REQUIRES: block came from this pool and is live.
HOST_API void WqPoolFree(WqPool pool, void* block);
HOST_API void WqPoolDestroy(WqPool pool);

}  // extern "C"
