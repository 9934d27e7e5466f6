// The text form of a copied range as another client receives it: 100,000
// cells (1,000 rows of 100 columns of numbers and texts), display
// texts joined by TABs and newlines.
#include <benchmark/benchmark.h>

#include <string>

#include "formula/compiler/vocabulary.h"
#include "host/tasks.h"
#include "model/cell_store.h"
#include "model/doc_globals.h"
#include "model/shared_strings.h"
#include "model/ss_context.h"
#include "restructure/transfers.h"
#include "shell/context_init.h"

namespace gridwork {
namespace {

// One context, filled once and kept for the whole process, feeds the timed loop, so the cost of
// building the cells never enters the figures. The loop only reads that sheet, turning the same
// range into a new string on every pass.
constexpr int kRows = 1000, kColumns = 100;

SSContext* sheet() {
  static SSContext* ctx = [] {
    SSContext* c = initSS(WqHostStart("transfer-bench"));
    getBlocks(c, 1, 1);
    c->docGlobals->calcMode = 0;
    for (int r = 0; r < kRows; ++r)
      for (int col = 0; col < kColumns; ++col) {
        const SSCoord a{r, static_cast<int16_t>(col), 0};
        if (col % 3 == 0) {
          // Each text is distinct, so no two cells share a string: row 2, column 3 gives "item
          // 203". With 100 columns, 34 hold texts and 66 hold numbers.
          const std::string text = "item " + std::to_string(r * kColumns + col);
          PutCell(c, kPutNoCheck, &a, 201, 0.0, static_cast<int32_t>(mkshared(c, text.c_str())), 0,
                  0);
        } else {
          // The factor 1.25 gives many numbers a fraction to format: row 3, column 1 holds 4.75.
          PutCell(c, kPutNoCheck, &a, 200, r * 1.25 + col, 0, 0, 0);
        }
      }
    return c;
  }();
  return ctx;
}

void BM_TextForm100000Cells(benchmark::State& state) {
  SSContext* ctx = sheet();
  // The ends are the last indices, 999 and 99, not counts.
  const SSRange range{0, kRows - 1, 0, 0, kColumns - 1, 0};
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = ssRangeText(ctx, range);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextForm100000Cells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
