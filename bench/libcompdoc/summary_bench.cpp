// Reading a summary with 2,000 user-defined properties (a fixture of the
// presentation fixtures): the compound file opened, every property set read
// and each property formatted as its line. Outside a Java run the lines go
// nowhere. The target is under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "storage/wide_path.h"
#include "summary/summary_reader.h"

namespace {

void BM_Summary2000Properties(benchmark::State& state) {
  const std::u16string path = compdoc::storage::Utf8ToUtf16(
      std::string(GW_SOURCE_DIR) + "/tests/libslideconv/fixtures/summary2000.ppt");
  for (auto _ : state) compdoc::summary::readSummaryStrs(path.c_str());
}
BENCHMARK(BM_Summary2000Properties)->Unit(benchmark::kMillisecond);

}  // namespace
