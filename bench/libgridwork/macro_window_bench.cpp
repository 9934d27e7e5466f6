// Macro commands of the sheet window on the paint benchmark's server
// (1280 x 1024): the cursor-down key sent as a macro's logical key until
// the display pass has drawn the moved cell cursor (XSync included), and
// the selection of 1,000 ranges given as an array of texts.
#include <benchmark/benchmark.h>

#include <string>

#include "commands/mox_dispatch.h"
#include "host/macro_values.h"
#include "interaction/selection_marks.h"
#include "model/ss_context.h"
#include "model/window_record.h"
#include "sheet_window_bench.h"

namespace gridwork {
namespace {

constexpr int32_t kDownKey = 49;
constexpr int32_t kUpKey = 48;

void BM_LogicalKeyFromMacro(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  ctx->curWin->currentCell = SSCoord{2, 2, 0};
  bench::DisplayPass(ctx);
  MoxData down = WqAddIntToArray(WqMakeArray(0), 0, kDownKey);
  MoxData up = WqAddIntToArray(WqMakeArray(0), 0, kUpKey);
  bool goingDown = true;  // down, then up: the cursor stays on screen
  for (auto _ : state) {
    WqFreeData(SSMoxDoIt(ctx, 1049, goingDown ? down : up, 0, 0, 0, 0));
    bench::DisplayPass(ctx);
    goingDown = !goingDown;
  }
  if (ctx->curWin->currentCell.row != 2 && ctx->curWin->currentCell.row != 3)
    state.SkipWithError("the key did not move the cursor");
  WqFreeData(down);
  WqFreeData(up);
}
BENCHMARK(BM_LogicalKeyFromMacro)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_SelectThousandRanges(benchmark::State& state) {
  SSContext* ctx = bench::PaintedSheet(state);
  if (!ctx) return;
  MoxData texts = WqMakeArray(1000);
  for (int i = 0; i < 1000; ++i) {
    // Disjoint two-by-two blocks down columns B..C and E..F.
    const int row = (i % 500) * 3 + 1;
    const std::string text = i < 500 ? "B" + std::to_string(row) + "..C" + std::to_string(row + 1)
                                     : "E" + std::to_string(row) + "..F" + std::to_string(row + 1);
    texts = WqAddStrToArray(texts, i, text.c_str());
  }
  MoxData args = WqAddIntToArray(WqMakeArray(0), 0, 1);
  args = WqAddArrayToArray(args, 1, texts);
  for (auto _ : state) WqFreeData(SSMoxDoIt(ctx, 1205, args, 0, 0, 0, 0));
  if (InfoMarks(ctx, 1) != 1000) state.SkipWithError("not every range was selected");
  WqFreeData(args);
}
BENCHMARK(BM_SelectThousandRanges)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwork
