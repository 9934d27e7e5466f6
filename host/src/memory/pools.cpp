// Fixed-size block pools. A pool carves chunks of `blocksPerChunk` blocks
// from the C heap: fresh blocks come from a bump pointer in the newest chunk,
// returned blocks go on an intrusive free list (the first word of a free
// block links to the next) and are reused first. Chunks are released only
// when the pool is destroyed, explicitly or when its task ends. A pool is used
// by its owner task only, so allocate and free take no lock; creation and
// destruction change the task's pool list under the memory lock.
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "fault_injection.h"
#include "task_heap.h"

using namespace host::memory;

struct WqPoolRec {
  uint32_t magic;
  TaskId owner;
  size_t blockSize;
  size_t stride;  // blockSize rounded up to keep blocks pointer-aligned
  size_t blocksPerChunk;
  void* freeList;
  char* bump;  // next never-used block of the newest chunk
  char* bumpEnd;
  void* chunks;  // each chunk starts with the link to the previous one
  size_t liveBlocks;
  WqPoolRec* prevInTask;
  WqPoolRec* nextInTask;
};

namespace {

constexpr size_t kChunkHeader = 16;  // keeps the first block 16-byte aligned

bool AddChunk(WqPoolRec* pool) {
  if (pool->stride > (SIZE_MAX - kChunkHeader) / pool->blocksPerChunk) return false;
  char* chunk = static_cast<char*>(std::malloc(kChunkHeader + pool->stride * pool->blocksPerChunk));
  if (!chunk) return false;
  *reinterpret_cast<void**>(chunk) = pool->chunks;
  pool->chunks = chunk;
  pool->bump = chunk + kChunkHeader;
  pool->bumpEnd = pool->bump + pool->stride * pool->blocksPerChunk;
  return true;
}

void FreeChunks(WqPoolRec* pool) {
  void* chunk = pool->chunks;
  while (chunk) {
    void* previous = *static_cast<void**>(chunk);
    std::free(chunk);
    chunk = previous;
  }
  pool->chunks = nullptr;
}

void UnlinkFromTask(WqPoolRec* pool) {
  TaskHeap& heap = Heaps().For(pool->owner);
  if (pool->prevInTask)
    pool->prevInTask->nextInTask = pool->nextInTask;
  else
    heap.pools = pool->nextInTask;
  if (pool->nextInTask) pool->nextInTask->prevInTask = pool->prevInTask;
  --heap.livePools;
}

void DestroyUnlinked(WqPoolRec* pool) {
  FreeChunks(pool);
  pool->magic = 0;
  delete pool;
}

}  // namespace

namespace host::memory {

void ReleaseTaskPools(TaskId task) {
  WqPoolRec* chain = nullptr;
  {
    std::lock_guard<host::SpinLock> guard(MemoryLock());
    TaskHeap* heap = Heaps().Find(task);
    if (!heap) return;
    chain = heap->pools;
    heap->pools = nullptr;
    heap->livePools = 0;
  }
  while (chain) {
    WqPoolRec* next = chain->nextInTask;
    DestroyUnlinked(chain);
    chain = next;
  }
}

size_t PoolLiveBlocks(const WqPoolRec* pool) {
  return pool && pool->magic == kPoolMagic ? pool->liveBlocks : 0;
}

}  // namespace host::memory

extern "C" {

WqPool WqPoolCreate(TaskId task, int blocksPerChunk, int blockSize) {
  EnsureTaskEndHook();
  if (blocksPerChunk <= 0 || blockSize <= 0 || ShouldFailAllocation()) return nullptr;
  auto* pool = new (std::nothrow) WqPoolRec{};
  if (!pool) return nullptr;
  pool->magic = kPoolMagic;
  pool->owner = task;
  pool->blockSize = static_cast<size_t>(blockSize);
  size_t align = alignof(void*);
  pool->stride = (pool->blockSize + align - 1) / align * align;
  pool->blocksPerChunk = static_cast<size_t>(blocksPerChunk);
  std::lock_guard<host::SpinLock> guard(MemoryLock());
  TaskHeap& heap = Heaps().For(task);
  pool->nextInTask = heap.pools;
  if (heap.pools) heap.pools->prevInTask = pool;
  heap.pools = pool;
  ++heap.livePools;
  return pool;
}

void* WqPoolAllocate(WqPool pool) {
  if (!pool || pool->magic != kPoolMagic) {
    if (pool) NoteMisuse("WqPoolAllocate", pool);
    return nullptr;
  }
  if (ShouldFailAllocation()) return nullptr;
  void* block = pool->freeList;
  if (block) {
    pool->freeList = *static_cast<void**>(block);
  } else {
    if (pool->bump == pool->bumpEnd && !AddChunk(pool)) return nullptr;
    block = pool->bump;
    pool->bump += pool->stride;
  }
  ++pool->liveBlocks;
  return block;
}

void WqPoolFree(WqPool pool, void* block) {
  if (!block) return;
  if (!pool || pool->magic != kPoolMagic || pool->liveBlocks == 0) {
    NoteMisuse("WqPoolFree", block);
    return;
  }
  *static_cast<void**>(block) = pool->freeList;
  pool->freeList = block;
  --pool->liveBlocks;
}

void WqPoolDestroy(WqPool pool) {
  if (!pool) return;
  if (pool->magic != kPoolMagic) {
    NoteMisuse("WqPoolDestroy", pool);
    return;
  }
  {
    std::lock_guard<host::SpinLock> guard(MemoryLock());
    UnlinkFromTask(pool);
  }
  DestroyUnlinked(pool);
}

}  // extern "C"
