// Throughput of macro values as the sheet uses them: a range's values built
// into nested arrays element by element, deep-copied to the caller, freed.
#include <benchmark/benchmark.h>

#include "host/macro_values.h"

namespace {

MoxData BuildRows(int rows, int columns) {
  MoxData sheet = WqMakeArray(rows);
  for (int r = 0; r < rows; ++r) {
    MoxData row = WqMakeArray(columns);
    for (int c = 0; c < columns; ++c) row = WqAddDblToArray(row, c, r * 1000.0 + c);
    sheet = WqWriteArray(sheet, r, row);
  }
  return sheet;
}

void BM_MakeFree(benchmark::State& state) {
  for (auto _ : state) {
    MoxData v = WqMakeFloatData(1.5);
    benchmark::DoNotOptimize(v);
    WqFreeData(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeFree);

void BM_BuildRangeValues(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) WqFreeData(BuildRows(n, n));
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_BuildRangeValues)->Arg(100);

void BM_CopyRangeValues(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  MoxData sheet = BuildRows(n, n);
  for (auto _ : state) WqFreeData(WqCopyData(sheet));
  WqFreeData(sheet);
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_CopyRangeValues)->Arg(100);

void BM_ReadRangeValues(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  MoxData sheet = BuildRows(n, n);
  for (auto _ : state) {
    double sum = 0;
    for (int r = 0; r < n; ++r) {
      MoxData row = WqArrayFromArray(sheet, r);
      for (int c = 0; c < n; ++c) sum += WqFloatFromArray(row, c);
    }
    benchmark::DoNotOptimize(sum);
  }
  WqFreeData(sheet);
  state.SetItemsProcessed(state.iterations() * n * n);
}
BENCHMARK(BM_ReadRangeValues)->Arg(100);

}  // namespace
