// Sorting a full column of rows: 32,766 rows of four columns (three of
// pseudo-random numbers with many ties, one of texts) on three keys. The
// unsorted cells are put back before every iteration, outside the timing.
#include <benchmark/benchmark.h>

#include <string>

#include "formula/compiler/vocabulary.h"
#include "host/tasks.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "restructure/sort_range.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

constexpr int kRows = 32766;

void fill(SSContext* ctx) {
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < 3; ++c) {
      const SSCoord a{r, static_cast<int16_t>(c), 0};
      PutCell(ctx, kPutNoCheck, &a, 200, static_cast<double>((next() >> 16) % (c == 0 ? 50 : 1000)),
              0, 0, 0);
    }
    const SSCoord t{r, 3, 0};
    const std::string text = "row " + std::to_string((next() >> 16) % 5000);
    PutCell(ctx, kPutNoCheck, &t, 201, 0.0, static_cast<int32_t>(mkshared(ctx, text.c_str())), 0,
            0);
  }
}

void BM_SortRows(benchmark::State& state) {
  static TaskId task = WqHostStart("sort-bench");
  SSContext* ctx = initSS(task);
  getBlocks(ctx, 1, 1);
  ctx->docGlobals->calcMode = 0;
  const SSRange range{0, kRows - 1, 0, 0, 3, 0};
  for (auto _ : state) {
    state.PauseTiming();
    fill(ctx);
    state.ResumeTiming();
    SortRange(ctx, &range, 1, 0, 1, 3, 1, 0, 1, 0);
  }
  ssFreeSSXObj(ctx);
}

BENCHMARK(BM_SortRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
