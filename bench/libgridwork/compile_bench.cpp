// Compiling formulas: 100,000 texts of which half repeat an earlier one, so
// repeats share; the distinct half shows how the shared-formula pool grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "formula/compiler/compiler.h"
#include "formula/compiler/vocabulary.h"
#include "host/tasks.h"
#include "model/doc_globals.h"
#include "model/object_heap.h"
#include "model/plate_record.h"
#include "model/shared_formulas.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "model/zarray.h"

namespace gridwork {
namespace {

// A minimal document built by hand. ctx keeps raw pointers to globals and to the plates' storage,
// so a Doc must stay where it was built; the benchmark holds it through a unique_ptr. The
// destructor's body runs before the members go, so memClose still finds globals and plates alive.
struct Doc {
  SSContext ctx{};
  SSDocGlobals globals{};
  std::vector<SSPlateRec> plates = std::vector<SSPlateRec>(4);
  Doc() {
    ctx.heap.ownerTask = WqHostStart("compile-bench");
    objDefaults(&ctx);
    objInit(&ctx);
    globals.sheets = plates.data();
    globals.sheetCount = 4;
    ctx.docGlobals = &globals;
    globals.handles[handle::kFreeSlotArrays] =
        static_cast<int32_t>(xMakeArray(&ctx, 4, 0, 512, 512, 1));
    ssMakeSharedTables(&ctx);
    getBlocks(&ctx, 1, 1);
    ctx.argSeparator = ',';
    ctx.commentChar = ';';
  }
  ~Doc() { memClose(&ctx, 0, nullptr); }
};

void BM_Compile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Entries 0 and 1 both get k = 0, entries 2 and 3 both get k = 1; entry 195 wraps to 97 % 97 =
    // 0. An odd entry's k is at most i / 2, so its twin at 2k has already been compiled.
    const int k = (i % 2 == 0) ? i / 2 : (i / 2) % 97;  // odd entries repeat early ones
    // The row wraps after 32000, but the factor k keeps the texts apart: k = 0 and k = 32000 both
    // name $B$1 and still differ in "*0" and "*32000".
    texts.push_back("+SUM($A$1..$B$" + std::to_string(k % 32000 + 1) + ")*" + std::to_string(k) +
                    "+IF(C3>2,1,2)");
  }
  size_t distinct = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<Doc>();
    std::vector<char> buffer;
    state.ResumeTiming();
    std::vector<uint32_t> ids;
    ids.reserve(texts.size());
    for (const std::string& t : texts) {
      // GetExp takes a writable, NUL-terminated buffer, so each text is copied afresh and texts
      // stays unchanged for the next pass.
      buffer.assign(t.begin(), t.end());
      buffer.push_back('\0');
      int32_t msg = 0;
      int16_t pos = 0;
      const uint32_t id = GetExp(&doc->ctx, buffer.data(), 2, 2, 0, &msg, &pos);
      form_in_use(&doc->ctx, id);
      ids.push_back(id);
    }
    state.PauseTiming();
    // unique drops only neighbouring duplicates, hence the sort first.
    std::sort(ids.begin(), ids.end());
    distinct = static_cast<size_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
    // Destroyed here, while the clock is stopped; left to the end of the scope, the teardown would
    // be timed.
    doc.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["distinct"] = static_cast<double>(distinct);
}
BENCHMARK(BM_Compile)
    ->Arg(10000)
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace gridwork
