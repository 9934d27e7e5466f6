// Throughput of macro values as the sheet uses them: a cell description (an
// array of 14 elements) made, filled and freed; a range's values built into
// nested arrays element by element, deep-copied to the caller, freed; and the
// memory a million live handles take.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "host/macro_values.h"
#include "host/testing/macro_testing.h"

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

// An array of 14 numbers, as the cell commands fill their results.
void BM_Array14(benchmark::State& state) {
  for (auto _ : state) {
    MoxData a = WqMakeArray(14);
    for (int32_t j = 0; j < 13; ++j) a = WqAddIntToArray(a, j, j);
    a = WqAddFloatToArray(a, 13, 2.5);
    benchmark::DoNotOptimize(a);
    WqFreeData(a);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Array14);

// The cell description itself: ten integers, three texts, one float.
void BM_CellDescription(benchmark::State& state) {
  for (auto _ : state) {
    MoxData a = WqMakeArray(14);
    a = WqAddIntToArray(a, 0, 7);
    a = WqAddIntToArray(a, 1, 2);
    a = WqAddIntToArray(a, 2, 200);
    a = WqAddStrToArray(a, 3, "1234.5");
    a = WqAddStrToArray(a, 4, "1234.5");
    a = WqAddStrToArray(a, 5, "");
    for (int32_t j = 6; j < 11; ++j) a = WqAddIntToArray(a, j, 0);
    a = WqAddFloatToArray(a, 11, 1234.5);
    a = WqAddIntToArray(a, 12, 0);
    a = WqAddIntToArray(a, 13, 0);
    benchmark::DoNotOptimize(a);
    WqFreeData(a);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CellDescription);

// Bytes of the heap per live handle: a million integers made at once.
void BM_MillionHandles(benchmark::State& state) {
  constexpr int kHandles = 1000000;
  std::vector<MoxData> handles(kHandles);
  double bytes = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    for (int i = 0; i < kHandles; ++i) handles[i] = WqMakeIntData(i);
    const size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
    if (bytes == 0) bytes = double(after - before) / kHandles;  // the first round grows the table
    for (MoxData h : handles) WqFreeData(h);
  }
  state.counters["bytes/handle"] = bytes;
  state.SetItemsProcessed(state.iterations() * kHandles);
}
BENCHMARK(BM_MillionHandles)->Iterations(3);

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

namespace {

// A column of a range as the array formulas build and read it: rows of one
// element each, every element read through its own handle.
void BM_ColumnThroughHandles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    MoxData column = WqMakeArray(n);
    for (int r = 0; r < n; ++r) {
      MoxData row = WqAddFloatToArray(WqMakeArray(1), 0, r * 0.5);
      column = WqWriteArray(column, r, row);
    }
    double sum = 0;
    for (int r = 0; r < n; ++r) {
      const MoxData e = WqArrayElement(WqArrayElement(column, r), 0);
      if (WqIsNumber(e)) sum += WqFloatFromDataPtr(e);
    }
    benchmark::DoNotOptimize(sum);
    WqFreeData(column);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ColumnThroughHandles)->Arg(100000);

}  // namespace
