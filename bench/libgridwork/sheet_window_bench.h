// The benchmarks' sheet window on an X server of its own (paint_bench.cpp):
// 1280 x 1024 pixels, every visible cell filled.
#pragma once

#include <benchmark/benchmark.h>

namespace gridwork {

struct SSContext;

namespace bench {

// The sheet painted afresh, or null (the benchmark skipped) without a
// server.
SSContext* PaintedSheet(benchmark::State& state);
// The display pass as the main loop runs it, XSync included.
void DisplayPass(SSContext* ctx);

}  // namespace bench
}  // namespace gridwork
