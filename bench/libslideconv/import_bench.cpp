// One presentation import: wqppt_main on the 30-slide deck of the fixtures
// (726 KB, a picture a slide) with the driver's own service table (outside a
// Java run its reports go nowhere), writing the graphics text document to a
// scratch file. The target is under 40 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "compdoc/filter_services.h"
#include "driver/ole_services.h"
#include "storage/wide_path.h"

extern "C" int wqppt_main(const compdoc::WCHAR16*, const compdoc::WCHAR16*, ofShlibFuncInfo*);

namespace {

void BM_ImportDeck30(benchmark::State& state) {
  const std::u16string in = compdoc::storage::Utf8ToUtf16(
      std::string(GW_SOURCE_DIR) + "/tests/libslideconv/fixtures/deck30.ppt");
  const std::string outPath = "/tmp/slideconv_bench_" + std::to_string(getpid()) + ".gr";
  const std::u16string out = compdoc::storage::Utf8ToUtf16(outPath);
  for (auto _ : state) {
    if (wqppt_main(in.c_str(), out.c_str(), compdoc::driver::func_table) != 0)
      state.SkipWithError("import failed");
  }
  unlink(outPath.c_str());
}
BENCHMARK(BM_ImportDeck30)->Unit(benchmark::kMillisecond);

}  // namespace
