// The rich-text object's hot paths: typing one character at a time, bolding ranges of a long text,
// and points through a rotated transform.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "runtime/text_xform.h"
#include "runtime/wq_text.h"

namespace {

// Times insertion at the end of a growing text, weight changes on random ranges and the forward
// transform of many points. The two text benchmarks zero a WqText, give it default attributes
// through NewText, and release it with dwqtext while the clock is paused.
void NewText(WqText* text) {
  WqTextAttr none{};
  setDefaultTextAttrs(text, &none, 0);
}

void BM_AppendCharacters(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    WqText text{};
    NewText(&text);
    for (int i = 0; i < n; ++i) {
      const TXStr c = static_cast<TXStr>('a' + i % 26);
      insChars(&text, &c, text.count, 1);
    }
    benchmark::DoNotOptimize(text.count);
    state.PauseTiming();
    dwqtext(&text);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendCharacters)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BoldRanges(benchmark::State& state) {
  const int places = static_cast<int>(state.range(0));
  std::vector<TXStr> chars(10000, 'x');
  // The fixed seed gives the same ranges in every run, which keeps timings comparable.
  std::mt19937 random(21);
  std::vector<std::pair<int, int>> ranges;
  for (int i = 0; i < places; ++i) {
    // Starts run from 0 to 9989 and counts from 1 to 9, so the furthest range ends at 9998, inside
    // the 10,000 characters.
    const int start = static_cast<int>(random() % 9990);
    ranges.emplace_back(start, 1 + static_cast<int>(random() % 9));
  }
  WqTextAttr bold{};
  bold.weight = 1;
  for (auto _ : state) {
    // Each iteration needs a fresh text: on a reused one the ranges would already be bold.
    state.PauseTiming();
    WqText text{};
    NewText(&text);
    insChars(&text, chars.data(), 0, static_cast<int>(chars.size()));
    state.ResumeTiming();
    for (const auto& [start, count] : ranges) setTextAttrs(&text, &bold, kMaskWeight, start, count);
    benchmark::DoNotOptimize(text.runs);
    state.PauseTiming();
    state.counters["runs"] = segCount(&text, -1, nullptr);
    dwqtext(&text);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoldRanges)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RotatedPoints(benchmark::State& state) {
  const TxXformVals run{1, 0, 10000, 10000, 0}, field{0, 300000, 12000, 10000, 500};
  TxXform xform{};
  wqtWriteTargetCtm(1000, 1000, &run, &field, &xform);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
      int x = 0, y = 0;
      // The mask keeps x within 0 to 65,535; with 10,000,000 points, y climbs to 39,062.
      forwardSXRT(i & 0xFFFF, i >> 8, &x, &y, &xform);
      sum += x + y;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RotatedPoints)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace
