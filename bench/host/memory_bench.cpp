// Throughput of task memory and pools, with the C heap as the yardstick:
// single alloc/free pairs, batches (the object heap and cell store keep many
// blocks live), the one-entry-at-a-time growth of the heap's tables, and
// pool blocks of the cell size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "host/memory.h"
#include "host/testing/memory_testing.h"

namespace {

// BM_TaskAllocBatchThenReleaseTask drops everything still held under this id, so no benchmark here
// may keep a block under it from one run to the next.
constexpr TaskId kTask = 2001;

void BM_MallocFree(benchmark::State& state) {
  size_t size = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    void* p = std::malloc(size);
    // Letting the pointer escape keeps the compiler from removing the malloc/free pair, which it
    // may do when the block is unused.
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MallocFree)->Arg(32)->Arg(256);

void BM_TaskAllocFree(benchmark::State& state) {
  size_t size = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    void* p = TaskAlloc(kTask, size);
    benchmark::DoNotOptimize(p);
    TaskFree(kTask, p);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TaskAllocFree)->Arg(32)->Arg(256);

void BM_TaskAllocBatchThenFree(benchmark::State& state) {
  // Sized before the loop so that the vector's own allocation is not timed.
  std::vector<void*> blocks(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (void*& p : blocks) p = TaskAlloc(kTask, 48);
    for (void* p : blocks) TaskFree(kTask, p);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TaskAllocBatchThenFree)->Arg(1000)->Arg(100000);

void BM_TaskAllocBatchThenReleaseTask(benchmark::State& state) {
  for (auto _ : state) {
    // The pointers are not kept: the release by task id below gives the blocks back. Without it
    // each round would leave 100,000 blocks of 48 bytes, 4.8 MB, behind.
    for (int64_t i = 0; i < state.range(0); ++i) TaskAlloc(kTask, 48);
    hosttest::ReleaseTaskMemory(kTask);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TaskAllocBatchThenReleaseTask)->Arg(100000);

// The object heap grows its two tables by one entry per new id.
void BM_TaskReallocOneEntryAtATime(benchmark::State& state) {
  for (auto _ : state) {
    void* table = TaskAlloc(kTask, 16);
    // The 16 bytes above hold two 8-byte entries, so growth starts at the third: 24 bytes, then
    // 32, up to 80,000 for 10,000 entries. The returned pointer replaces the old one because the
    // block may move.
    for (int64_t n = 3; n <= state.range(0); ++n)
      table = TaskRealloc(kTask, table, static_cast<size_t>(n) * 8);
    TaskFree(kTask, table);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TaskReallocOneEntryAtATime)->Arg(10000);

void BM_TaskCopy(benchmark::State& state) {
  void* src = TaskCalloc(kTask, 1, static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // No size is passed, so the copy has to learn the length from the block itself.
    void* p = TaskCopy(kTask, src);
    benchmark::DoNotOptimize(p);
    TaskFree(kTask, p);
  }
  TaskFree(kTask, src);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TaskCopy)->Arg(88);

void BM_PoolAllocFree(benchmark::State& state) {
  WqPool pool = WqPoolCreate(kTask, 1024, 32);
  for (auto _ : state) {
    void* p = WqPoolAllocate(pool);
    benchmark::DoNotOptimize(p);
    WqPoolFree(pool, p);
  }
  WqPoolDestroy(pool);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolAllocFree);

// A document's cells: many allocations, then the whole pool at once.
void BM_PoolAllocBatchThenDestroy(benchmark::State& state) {
  for (auto _ : state) {
    // Creation and destruction are both timed here. No block is freed singly, so destroying the
    // pool is what reclaims them.
    WqPool pool = WqPoolCreate(kTask, 1024, 32);
    for (int64_t i = 0; i < state.range(0); ++i) benchmark::DoNotOptimize(WqPoolAllocate(pool));
    WqPoolDestroy(pool);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolAllocBatchThenDestroy)->Arg(100000);

void BM_PoolAllocBatchThenFreeEach(benchmark::State& state) {
  // One pool serves all rounds, so each block must go back through WqPoolFree or the pool would
  // gain 100,000 live blocks a round.
  WqPool pool = WqPoolCreate(kTask, 1024, 32);
  std::vector<void*> blocks(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (void*& p : blocks) p = WqPoolAllocate(pool);
    for (void* p : blocks) WqPoolFree(pool, p);
  }
  WqPoolDestroy(pool);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolAllocBatchThenFreeEach)->Arg(100000);

}  // namespace
