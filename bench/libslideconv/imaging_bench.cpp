// Imaging speed: Conv24to8 of a 1024 x 768 photo-like picture in its three methods, error
// diffusion of 4096 x 4096 greys, and calcExtents of a group of 100,000 shapes with arrows,
// markers and shadows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench_doc.h"
#include "bench_photo.h"
#include "graphics/colours/dither.h"
#include "graphics/colours/quantise.h"
#include "graphics/cvt_file_rec.h"
#include "graphics/cvt_paint.h"
#include "graphics/disposal.h"
#include "graphics/extents.h"
#include "graphics/ge_state.h"
#include "graphics/model_alloc.h"

namespace slideconv {
namespace {

// Each benchmark builds its input before the timed loop, from fixed parameters or a fixed seed, so
// that the loop measures the library call on the same data in each run. The photo is made once and
// shared by the three conversion runs, while documents, buffers and shapes belong to one benchmark
// function. DoNotOptimize keeps the results, which nothing else reads, from being dropped.
constexpr int kWidth = 1024, kHeight = 768;

const std::vector<std::uint8_t>& Photo() {
  static const std::vector<std::uint8_t> rgb = makePhoto({kWidth, kHeight, 3, 6, 97.0, 61.0});
  return rgb;
}

void BM_Conv24to8(benchmark::State& state) {
  BenchDoc doc;
  const std::vector<std::uint8_t>& rgb = Photo();
  // One byte a pixel, 786,432 in all; the 256 passed below matches the length of the four tables.
  std::vector<std::uint8_t> out(std::size_t(kWidth) * kHeight);
  std::uint8_t r[256], g[256], b[256], t[256];
  int count = 0;
  for (auto _ : state) {
    const int failed = Conv24to8(doc.ge, doc.rec, rgb.data(), out.data(), kWidth, kHeight, 256,
                                 static_cast<int>(state.range(0)), r, g, b, t, &count, 1, 0);
    if (failed) state.SkipWithError("Conv24to8 failed");
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Conv24to8)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FloydSteinbergDither(benchmark::State& state) {
  constexpr int kSide = 4096;
  std::vector<std::uint16_t> greys(std::size_t(kSide) * kSide);
  // A diagonal ramp: the value is column plus row modulo 256, so column 300 of row 10 holds 54.
  for (std::size_t i = 0; i < greys.size(); ++i)
    greys[i] = static_cast<std::uint16_t>((i % kSide + i / kSide) % 256);
  // One bit a pixel, which makes 512 bytes a row.
  std::vector<std::uint8_t> out(std::size_t(kSide / 8) * kSide);
  FloydSteinbergSeed(1);
  for (auto _ : state) {
    FloydSteinbergDither(greys.data(), kSide, kSide, 16, out.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FloydSteinbergDither)->Unit(benchmark::kMillisecond);

void BM_CalcExtents(benchmark::State& state) {
  BenchDoc doc;
  Thing* group = makeThing(doc.ge, ThingKind::GROUP, nullptr);
  std::mt19937 gen(5);
  for (int i = 0; i < 100000; ++i) {
    Thing* t =
        makeThing(doc.ge, i % 2 ? ThingKind::POLYLINE : ThingKind::RECTANGLE, &doc.ge->def_attrs);
    const int x = static_cast<int>(gen() % 100000), y = static_cast<int>(gen() % 100000);
    t->paths = model::zeroedArray<GEpath>(doc.ge, 1);
    t->path_count = 1;
    GEpath& p = t->paths[0];
    p.point_count = 5;
    p.points = model::resizeArray<GEpoint>(doc.ge, nullptr, 5);
    // The last point stops 10 units short of the first, so the path keeps two separate ends.
    const GEpoint pts[5] = {{x, y}, {x + 900, y}, {x + 900, y + 600}, {x, y + 600}, {x, y + 10}};
    std::copy(pts, pts + 5, p.points);
    // The remainders mix the attributes in a pattern that repeats every 60 shapes; shape 23 is a
    // polyline with thickness 4, arrows 12 and 9, marker 2 and shadow 3.
    t->attrs.thickness = 1 + i % 20;
    t->attrs.leftArrow = 1 + i % 12;
    t->attrs.rightArrow = 1 + (i + 5) % 10;
    t->attrs.marker = i % 3;
    t->attrs.shadowKind = i % 5;
    tAddToGroup(doc.ge, group, t, -1);
  }
  for (auto _ : state) benchmark::DoNotOptimize(calcExtents(doc.ge, group));
  disposeThing(doc.ge, group, 1);
}
BENCHMARK(BM_CalcExtents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace slideconv
