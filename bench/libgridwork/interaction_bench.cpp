// The interaction loop's hot paths: an arrow key press until the display
// pass has moved the cursor (XSync included, on the paint benchmark's own
// server), one that scrolls the window, the used-area bounds of large
// sheets and a whole-sheet walk of a sparse store. The key benchmarks
// report the median of their presses besides the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "host/tasks.h"
#include "interaction/key_bindings.h"
#include "model/attr_pool.h"
#include "model/cell_kinds.h"
#include "model/cell_store.h"
#include "model/range_arith.h"
#include "model/range_walks.h"
#include "model/ss_context.h"
#include "model/used_bounds.h"
#include "model/window_record.h"
#include "sheet_window_bench.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

using Clock = std::chrono::steady_clock;

double MedianMs(std::vector<double>& ms) {
  if (ms.empty()) return 0;
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  return ms[ms.size() / 2];
}

// One press as the loop handles it: the key, then the display pass.
void Press(SSContext* ctx, int code) {
  ssLogicalKey(ctx, code);
  bench::DisplayPass(ctx);
}

void BM_ArrowKeyPress(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  ctx->curWin->currentCell = SSCoord{2, 2, 0};
  std::vector<double> ms;
  int code = 9;  // right, then left: the cursor stays on screen
  for (auto _ : state) {
    const auto start = Clock::now();
    Press(ctx, code);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    code = code == 9 ? 10 : 9;
  }
  state.counters["median_ms"] = MedianMs(ms);
}
BENCHMARK(BM_ArrowKeyPress)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ArrowKeyPressThatScrolls(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  SSWindowRec* w = ctx->curWin;
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    w->topLeft.row = 0;
    bench::DisplayPass(ctx);
    const int last = ctx->screen.bottomRowWhole ? w->numScrRows - 1 : w->numScrRows - 2;
    w->currentCell = SSCoord{w->scrRowSheetRow[last], 1, 0};
    state.ResumeTiming();
    const auto start = Clock::now();
    Press(ctx, 49);  // down past the last whole row
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    state.PauseTiming();
    if (w->topLeft.row == 0) state.SkipWithError("the press did not scroll");
    state.ResumeTiming();
  }
  state.counters["median_ms"] = MedianMs(ms);
}
BENCHMARK(BM_ArrowKeyPressThatScrolls)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

SSContext* FreshContext() {
  static TaskId task = WqHostStart("interaction-bench");
  return initSS(task);
}

// 1,000,000 cells in 10,000 rows by 100 columns: numbers, or kind-204 cells
// with an attribute of their own.
SSContext* Filled(bool formattedEmpty) {
  SSContext* ctx = FreshContext();
  for (int32_t row = 0; row < 10000; ++row)
    for (int16_t column = 0; column < 100; ++column) {
      const SSCoord at{row, column, 0};
      const uint32_t id = PutCell(ctx, kPutNoCheck, &at, formattedEmpty ? 204 : 200,
                                  formattedEmpty ? 0.0 : row + column, 0, 0, 0);
      if (formattedEmpty && id != 0) ssSetCellStyle(ctx, CellPtr(ctx, id), 2 | 3 << 8);
    }
  return ctx;
}

void BM_ComputeBounds(benchmark::State& state) {
  SSContext* ctx = Filled(state.range(0) != 0);
  for (auto _ : state) ComputeBounds(ctx);
  state.SetItemsProcessed(state.iterations() * 1000000);
  ssFreeSSXObj(ctx);
}
BENCHMARK(BM_ComputeBounds)
    ->ArgName("formatted_empty")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

int Count(SSContext*, uint32_t, SSCoord*, void* data) {
  ++*static_cast<long*>(data);
  return 1;
}

void BM_RngActionOverASparseSheet(benchmark::State& state) {
  SSContext* ctx = FreshContext();
  // 100,000 cells over 32,000 rows: three or four to a row, in the first
  // dozen columns.
  int placed = 0;
  for (int32_t row = 0; row < 32000 && placed < 100000; ++row)
    for (int k = 0; k < (row % 8 < 1 ? 4 : 3) && placed < 100000; ++k, ++placed) {
      const SSCoord at{row, static_cast<int16_t>(k * 3 + row % 3), 0};
      PutCell(ctx, kPutNoCheck, &at, 200, row, 0, 0, 0);
    }
  const SSRange whole{0, kMaxRow, 0, 0, kMaxColumn, 0};
  long visited = 0;
  for (auto _ : state) {
    visited = 0;
    RngAction(ctx, &whole, &Count, &visited);
  }
  state.counters["cells"] = static_cast<double>(visited);
  ssFreeSSXObj(ctx);
}
BENCHMARK(BM_RngActionOverASparseSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
