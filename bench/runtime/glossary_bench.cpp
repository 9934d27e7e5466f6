// The message glossary: loading a glossary file of 20,000 lines (target under
// 10 ms) and 1,000,000 lookups of its texts (target under 100 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "runtime/glossary.h"
#include "runtime/testing/glossary_testing.h"

namespace {

// Generates one glossary file under /tmp and feeds it to two benchmarks: one times clearing plus
// loading, the other times XLT over 1,000 prepared keys, 1,000 rounds an iteration. Source makes
// both the file's first column and the lookup keys, so the two cannot drift apart.
constexpr int kLines = 20000;

std::string Source(int i) { return "Menu entry number " + std::to_string(i) + " of the suite"; }

const std::string& GlossaryFile() {
  // The static runs the lambda at the first call; later calls just return the path.
  static const std::string path = [] {
    std::string p = "/tmp/wqrt_glossary_bench_" + std::to_string(getpid());
    std::ofstream out(p);
    out << "# generated glossary\n";
    for (int i = 0; i < kLines; ++i)
      out << Source(i) << "\tEntree de menu " << i << " de la suite\tremark\n";
    return p;
  }();
  return path;
}

void BM_LoadGlossary20000Lines(benchmark::State& state) {
  const std::string& path = GlossaryFile();
  for (auto _ : state) {
    // Clearing is part of the timed work, so each load starts from an empty glossary.
    wqrt::glossary::ClearGlossary();
    if (AppendGlossary(path.c_str()) != 1) state.SkipWithError("glossary not read");
  }
  wqrt::glossary::ClearGlossary();
}
BENCHMARK(BM_LoadGlossary20000Lines)->Unit(benchmark::kMillisecond);

void BM_MillionLookups(benchmark::State& state) {
  wqrt::glossary::ClearGlossary();
  AppendGlossary(GlossaryFile().c_str());
  std::vector<std::string> keys;
  // Steps of 17 spread the keys over the file; the last is 999 * 17 = 16,983, below kLines, so no
  // key repeats.
  for (int i = 0; i < 1000; ++i) keys.push_back(Source(i * 17 % kLines));
  for (auto _ : state) {
    for (int round = 0; round < 1000; ++round)
      for (const std::string& k : keys) benchmark::DoNotOptimize(XLT(k.c_str()));
  }
  wqrt::glossary::ClearGlossary();
  unlink(GlossaryFile().c_str());
}
BENCHMARK(BM_MillionLookups)->Unit(benchmark::kMillisecond);

}  // namespace
