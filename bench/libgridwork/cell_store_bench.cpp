// The cell store under bulk input: numbers into a sheet, distinct texts into
// a sheet (the shared-string pool's worst case), and the text pool's growth
// with the number of distinct texts. Each run builds a fresh context, fills
// it, and reports time and heap bytes per cell (malloc's in-use bytes, task
// block headers included) before freeing it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/tasks.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

size_t heapInUse() { return mallinfo2().uordblks; }

SSContext* freshContext() {
  static TaskId task = WqHostStart("cell-store-bench");
  return initSS(task);
}

// Cells go row by row, 500 to a row.
SSCoord addrOf(int i) { return SSCoord{i / 500, static_cast<int16_t>(i % 500), 0}; }

// Times n puts (put(ctx, i) for each i) into a fresh context, made and freed
// outside the timing, and counts the heap bytes each cell took.
template <class Put>
void timePuts(benchmark::State& state, int n, Put put) {
  double bytesPerCell = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SSContext* ctx = freshContext();
    const size_t before = heapInUse();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) put(ctx, i);
    state.PauseTiming();
    bytesPerCell = static_cast<double>(heapInUse() - before) / n;
    ssFreeSSXObj(ctx);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["bytes_per_cell"] = bytesPerCell;
}

void BM_PutNumbers(benchmark::State& state) {
  timePuts(state, static_cast<int>(state.range(0)), [](SSContext* ctx, int i) {
    SSCoord a = addrOf(i);
    PutCell(ctx, kPutCheckLimit, &a, 200, i * 0.5, 0, 0, 0);
  });
}
BENCHMARK(BM_PutNumbers)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

std::vector<std::string> distinctTexts(int n) {
  std::vector<std::string> texts;
  texts.reserve(n);
  char buffer[32];
  for (int i = 0; i < n; ++i) {
    std::snprintf(buffer, sizeof buffer, "Item %07d", i);
    texts.emplace_back(buffer);
  }
  return texts;
}

void BM_PutDistinctTexts(benchmark::State& state) {
  const std::vector<std::string> texts = distinctTexts(static_cast<int>(state.range(0)));
  timePuts(state, static_cast<int>(texts.size()), [&](SSContext* ctx, int i) {
    SSCoord a = addrOf(i);
    PutCell(ctx, kPutCheckLimit, &a, 201, 0.0,
            static_cast<int32_t>(mkshared(ctx, texts[i].c_str())), 0, 0);
  });
}
BENCHMARK(BM_PutDistinctTexts)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Interning n distinct texts: items per second falling in proportion to n
// would mean a quadratic pool; a constant-time pool loses only to cache misses.
void BM_InternDistinctTexts(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> texts = distinctTexts(n);
  for (auto _ : state) {
    state.PauseTiming();
    SSContext* ctx = freshContext();
    state.ResumeTiming();
    for (const std::string& t : texts) benchmark::DoNotOptimize(mkshared(ctx, t.c_str()));
    state.PauseTiming();
    ssFreeSSXObj(ctx);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InternDistinctTexts)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
