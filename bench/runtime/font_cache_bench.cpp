// Font runtime speed: insertions into "Letterforms" at its default limit (each
// past the limit evicts the least-used item), the start-up with the shipped
// font map and the first metrics fetch of every base-set face, and a cache hit.
// The start-up reads the build's install folder (<build>/install, found from
// this binary's place) with HOME in a scratch folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/font_cache.h"
#include "runtime/font_families.h"
#include "runtime/font_metrics.h"

namespace {

std::string InstallDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path().parent_path() / "install").string();
}

void BM_LetterformInsertions(benchmark::State& state) {
  std::vector<std::string> keys;
  for (int i = 0; i < 100000; ++i) keys.push_back("Times Roman " + std::to_string(i) + " 120 u");
  for (auto _ : state) {
    state.PauseTiming();
    FreeFontCache();
    initFontCache();
    state.ResumeTiming();
    for (const std::string& key : keys) {
      void* value = nullptr;
      int size = 200;  // a 12-point glyph image: rows of bytes plus the image record
      getItem(kCacheStore, kLetterformsCache, key.c_str(), &value, &size, nullptr);
    }
    benchmark::DoNotOptimize(kickOutCounterValue(kLetterformsCache));
  }
  state.counters["evictions"] = kickOutCounterValue(kLetterformsCache);
  FreeFontCache();
}
BENCHMARK(BM_LetterformInsertions)->Unit(benchmark::kMillisecond);

const char* const kFaces[][3] = {{"Avant Garde", "", ""},      {"Bookman", "", ""},
                                 {"Courier", "", ""},          {"Helvetica", "", ""},
                                 {"Helvetica Narrow", "", ""}, {"New Century Schoolbook", "", ""},
                                 {"Palatino", "", ""},         {"Times", "", ""}};

void BM_StartUpAndFirstMetrics(benchmark::State& state) {
  std::string install = InstallDir();
  char home[] = "/tmp/wq-fontbench-XXXXXX";
  if (mkdtemp(home) == nullptr) return;
  setenv("HOME", home, 1);
  DezoMorvexDir = install.data();
  int faces = 0;
  for (auto _ : state) {
    FreeFontCache();
    int result = 0;
    if (!wqtInitFonts(&result)) state.SkipWithError("font map not read");
    faces = 0;
    for (const auto& family : kFaces)
      for (int style = 0; style < 4; ++style) {
        XFontStruct* font = nullptr;
        faces += getPFontStruct(family[0], style & 1, style >> 1, &font);
      }
    for (const char* single : {"Symbol", "Zapf Chancery", "Zapf Dingbats"}) {
      XFontStruct* font = nullptr;
      faces += getPFontStruct(single, 0, 0, &font);
    }
  }
  state.counters["faces"] = faces;
  FreeFontCache();
  rmdir(home);
}
BENCHMARK(BM_StartUpAndFirstMetrics)->Unit(benchmark::kMillisecond);

void BM_CacheHit(benchmark::State& state) {
  FreeFontCache();
  initFontCache();
  for (int i = 0; i < 2000; ++i) {
    void* value = nullptr;
    int size = 0;
    getItem(kCacheFetch, kBaseSetNamesCache, ("name" + std::to_string(i)).c_str(), &value, &size,
            nullptr);
  }
  for (auto _ : state) {
    void* value = nullptr;
    int size = 0;
    benchmark::DoNotOptimize(
        getItem(kCacheFetch, kBaseSetNamesCache, "tmr.afm", &value, &size, nullptr));
  }
  FreeFontCache();
}
BENCHMARK(BM_CacheHit);

}  // namespace
