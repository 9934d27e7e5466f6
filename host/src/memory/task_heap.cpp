// Task heap: TaskAlloc and its companions. A block's header records its owner
// and exact length; the block is linked into its owner's list under the
// memory lock, so the only per-call costs beyond malloc are a flat table
// lookup, two pointer links and a counter.
#include "task_heap.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "../taskcore/task_link.h"
#include "fault_injection.h"

namespace host::memory {

namespace {

SpinLock g_lock;
std::atomic<size_t> g_misuses{0};
std::atomic<bool> g_hookRegistered{false};

void Link(TaskHeap& heap, BlockHeader* h) {
  h->prev = &heap.blocks;
  h->next = heap.blocks.next;
  heap.blocks.next->prev = h;
  heap.blocks.next = h;
  ++heap.liveBlocks;
}

void Unlink(TaskHeap& heap, BlockHeader* h) {
  h->prev->next = h->next;
  h->next->prev = h->prev;
  --heap.liveBlocks;
}

// A task block handed back to us, or null (counted as misuse) when the
// pointer does not carry a live task block header.
BlockHeader* CheckedHeader(const char* call, const void* block) {
  BlockHeader* h = HeaderOf(block);
  if (h->magic != kTaskBlockMagic) {
    NoteMisuse(call, block);
    return nullptr;
  }
  return h;
}

}  // namespace

SpinLock& MemoryLock() { return g_lock; }

TaskIndexed<TaskHeap>& Heaps() {
  static auto* heaps = new TaskIndexed<TaskHeap>();  // never destroyed
  return *heaps;
}

void NoteMisuse(const char* call, const void* block) {
  g_misuses.fetch_add(1, std::memory_order_relaxed);
  std::fprintf(stderr, "%s: %p is not a live block of the host\n", call, block);
}

size_t Misuses() { return g_misuses.load(std::memory_order_relaxed); }

void EnsureTaskEndHook() { RegisterTaskEndHookOnce(g_hookRegistered, &ReleaseTask); }

void ReleaseTask(TaskId task) {
  BlockHeader* chain = nullptr;
  {
    std::lock_guard<SpinLock> guard(g_lock);
    TaskHeap* heap = Heaps().Find(task);
    if (heap && heap->liveBlocks > 0) {
      // Detach the whole list; the blocks are freed outside the lock.
      heap->blocks.prev->next = nullptr;
      chain = heap->blocks.next;
      heap->blocks.prev = heap->blocks.next = &heap->blocks;
      heap->liveBlocks = 0;
    }
  }
  while (chain) {
    BlockHeader* next = chain->next;
    chain->magic = kFreedBlockMagic;
    std::free(chain);
    chain = next;
  }
  ReleaseTaskPools(task);
}

}  // namespace host::memory

using namespace host::memory;

extern "C" {

void* TaskAlloc(TaskId task, size_t size) {
  EnsureTaskEndHook();
  if (size > SIZE_MAX - sizeof(BlockHeader) || ShouldFailAllocation()) return nullptr;
  auto* h = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (!h) return nullptr;
  h->magic = kTaskBlockMagic;
  h->owner = task;
  h->size = size;
  {
    std::lock_guard<host::SpinLock> guard(MemoryLock());
    Link(Heaps().For(task), h);
  }
  return h + 1;
}

void* TaskCalloc(TaskId task, size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  void* block = TaskAlloc(task, count * size);
  if (block) std::memset(block, 0, count * size);
  return block;
}

void* TaskRealloc(TaskId task, void* block, size_t size) {
  if (!block) return TaskAlloc(task, size);
  BlockHeader* h = CheckedHeader("TaskRealloc", block);
  if (!h || size > SIZE_MAX - sizeof(BlockHeader) || ShouldFailAllocation()) return nullptr;
  // Growth within the room the allocator gave the block needs no move: an
  // array growing by one element at a time mostly finds its room there.
  if (size >= h->size && sizeof(BlockHeader) + size <= malloc_usable_size(h)) {
    h->size = size;
    return block;
  }
  // A block that outgrows its room is given half as much again beyond the
  // size asked for (the recorded size stays exact), so a block grown a little
  // at a time moves a logarithmic number of times, not once per few steps.
  const size_t room =
      size > h->size && size <= (SIZE_MAX - sizeof(BlockHeader)) / 3 * 2 ? size + size / 2 : size;
  // The block keeps its owner; it leaves the list while it may move.
  std::lock_guard<host::SpinLock> guard(MemoryLock());
  TaskHeap& heap = Heaps().For(h->owner);
  Unlink(heap, h);
  auto* moved = static_cast<BlockHeader*>(std::realloc(h, sizeof(BlockHeader) + room));
  if (!moved) {
    Link(heap, h);
    return nullptr;
  }
  moved->size = size;
  Link(heap, moved);
  return moved + 1;
}

void* TaskCopy(TaskId task, const void* block) {
  if (!block) return nullptr;
  BlockHeader* h = CheckedHeader("TaskCopy", block);
  if (!h) return nullptr;
  void* copy = TaskAlloc(task, h->size);
  if (copy) std::memcpy(copy, block, h->size);
  return copy;
}

void TaskFree(TaskId task, void* block) {
  if (!block) return;
  BlockHeader* h = CheckedHeader("TaskFree", block);
  if (!h) return;
  {
    std::lock_guard<host::SpinLock> guard(MemoryLock());
    Unlink(Heaps().For(h->owner), h);
    h->magic = kFreedBlockMagic;
  }
  std::free(h);
}

void* THIMalloc(size_t size) { return TaskAlloc(host::CurrentTask(), size); }

size_t TaskBlockSize(const void* block) {
  if (!block) return 0;
  BlockHeader* h = CheckedHeader("TaskBlockSize", block);
  return h ? h->size : 0;
}

}  // extern "C"
