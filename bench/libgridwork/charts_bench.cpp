// Charts kept by the sheet, on the benchmarks' 1280 x 1024 window: one edit
// feeding 50 charts of which 5 are on screen (the redraw macro a counting
// stand-in), the series layout of a 1,000 x 20 selection, the range
// evaluation of 100 x 100 cells with a header row and column, and the
// explosion of a whole column into cell addresses.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "commands/charts/chart_commands.h"
#include "host/interpreter.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "objects/chart_defs.h"
#include "objects/chart_updates.h"
#include "objects/object_life.h"
#include "objects/object_lists.h"
#include "objects/sheet_object.h"
#include "sheet_window_bench.h"

namespace gridwork {
namespace {

int64_t updateCalls = 0;

MoxData CountUpdate(int32_t, const MoxData*) {
  ++updateCalls;
  return 0;
}

// 50 charts over A:A1..A:A10; the first 5 anchored on screen.
void AddCharts(SSContext* ctx) {
  if (GetNamedObj(ctx, "Chart0") != nullptr) return;
  MoxData texts = WqAddStrToArray(WqMakeArray(0), 0, "A:A1..A:A10");
  for (int i = 0; i < 50; ++i) {
    SSObject* o = SSAllocObj(ctx, 0);
    std::snprintf(o->name, sizeof o->name, "Chart%d", i);
    o->type = objtype::kChart;
    const int32_t row = i < 5 ? 2 + i * 3 : 20000 + i * 10;
    o->anchor = SSRange{row, row + 2, 4, 0, 6, 0};
    const uint32_t id = SSInitBG(ctx, o->name, "", "Bar", nullptr);
    GrphDef(ctx, id, "Data", kGroupData, texts);
  }
  WqFreeData(texts);
}

void BM_OneEditFeeding50Charts5OnScreen(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  AddCharts(ctx);
  MoxRegisterFunction("ss_update_chart$", &CountUpdate);
  ctx->docGlobals->options |= docopt::kAutoChartUpdate;
  const SSCoord a1{0, 0, 0};
  double value = 0;
  updateCalls = 0;
  for (auto _ : state) {
    PutCell(ctx, kPutNoCheck, &a1, 200, ++value, 0, 0, 0);
    DrawGraphs(ctx);
  }
  state.counters["updates_per_edit"] =
      static_cast<double>(updateCalls) / static_cast<double>(state.iterations());
  MoxRegisterFunction("ss_update_chart$", nullptr);
}
BENCHMARK(BM_OneEditFeeding50Charts5OnScreen)->Unit(benchmark::kMicrosecond);

// A block with texts along its first row and column, numbers inside.
void FillBlock(SSContext* ctx, int rows, int columns) {
  const uint32_t text = mkshared(ctx, "Label");
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const SSCoord at{r, static_cast<int16_t>(c), 0};
      if (r == 0 || c == 0)
        PutCell(ctx, kPutNoCheck, &at, 201, 0.0, static_cast<int32_t>(strcopy(ctx, text)), 0, 0);
      else
        PutCell(ctx, kPutNoCheck, &at, 200, r * 0.5 + c, 0, 0, 0);
    }
}

void BM_SeriesLayoutOf1000x20(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  FillBlock(ctx, 1000, 20);
  MoxData text = WqMakeStrData(-1, "A:A1..A:T1000");
  for (auto _ : state) {
    MoxData out = ssChartRangeToSeries(ctx, text, 0);
    benchmark::DoNotOptimize(out);
    WqFreeData(out);
  }
  WqFreeData(text);
}
BENCHMARK(BM_SeriesLayoutOf1000x20)->Unit(benchmark::kMillisecond);

void BM_EvaluateRange100x100WithHeaders(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  FillBlock(ctx, 100, 100);
  for (auto _ : state) {
    MoxData out = getDataForGEString(ctx, "A:A1..A:CV100", 1, 1, 1);
    benchmark::DoNotOptimize(out);
    WqFreeData(out);
  }
}
BENCHMARK(BM_EvaluateRange100x100WithHeaders)->Unit(benchmark::kMillisecond);

void BM_ExplodeAWholeColumn(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  MoxData text = WqMakeStrData(-1, "A:A1..A:A32767");
  for (auto _ : state) {
    MoxData out = ssChartExplodeRanges(ctx, text);
    benchmark::DoNotOptimize(out);
    WqFreeData(out);
  }
  WqFreeData(text);
}
BENCHMARK(BM_ExplodeAWholeColumn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
