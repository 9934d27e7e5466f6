// Object heap and growable arrays: allocation and release of task-heap and
// pool objects, appending to an int array, FF-removal and idle compaction.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/memory.h"
#include "host/tasks.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

// A context with a fresh heap and the list of arrays with free slots.
struct Sheet {
  Sheet() {
    ctx.heap.ownerTask = WqHostStart("heap-bench");
    objDefaults(&ctx);
    objInit(&ctx);
    pool = WqPoolCreate(ctx.heap.ownerTask, 2048, 32);
    ctx.docGlobals = &globals;
    globals.handles[handle::kFreeSlotArrays] =
        static_cast<int32_t>(xMakeArray(&ctx, 4, 0, 512, 512, 1));
  }
  ~Sheet() {
    memClose(&ctx, 0, pool);
    WqPoolDestroy(pool);
  }
  SSContext ctx{};
  SSDocGlobals globals{};
  WqPool pool = nullptr;
};

// Allocate n objects, then free them all (the ids are reused next round).
void BM_TaskObjects(benchmark::State& state) {
  Sheet s;
  const int n = static_cast<int>(state.range(0));
  std::vector<uint32_t> ids(n);
  for (auto _ : state) {
    for (int k = 0; k < n; ++k) ids[k] = objAlloc(&s.ctx, 32, 1);
    for (int k = 0; k < n; ++k) objFree(&s.ctx, ids[k]);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TaskObjects)->Arg(1 << 10)->Arg(1 << 16);

void BM_PoolObjects(benchmark::State& state) {
  Sheet s;
  const int n = static_cast<int>(state.range(0));
  std::vector<uint32_t> ids(n);
  for (auto _ : state) {
    for (int k = 0; k < n; ++k) ids[k] = objPoolAlloc(&s.ctx, 32, 1, s.pool);
    for (int k = 0; k < n; ++k) objPoolFree(&s.ctx, ids[k], s.pool);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PoolObjects)->Arg(1 << 10)->Arg(1 << 16);

// Fresh ids only: the tables grow with every allocation.
void BM_FreshIds(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Sheet s;
    for (int k = 0; k < n; ++k) objPoolAlloc(&s.ctx, 32, 1, s.pool);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FreshIds)->Arg(1 << 16);

// Append n ids to an empty int array (exact growth: one resize per append).
void BM_ArrayAppend(benchmark::State& state) {
  Sheet s;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    uint32_t id = xMakeArray(&s.ctx, 4, 0, 512, 512, 1);
    for (int32_t v = 0; v < n; ++v) zWriteArray(&s.ctx, id, -1, &v);
    KillArray(&s.ctx, id);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ArrayAppend)->Arg(64)->Arg(4096)->Arg(65536);

// FF-remove every other element of an n-element int array.
void BM_FFRemoval(benchmark::State& state) {
  Sheet s;
  const int n = static_cast<int>(state.range(0));
  uint32_t id = xMakeArray(&s.ctx, 4, n, 512, 512, 1);
  for (auto _ : state) {
    for (int32_t i = 0; i < n; i += 2) FFRmvElement(&s.ctx, id, i);
    state.PauseTiming();
    Janitor(&s.ctx);  // compacts; refill for the next round
    for (int32_t v = zSizeArray(&s.ctx, id); v < n; ++v) zWriteArray(&s.ctx, id, v, &v);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (n / 2));
}
BENCHMARK(BM_FFRemoval)->Arg(4096)->Arg(65536);

// Idle pass compacting `arrays` registered int arrays of 1000 elements with
// half their slots free.
void BM_JanitorCompaction(benchmark::State& state) {
  Sheet s;
  const int arrays = static_cast<int>(state.range(0));
  std::vector<uint32_t> ids(arrays);
  for (int k = 0; k < arrays; ++k) ids[k] = xMakeArray(&s.ctx, 4, 1000, 512, 512, 1);
  for (auto _ : state) {
    state.PauseTiming();
    for (uint32_t id : ids) {
      for (int32_t v = zSizeArray(&s.ctx, id); v < 1000; ++v) zWriteArray(&s.ctx, id, v, &v);
      for (int32_t i = 0; i < 1000; i += 2) FFRmvElement(&s.ctx, id, i);
    }
    state.ResumeTiming();
    Janitor(&s.ctx);
  }
  state.SetItemsProcessed(state.iterations() * arrays * 1000);
}
BENCHMARK(BM_JanitorCompaction)->Arg(16)->Arg(256);

}  // namespace
}  // namespace gridwork
