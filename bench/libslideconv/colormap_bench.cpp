// Reading colour maps of many entries from graphics text: entries that all bear one name (each
// read makes the next plus-sign form of it) and entries of distinct names. Both are linear in
// the number of entries.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_doc.h"
#include "graphics/colours/colormap.h"
#include "graphics/colours/colormap_builtin.h"

namespace slideconv {
namespace {

// A graphics text whose second map has n entries, named Q0000000, Q0000001, ... or all "Red".
std::string colourMapText(int n, bool oneName) {
  std::string text = graphicsTextOf([&](BenchDoc& doc) {
    colormapInit(doc.ge);
    const int map = MakeNewCmap(doc.ge, doc.rec) - 1;
    char name[16];
    for (int i = 0; i < n; ++i) {
      std::snprintf(name, sizeof name, "Q%07d", i);
      mlLoadCmapEntry(doc.ge, map, name, 0, i % 256, 0, 0, 0, 0);
    }
  });
  if (!oneName) return text;
  std::string same;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t q = text.find("Q0", at);
    if (q == std::string::npos) {
      same.append(text, at, std::string::npos);
      break;
    }
    same.append(text, at, q - at).append("Red");
    at = q + 8;
  }
  return same;
}

void readColourMap(benchmark::State& state, bool oneName) {
  const std::string text = colourMapText(static_cast<int>(state.range(0)), oneName);
  for (auto _ : state) {
    BenchDoc doc;
    doc.rec->mem_in_size = static_cast<std::int32_t>(text.size());
    if (grRead(doc.ge, doc.rec, text.data(), 0) != 0) std::abort();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ColourMapOneName(benchmark::State& state) { readColourMap(state, true); }
BENCHMARK(BM_ColourMapOneName)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_ColourMapDistinctNames(benchmark::State& state) { readColourMap(state, false); }
BENCHMARK(BM_ColourMapDistinctNames)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slideconv
