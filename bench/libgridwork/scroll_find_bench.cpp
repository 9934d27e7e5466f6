// Scrolling, find and go-to. On the benchmarks' 1280 x 1024 sheet window: a
// one-row scroll (pixels copied, one band painted) against a whole repaint
// at the same corner. Without a window: find without a match and a go-to
// text scan over 100,000 used cells, and the glob matcher on a pattern whose
// recursive reading is exponential.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "functions/glob_match.h"
#include "host/tasks.h"
#include "interaction/find_replace.h"
#include "interaction/goto_moves.h"
#include "interaction/scroll_repaint.h"
#include "interaction/scroll_steps.h"
#include "model/cell_store.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "sheet_window_bench.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

void BM_OneRowScroll(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  SSWindowRec* w = ctx->curWin;
  int direction = 1;
  const int bandsBefore = ctx->ui.scrollRepaint.bands, fullBefore = ctx->ui.scrollRepaint.full;
  int rows = 0;
  for (auto _ : state) {
    ScrollGen(ctx, &w->topLeft, 0, direction, 0);
    FixUpDownScroll(ctx, direction);
    bench::DisplayPass(ctx);
    rows = ctx->ui.scrollRepaint.lastBand;
    direction = -direction;
  }
  state.counters["rows_repainted"] = rows;
  state.counters["bands"] = ctx->ui.scrollRepaint.bands - bandsBefore;
  state.counters["full_repaints"] = ctx->ui.scrollRepaint.full - fullBefore;
  state.counters["screen_rows"] = w->numScrRows;
}
BENCHMARK(BM_OneRowScroll)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WholeRepaintAtTheSameCorner(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  for (auto _ : state) {
    SetWinFlag(ctx->curWin, SSWinFlag::kFullRepaint);
    bench::DisplayPass(ctx);
  }
}
BENCHMARK(BM_WholeRepaintAtTheSameCorner)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A windowless sheet of 1,000 rows by 100 columns of texts.
SSContext* HundredThousandCells() {
  static SSContext* ctx = [] {
    SSContext* c = initSS(WqHostStart("scroll-find-bench"));
    for (int r = 0; r < 1000; ++r)
      for (int col = 0; col < 100; ++col) {
        const SSCoord at{r, static_cast<int16_t>(col), 0};
        const std::string text = "cell " + std::to_string(r * 100 + col);
        PutCell(c, kPutNoCheck, &at, 201, 0.0, static_cast<int32_t>(mkshared(c, text.c_str())), 0,
                0);
      }
    return c;
  }();
  return ctx;
}

void BM_FindWithoutAMatch(benchmark::State& state) {
  SSContext* ctx = HundredThousandCells();
  for (auto _ : state) {
    ctx->curWin->currentCell = SSCoord{0, 0, 0};
    benchmark::DoNotOptimize(FindReplace(ctx, 0, nullptr, "zzz", "", 0, 0, 1, 0));
  }
  state.counters["cells"] = 100000;
}
BENCHMARK(BM_FindWithoutAMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GotoTextScanWithoutAMatch(benchmark::State& state) {
  SSContext* ctx = HundredThousandCells();
  std::strcpy(ctx->ui.searchText, "zzz");
  for (auto _ : state) {
    ctx->curWin->currentCell = SSCoord{0, 0, 0};
    benchmark::DoNotOptimize(GotoScan(ctx, 1, gotocode::kText));
  }
  state.counters["cells"] = 100000;
}
BENCHMARK(BM_GotoTextScanWithoutAMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GlobManyStars(benchmark::State& state) {
  const std::string subject(10000, 'a');
  for (auto _ : state) {
    SSGlobRecord g{subject.c_str(), "*a*a*a*a*a*b", 0, 0, 0};
    benchmark::DoNotOptimize(SSGlobStrCmp(nullptr, &g));
  }
}
BENCHMARK(BM_GlobManyStars)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridwork
